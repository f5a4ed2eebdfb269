/*
 * Runs a button that goes dead after one press, and music that follows whether its object is
 * enabled. The button keeps no flag of its own: the enabled hit area is the armed state, which
 * SetState writes and Click reads.
 */
#include "game/menus/widgets/small_buttons.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "game/scene/audio/click_sound.h"
#include "game/scene/audio/music_manager.h"

namespace quenzo {

QUENZO_REGISTER(OnceButton);
QUENZO_REGISTER(MusicSourceTrigger);

void OnceButton::Describe(Schema<OnceButton>& schema) {
  schema.Field("armedLook", &OnceButton::armedLook)
      .Field("spentLook", &OnceButton::spentLook)
      .Field("armedTween", &OnceButton::armedTween)
      .Field("spentTween", &OnceButton::spentTween)
      .Field("muteClick", &OnceButton::muteClick)
      .Field("clickable", &OnceButton::clickable);
}

// The hit area stands in for the collider of the button.
Ref<UIHitArea> OnceButton::Area() const {
  return GetComponent<UIHitArea>();
}

void OnceButton::SetState(bool on) {
  if (armedLook) armedLook->SetActive(on);
  if (spentLook) spentLook->SetActive(!on);
  if (const Ref<UIHitArea> area = Area()) area->set_enabled(on);
  if (const Ref<UITweener> tween = on ? armedTween : spentTween) {
    // Rewound first, so the tween plays from its start whenever the state is set.
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void OnceButton::Click() {
  const Ref<UIHitArea> area = Area();
  if (!clickable || !area || !area->enabled()) return;
  if (!muteClick && ClickSound::instance) ClickSound::instance->PlayClick();
  // Spent before the event goes out, so that a handler of Clicked can arm the button again and
  // have it stay armed.
  SetState(false);
  Clicked.Raise(this);
}

void MusicSourceTrigger::Describe(Schema<MusicSourceTrigger>&) {}

void MusicSourceTrigger::Play() {
  if (const Ref<AudioSource> source = GetComponent<AudioSource>()) MusicManager::PlaySynced(source);
}

void MusicSourceTrigger::OnDisable() {
  if (const Ref<AudioSource> source = GetComponent<AudioSource>()) MusicManager::Stop(source);
}

}  // namespace quenzo
