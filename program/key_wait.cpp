/*
 * Blocks its caller by polling at least once and repeating while the keyboard returns an empty
 * string.
 */
#include "program/key_wait.h"

namespace vp {

void wait_for_key(Display& display, CheckPoints& checks, StepSite site) {
  KeyString key;
  do {
    checks.check_point(site);
    key = display.keyboard.poll_key(KeyboardLook::key_wait);
  } while (key.empty());
}

}  // namespace vp
