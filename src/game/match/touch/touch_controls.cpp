#include "game/match/touch/touch_controls.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void TouchControls::InvokeAction() {
  Unbuilt();
}

void TouchControls::EnableControls() {
  Unbuilt();
}

void TouchControls::DisableControls() {
  Unbuilt();
}

void TouchControls::SetPressedFlag() {
  Unbuilt();
}

void TouchControls::ClearPressedFlag() {
  Unbuilt();
}

}  // namespace quenzo
