#pragma once

#include "display/side_view.h"

namespace vp::testing {

// A view beside the picture that follows nothing and shows a black picture:
// what a test or benchmark gives a host when the view is not what it looks at.
class StillView final : public SideView {
 public:
  void follow(const FrameReport& /*report*/) override {}
  void draw(FrameBuffer& view) const override { view.fill(black); }
};

}  // namespace vp::testing
