/*
 * Small scene behaviours that share no state with one another and are driven by engine callbacks:
 * a click, the first frame, or each frame. Registration and Describe expose their fields and click
 * handlers by name, so scene data can fill them in before those callbacks run. Two of them also
 * read static settings that belong to other parts of the game, and do so at the moment of the
 * callback, not earlier.
 */
#include "game/match/enemies/scene/offline_scene_behaviours.h"

#include "engine/audio/audio_clip.h"
#include "engine/device/application.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/store_edition.h"
#include "game/match/connect/match_connect_window_localized.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_skin.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/training/training_goal.h"

namespace quenzo {

QUENZO_REGISTER(LevelExitButton);
QUENZO_REGISTER(RealtimeRotator);
QUENZO_REGISTER(SoundClipPlayer);
QUENZO_REGISTER(CustomCapeTextureApplier);
QUENZO_REGISTER(PlatformGatedObject);
QUENZO_REGISTER(RoomPasswordButton);

void LevelExitButton::Describe(Schema<LevelExitButton>& schema) {
  schema.Field("buttonObject", &LevelExitButton::buttonObject).Method("OnClick", &LevelExitButton::OnClick);
}

// The pressed check comes first, so a second call can't start the fade again. The visible button
// and this behaviour are both switched off as well.
void LevelExitButton::OnClick() {
  if (pressed) return;
  if (buttonObject) {
    if (const Ref<UIButton> button = buttonObject->GetComponent<UIButton>()) button->set_enabled(false);
  }
  set_enabled(false);
  TrainingGoal::FadeToNextScene();
  pressed = true;
}

void RealtimeRotator::Describe(Schema<RealtimeRotator>& schema) {
  schema.Field("degreesPerSecond", &RealtimeRotator::degreesPerSecond);
}

void RealtimeRotator::Update() {
  // With the default of 1 degree about z, a frame of 0.5 real seconds turns the object by 0.5
  // degrees, whatever the time scale.
  cachedTransform->Rotate(degreesPerSecond * Time::unscaledDeltaTime());
}

void SoundClipPlayer::Describe(Schema<SoundClipPlayer>& schema) {
  schema.Field("clip", &SoundClipPlayer::clip).Method("OnClick", &SoundClipPlayer::OnClick);
}

void SoundClipPlayer::OnClick() {
  if (SoundOptions::SoundEnabled) NGUITools::PlaySound(clip, 1, 1);
}

void CustomCapeTextureApplier::Describe(Schema<CustomCapeTextureApplier>& schema) {
  schema.Field("applyOnStart", &CustomCapeTextureApplier::applyOnStart);
}

void CustomCapeTextureApplier::Start() {
  if (!applyOnStart) return;
  const Ref<Texture2D> cape = SkinsStore::customCapeTexture;
  if (!cape) return;
  // The filter is set on the shared texture itself, so whatever else draws this cape gets hard
  // pixels too.
  cape->filterMode = FilterMode::Point;
  PlayerSkin::ReplaceTextureRecursively(gameObject(), cape, {});
}

void PlatformGatedObject::Describe(Schema<PlatformGatedObject>&) {}

// The listing flag is needed on both platforms, and Android must also be the regional store
// edition. On other platforms the answer is false.
bool PlatformGatedObject::IsShown() {
  const bool allowed = OnlineTuning::StoreListingReady;
  if (Application::platform() == RuntimePlatform::IPhonePlayer) return allowed;
  return Application::platform() == RuntimePlatform::Android &&
         BuildEdition::get_StoreEdition() == StoreEdition::RegionalAndroidStore && allowed;
}

void PlatformGatedObject::Start() {
  // Decided once, when the object starts; a later change of the flag doesn't bring it back or hide
  // it.
  gameObject()->SetActive(IsShown());
}

void RoomPasswordButton::Describe(Schema<RoomPasswordButton>& schema) {
  schema.Field("passwordLabel", &RoomPasswordButton::passwordLabel)
      .Field("connectWindow", &RoomPasswordButton::connectWindow)
      .Method("OnClick", &RoomPasswordButton::OnClick);
}

void RoomPasswordButton::OnClick() {
  // A window set in the scene wins. Otherwise the current instance is looked up on the click and
  // kept; if there is none yet, the next click looks again.
  if (!connectWindow) connectWindow = MatchConnectWindowLocalized::Instance;
  if (connectWindow && passwordLabel) connectWindow->SubmitPassword(passwordLabel->text());
}

}  // namespace quenzo
