#include "game/match/touch/desktop_match_input.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/controls/ui_camera.h"
#include "game/match/hud/hud_item_element.h"
#include "game/match/hud/match_hud.h"
#include "game/match/touch/touch_controls.h"
#include "game/menus/pause/multiplayer_action_button.h"
#include "game/menus/pause/pause_toggle.h"

namespace quenzo {

QUENZO_REGISTER(DesktopMatchInput);

namespace {

bool ControlsLive() {
  const Ref<TouchControls>& controls = TouchControls::Instance;
  const bool paused = PauseToggle::instance && PauseToggle::instance->get_IsPaused();
  return controls && controls->controlsEnabled && controls->isActiveAndEnabled() && !paused;
}

// The first finger on a touch screen also stands in for the left button; the touch controls take fingers themselves.
bool FingerDown() {
  return std::ranges::any_of(Input::touches(), [](const Touch& touch) { return !touch.isMouse; });
}

}  // namespace

void DesktopMatchInput::Describe(Schema<DesktopMatchInput>&) {}

Vector2 DesktopMatchInput::MovementKeys() {
  if (!ControlsLive()) return Vector2::zero;
  const Vector2 keys(Input::GetAxis(Input::kHorizontalAxis), Input::GetAxis(Input::kVerticalAxis));
  return Vector2::ClampMagnitude(keys, 1);
}

void DesktopMatchInput::Capture() {
  Cursor::lockState = CursorLockMode::Locked;
  Cursor::visible = false;
}

void DesktopMatchInput::Release() {
  Cursor::lockState = CursorLockMode::None;
  Cursor::visible = true;
}

void DesktopMatchInput::OnDisable() {
  LetGo();
  if (Cursor::IsCaptured()) Release();
}

void DesktopMatchInput::Update() {
  if (!ControlsLive()) {
    LetGo();
    if (Cursor::IsCaptured()) Release();
    return;
  }
  if (FingerDown()) {
    // A finger's swipe is a look of the touch controls, not of the mouse as well.
  } else if (Cursor::IsCaptured()) {
    ReadMouse();
  } else {
    CaptureOnClick();
  }
  ReadKeys();
}

// Only a click on the open view, not on a button, takes the mouse.
void DesktopMatchInput::CaptureOnClick() {
  if (!Input::GetMouseButtonDown(0)) return;
  const Vector3 mouse = Input::mousePosition();
  const Vector2 point(mouse.x, mouse.y);
  const UIHit hit = UICamera::Raycast(point);
  const Ref<TouchControls>& controls = TouchControls::Instance;
  if (hit.object != controls->gameObject() || controls->IsOnButton(point)) return;
  controls->ReleaseAll();
  Capture();
}

void DesktopMatchInput::ReadMouse() {
  TouchControls& controls = *TouchControls::Instance;
  controls.AddLookDelta(Input::mouseDelta());
  if (Input::GetMouseButtonDown(0)) mouseFiring = controls.PressFire();
  if (Input::GetMouseButtonUp(0) && std::exchange(mouseFiring, false)) controls.fireRequested = false;
  if (Input::GetMouseButtonDown(1)) controls.PressZoom();
}

void DesktopMatchInput::ReadKeys() {
  TouchControls& controls = *TouchControls::Instance;
  if (Input::GetKeyDown(KeyCode::Space)) keyJumping = controls.PressJump();
  if (Input::GetKeyUp(KeyCode::Space) && std::exchange(keyJumping, false)) controls.jumpRequested = false;
  if (Input::GetKeyDown(KeyCode::R)) controls.PressReload();
  if (Input::GetKeyDown(KeyCode::G)) {
    controls.PressGadget();
    gadgetKeyHeld = true;
  }
  if (Input::GetKeyUp(KeyCode::G) && std::exchange(gadgetKeyHeld, false)) controls.ReleaseGadget();
  // The selector's choice of the next gadget.
  if (Input::GetKeyDown(KeyCode::Q) && controls.get_GadgetElement()) controls.get_GadgetElement()->SelectSecond();
  for (int category = 1; category <= MatchHud::kSlotCount; ++category) {
    const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + category);
    if (Input::GetKeyDown(key) && MatchHud::Instance) MatchHud::Instance->SelectWeaponByCategory(category);
  }
  if (Input::GetKeyDown(KeyCode::Tab)) {
    LetGo();
    MultiplayerActionButton::Pressed.Raise();
  }
}

void DesktopMatchInput::LetGo() {
  const Ref<TouchControls>& controls = TouchControls::Instance;
  if (controls && std::exchange(mouseFiring, false)) controls->fireRequested = false;
  if (controls && std::exchange(keyJumping, false)) controls->jumpRequested = false;
  if (controls && std::exchange(gadgetKeyHeld, false)) controls->ReleaseGadget();
}

}  // namespace quenzo
