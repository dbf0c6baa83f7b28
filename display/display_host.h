#pragma once

#include <memory>

#include "base/requests.h"
#include "display/display.h"
#include "display/platform.h"

namespace vp {

// A platform together with the display it shows: what a run is started on.
// The display is built over the host as the host is constructed, so a host
// is complete, keyboard and picture included, from its first moment.
class Host : public Platform {
 public:
  Display& display() { return *display_; }
  const Display& display() const { return *display_; }

 protected:
  // The display only keeps references to the host here: nothing of the
  // platform is called before the derived host is constructed.
  explicit Host(Requests& requests) : display_(std::make_unique<Display>(*this, requests)) {}
  ~Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

 private:
  std::unique_ptr<Display> display_;  // large (the frame buffer): on the heap
};

}  // namespace vp
