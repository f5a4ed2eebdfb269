#include "game/match/flags/capture_flag.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void CaptureFlag::ReturnToBase() {
  Unbuilt();
}

void CaptureFlag::SetCarrier(int) {
  Unbuilt();
}

void CaptureFlag::DropAt(Vector3, Quaternion) {
  Unbuilt();
}

}  // namespace quenzo
