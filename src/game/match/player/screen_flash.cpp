/*
 * Drives the alpha of one full-screen picture through coroutines. ForDeath and Flash both chain
 * calls of Fade, up and then down, and keep `showing` true from the first step until the last fade
 * has ended. CreateOverlay has to come first, since without an overlay a fade ends at once and
 * nothing is seen.
 */
#include "game/match/player/screen_flash.h"

#include "engine/render/camera.h"
#include "engine/render/gui_texture.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"

namespace quenzo {

QUENZO_REGISTER(ScreenFlash);

namespace {

constexpr float kFadeSeconds = 0.15f;
constexpr float kQuickFadeSeconds = 0.05f;
constexpr float kPeakSeconds = 0.01f;

}  // namespace

void ScreenFlash::Describe(Schema<ScreenFlash>& schema) {
  schema.Required("player", &ScreenFlash::player);
  // For the events of an item's clips.
  schema.Method("ScreenFlash", &ScreenFlash::Flash);
}

void ScreenFlash::CreateOverlay() {
  overlay = Instantiate(Resources::Load<GameObject>(kOverlayPrefab));
}

void ScreenFlash::RemoveOverlay() {
  if (overlay) Destroy(overlay);
}

Routine ScreenFlash::Fade(Ref<GameObject> target, float from, float to, float duration) {
  const Ref<GUITexture> picture = target ? target->GetComponent<GUITexture>() : nullptr;
  // The picture is tested again after each wait, as RemoveOverlay can destroy it in the middle of
  // a fade.
  for (float elapsed = 0; picture && elapsed < duration; elapsed += Time::deltaTime()) {
    picture->color.a = Mathf::Lerp(from, to, elapsed / duration);
    co_await NextFrame();
  }
  // The loop stops short of the end value: with frames of 0.1 s a fade of 0.15 s draws 0 and 0.67,
  // and this line sets the 1.
  if (picture) picture->color.a = to;
}

Routine ScreenFlash::ForDeath() {
  showing = true;
  co_await StartCoroutine(Fade(overlay, 0, 1, kFadeSeconds));
  // The killer has to be seen while the respawn waits.
  while (player->death->screenFlashHeld && player->playerCamera->gameObject()->activeSelf())
    co_await NextFrame();
  co_await StartCoroutine(Fade(overlay, 1, 0, kQuickFadeSeconds));
  showing = false;
}

Routine ScreenFlash::Flash() {
  showing = true;
  co_await StartCoroutine(Fade(overlay, 0, 1, kFadeSeconds));
  // With both fades the flash lasts about 0.15 + 0.01 + 0.15 = 0.31 s, rounded up to whole frames.
  co_await WaitForSeconds(kPeakSeconds);
  co_await StartCoroutine(Fade(overlay, 1, 0, kFadeSeconds));
  showing = false;
}

}  // namespace quenzo
