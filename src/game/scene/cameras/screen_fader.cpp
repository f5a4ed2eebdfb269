/*
 * Lays a quad of one colour over the finished picture, while a coroutine raises its opacity to 1,
 * keeps it there and lowers it again. The static FadeOut and FadeIn first store in the single
 * instance what is to happen under cover, a scene to load or a time to hold, and StartFade then
 * raises the flag that turns further requests away until FadeRoutine clears it. The object is made
 * on first use and outlives scene changes, so the routine carries on in the scene it has loaded.
 */
#include "game/scene/cameras/screen_fader.h"

#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/core/flow/scene_loader.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/shop/currency_shop.h"

namespace quenzo {
namespace {

constexpr float kNoTime = 0.000001f;

// The part of a fade that this frame makes up: a frame of 0.02 s in a fade of 0.5 s gives 0.04. A
// length below kNoTime gives 1, which ends the fade in a single step and avoids a division by
// zero.
float ShareOfFrame(float seconds) {
  return seconds < kNoTime ? 1 : Time::deltaTime() / seconds;
}

// A menu that the player has open stays drawn over whatever a fade would cover: the pause menu, the score table or
// the chat that he had open as he fell shows over the world, not a screen painted whole with the fade's colour.
bool AMenuCoversTheScene() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  // The lobby and the shop count even when there is no local player.
  if (ArmouryVisibility::IsLobbyShown() || (shop && shop->IsWindowOpen())) return true;
  const Ref<PlayerController> player = PlayerController::Local();
  return player && player->menus && player->menus->IsAnyMenuOpen();
}

}  // namespace

QUENZO_REGISTER(ScreenFader);

Ref<ScreenFader> ScreenFader::get_Instance() {
  // Awake sets `instance`, so the return below relies on it having run by the end of AddComponent.
  if (!instance) GameObject::Create("ScreenFader")->AddComponent<ScreenFader>();
  return instance;
}

void ScreenFader::Awake() {
  DontDestroyOnLoad(gameObject());
  instance = this;
  material = Create<Material>(shaders::kOverlay);
}

void ScreenFader::FadeOut(std::string scene, float fadeTime, float fadeBackTime, Color colour) {
  // The test goes through get_Instance, which also makes sure that `instance` is set for the lines
  // below.
  if (get_IsFading()) return;
  instance->loadSceneAfterFade = true;
  instance->sceneName = std::move(scene);
  instance->StartFade(false, fadeTime, fadeBackTime, colour);
}

void ScreenFader::FadeIn(float fadeTime, float hold, float fadeBackTime, Color colour) {
  if (get_IsFading()) return;
  instance->loadSceneAfterFade = false;
  instance->holdTime = hold;
  instance->StartFade(true, fadeTime, fadeBackTime, colour);
}

void ScreenFader::StartFade(bool collectGarbage, float fadeTime, float fadeBackTime, Color colour) {
  isFading = true;
  StartCoroutine(&ScreenFader::FadeRoutine, collectGarbage, fadeTime, fadeBackTime, colour);
}

Routine ScreenFader::FadeRoutine(bool collectGarbage, float fadeTime, float fadeBackTime, Color colour) {
  float alpha = 0;
  while (alpha < 1) {
    // The quad has to be drawn after the scene, or the scene would paint over it.
    co_await WaitForEndOfFrame();
    alpha = Mathf::Clamp01(alpha + ShareOfFrame(fadeTime));
    DrawOverlay(colour, alpha);
  }

  // The cleanup and the scene load both start under full cover, so a stall or a half-built scene
  // does not show.
  if (collectGarbage) Resources::UnloadUnusedAssets();
  if (loadSceneAfterFade && !sceneName.empty()) SceneLoader::get_Instance()->LoadScene(sceneName);
  while (!loadSceneAfterFade && holdTime > 0) {
    holdTime -= Time::deltaTime();
    DrawOverlay(colour, alpha);
    // The next frame is covered whole again: what it would paint over is not drawn.
    if (holdTime > 0 && colour.a >= 1) Display::CoverNextPicture(colour, [] { return !AMenuCoversTheScene(); });
    co_await WaitForEndOfFrame();
  }

  // Clamping brings alpha to exactly 0, which ends the loop. A fade-back time below kNoTime skips
  // it, and the cover is gone with the next frame.
  while (alpha > 0 && fadeBackTime >= kNoTime) {
    alpha = Mathf::Clamp01(alpha - ShareOfFrame(fadeBackTime));
    DrawOverlay(colour, alpha);
    co_await WaitForEndOfFrame();
  }
  isFading = false;
}

void ScreenFader::DrawOverlay(Color colour, float alpha) const {
  // Only the drawing is skipped; the fade's clock runs on behind the menu.
  if (AMenuCoversTheScene()) return;
  if (!material->SetPass(0)) {
    Log::Warning("The screen fader's material cannot be drawn");
    return;
  }
  GL::PushMatrix();
  // The orthographic view spans 0 to 1 both ways, so the unit quad fills the screen at any
  // resolution.
  GL::LoadOrtho();
  GL::Begin(GL::QUADS);
  GL::Color(colour.WithAlpha(alpha));
  GL::Vertex3(0, 0, -1);
  GL::Vertex3(0, 1, -1);
  GL::Vertex3(1, 1, -1);
  GL::Vertex3(1, 0, -1);
  GL::End();
  GL::PopMatrix();
}

}  // namespace quenzo
