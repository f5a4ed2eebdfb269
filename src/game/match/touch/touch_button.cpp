#include "game/match/touch/touch_button.h"

#include <utility>

#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/definitions/player_options.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/screen_rect.h"
#include "game/match/touch/touch_controls.h"
#include "game/menus/settings/tri_state_option_panel.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(TouchButton);

void TouchButton::Describe(Schema<TouchButton>& schema) {
  schema.Required("button", &TouchButton::button);
}

void TouchButton::SetActiveState(bool on) {
  active = on;
  if (!on) isPressed = false;
}

void TouchButton::OnEnable() {
  isPressed = false;
}

bool TouchButton::ShowTest() const {
  if (TrainingState::get_IsTrainingRunning()) return false;
  if (LocalPlayerFlags::Current().holdsTemporaryWeapon) return false;
  // The right button aims for the keys and mouse.
  if (DesktopMatchInput::TouchControlsStepBack()) return false;
  if (PlayerOptions::AimButtonChoice == TriStateOptionPanel::kAlways) return true;
  if (PlayerOptions::AimButtonChoice != TriStateOptionPanel::kFollowWeapon) return false;
  return player && player->scope->IsZoomed();
}

void TouchButton::Update() {
  if (!player) player = PlayerController::Local();
  if (!active) {
    isPressed = false;
    return;
  }
  isShown = ShowTest();
  const bool shown = isShown && TouchControls::RoundStarted();
  if (button->activeSelf() == shown) return;
  button->SetActive(shown);
  // Hidden, it lets the taps through to the controls beneath.
  if (const Ref<UIHitArea> area = UIHitArea::Of(gameObject())) area->set_enabled(shown);
}

// The button lies over the touch layer; a press outside its picture is no press.
void TouchButton::OnPress(bool down) {
  if (!active || !MatchHud::Instance || !MatchHud::Instance->player) return;
  if (TouchControls::Instance && TouchControls::Instance->ignorePresses) return;
  if (!down) {
    pressureLatched = false;
    isPressed = false;
    pressureJumpRequested = false;
    return;
  }
  if (button->activeInHierarchy() && ScreenRectOf(button).Contains(UICamera::lastTouchPosition())) isPressed = true;
}

// A hard press jumps once, where the player chose so; the next jump wants the pressure to ease off first.
void TouchButton::OnPressure(float pressure) {
  const bool hard = DeviceScreen::get_HasPressureTouch() && PlayerOptions::get_HardPressJumps() &&
                    pressure > PlayerOptions::get_PressureThreshold();
  if (!hard) {
    pressureLatched = false;
    pressureJumpRequested = false;
    return;
  }
  if (std::exchange(pressureLatched, true)) return;
  pressureJumpRequested = true;
  TrainingState::HideHint();
}

}  // namespace quenzo
