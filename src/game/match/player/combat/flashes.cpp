// Flashes of the whole screen, and the view springing open after a rewind.
#include "engine/render/camera.h"
#include "engine/render/gui_texture.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/weapon_scope.h"

namespace quenzo {
namespace {

constexpr float kFadeSeconds = 0.15f;
constexpr float kQuickFadeSeconds = 0.05f;
constexpr float kPeakSeconds = 0.01f;

}  // namespace

// Without a target or a texture it ends at once. A duration of 0 skips the loop, so nothing is
// divided by zero.
Routine PlayerController::FadeGuiTexture(Ref<GameObject> target, float from, float to, float duration) {
  const Ref<GUITexture> picture = target ? target->GetComponent<GUITexture>() : nullptr;
  for (float elapsed = 0; picture && elapsed < duration; elapsed += Time::deltaTime()) {
    picture->color.a = Mathf::Lerp(from, to, elapsed / duration);
    co_await NextFrame();
  }
  // The last frame seldom falls exactly on the duration, so the end value is set outright.
  if (picture) picture->color.a = to;
}

Routine PlayerController::DeathScreenFlash() {
  screenFlashActive = true;
  co_await StartCoroutine(FadeGuiTexture(screenFlash, 0, 1, kFadeSeconds));
  // The killer has to be seen while the respawn waits.
  while (death->screenFlashHeld && playerCamera->gameObject()->activeSelf())
    co_await NextFrame();
  // Reached once the hold is released or the player's camera is switched off.
  co_await StartCoroutine(FadeGuiTexture(screenFlash, 1, 0, kQuickFadeSeconds));
  screenFlashActive = false;
}

Routine PlayerController::ScreenFlash() {
  screenFlashActive = true;
  co_await StartCoroutine(FadeGuiTexture(screenFlash, 0, 1, kFadeSeconds));
  co_await WaitForSeconds(kPeakSeconds);
  co_await StartCoroutine(FadeGuiTexture(screenFlash, 1, 0, kFadeSeconds));
  screenFlashActive = false;
}

// The view springs open from a pinhole.
Routine PlayerController::RewindRoutine() {
  constexpr float kStiffness = 10;
  constexpr float kLeastSpeed = 10;
  // Zooming in ends the opening early, since the scope then has charge of the field of view.
  for (float angle = 1; angle < scope->get_ViewFieldOfView() && !scope->IsZoomed();) {
    playerCamera->fieldOfView = angle;
    co_await NextFrame();
    // Fast at first and slower near the end: for a view of 60, angle 1 opens at 59 * 10 + 10 = 600
    // degrees a second. The fixed 10 keeps it from creeping towards the end without reaching it.
    angle += Time::deltaTime() * ((scope->get_ViewFieldOfView() - angle) * kStiffness + kLeastSpeed);
  }
  if (!scope->IsZoomed()) playerCamera->fieldOfView = scope->get_ViewFieldOfView();
}

}  // namespace quenzo
