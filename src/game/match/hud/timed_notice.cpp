#include "game/match/hud/timed_notice.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void TimedNotice::Show() {
  Unbuilt();
}

void TimedNotice::Show(float) {
  Unbuilt();
}

void TimedNotice::ShowHeld(bool) {
  Unbuilt();
}

void TimedNotice::Hide() {
  Unbuilt();
}

}  // namespace quenzo
