#pragma once

#include "base/check_point.h"
#include "display/display.h"

namespace vp {

// Polls until a key comes and discards it. Each pass has its check point (at
// the caller's site), so a break is taken while the wait goes on; the host
// sleeps between passes instead of spinning.
void wait_for_key(Display& display, CheckPoints& checks, StepSite site);

}  // namespace vp
