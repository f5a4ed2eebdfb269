/*
 * Plays a sound for each change reported by StoredJsonLists while the component is enabled. The
 * handler turns the currency and the kind of change into two flags and picks a delay, then a
 * coroutine waits and chooses the clip. Each change gets its own coroutine, so changes close
 * together each get their own sound.
 */
#include "game/menus/widgets/list_change_sound.h"

#include "engine/audio/audio_clip.h"
#include "engine/ui/controls/ui_tools.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/sound_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/timing/realtime_wait.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/startup/training_state.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

constexpr int kGranted = 2;

}  // namespace

QUENZO_REGISTER(ListChangeSound);

void ListChangeSound::Describe(Schema<ListChangeSound>& schema) {
  schema.Field("delay", &ListChangeSound::delay)
      .Field("coinsPickedUp", &ListChangeSound::coinsPickedUp)
      .Field("coinsGranted", &ListChangeSound::coinsGranted)
      .Field("gemsPickedUp", &ListChangeSound::gemsPickedUp)
      .Field("gemsGranted", &ListChangeSound::gemsGranted);
}

void ListChangeSound::OnEnable() {
  // Changed is static and outlives this component, so OnDisable has to remove the same handler.
  StoredJsonLists::Changed.Add(this, &ListChangeSound::OnListChanged);
}

void ListChangeSound::OnDisable() {
  StoredJsonLists::Changed.Remove(this, &ListChangeSound::OnListChanged);
}

void ListChangeSound::OnListChanged(int currency, int changeKind) {
  // In single player, outside the offline arena and with training finished, the sound has no added
  // delay; elsewhere it waits for `delay` seconds.
  const bool inCampaign =
      !MatchModeState::IsMultiplayer() && !MatchModeState::InOfflineArena() && TrainingState::get_IsTrainingFinished();
  // Currency 0 means coins and any other value gems. Kinds 0 and 1 count as picked up, 2 and above
  // as granted.
  StartCoroutine(PlayAfterDelay(currency != 0, changeKind < kGranted, inCampaign ? 0 : delay));
}

Routine ListChangeSound::PlayAfterDelay(bool gems, bool pickedUp, float seconds) {
  // The results screen has sounds of its own for its rewards.
  if (SceneLoader::get_ActiveSceneName() == SceneNames::kResults || !SoundOptions::SoundEnabled) co_return;
  // The scene and the sound option were checked before this wait and are not checked again after
  // it.
  co_await RealtimeWait(seconds);
  if (pickedUp && coinsPickedUp) {
    NGUITools::PlaySound(gems ? gemsPickedUp : coinsPickedUp);
  } else {
    NGUITools::PlaySound(gems ? gemsGranted : coinsGranted);
  }
}

}  // namespace quenzo
