/*
 * Holds the stateless helpers that the player's code calls for countdowns, hints, HUD notices,
 * item sounds and look-ups. Most of them reach a scene singleton or an optional component and
 * quietly do nothing, or return null, when it is absent, which spares the callers that check.
 * Time, training progress and the match's player list are read afresh at each call; nothing is
 * cached here.
 */
#include "game/match/player/player_support.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/player_controller.h"
#include "game/match/player_parts/timed_hide_object.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/startup/training_state.h"

namespace quenzo::player_support {

// True in exactly one frame for each run. From 0.05 with frames of 0.02 it goes to 0.03, 0.01 and
// -0.01, and answers true at the last; after that the first line answers false until someone sets
// the countdown again.
bool RunDown(float& countdown) {
  if (countdown <= 0) return false;
  countdown -= Time::deltaTime();
  return countdown <= 0;
}

bool IsShown(const Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}

void ShowBriefly(const Ref<GameObject>& object, float seconds) {
  if (!object) return;
  // The timer component is added at the first use and found again later, so the prefab need not
  // carry one. The duration is set before Show, which starts the showing.
  const auto timer = object->GetOrAddComponent<TimedHideObject>();
  timer->duration = seconds;
  timer->Show();
}

bool InTrainingStep(TrainingStep step) {
  // The first step is the training's own level, and holds only while it runs.
  if (step == TrainingStep::TrainingLevel) return TrainingState::get_IsTrainingRunning();
  // A later step counts only while the training as a whole is unfinished, whatever step is still
  // stored.
  return !TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == step;
}

void ShowHint(std::string_view hint, float delay) {
  if (const Ref<HintOverlay> overlay = HintOverlay::get_Instance()) overlay->Show(hint, delay);
}

void HideHint(std::string_view hint) {
  if (const Ref<HintOverlay> overlay = HintOverlay::get_Instance()) overlay->Hide(hint);
}

void ShowLevelBar(bool shown) {
  // The level bar is switched in two places, and the experience controller may not exist yet.
  PlayerExperience::SetLevelBarVisibleIfPresent(shown);
  if (ExperienceController::Instance) ExperienceController::Instance->ShowLevelBar(shown);
}

void RefundLeavePenalty() {
  if (const Ref<LeagueProgress> league = RankProgress::get_Instance()) league->RefundPendingLoss();
}

const CatalogueRecord* FindGadgetRecord(const std::string& tag) {
  // The tag is looked up without inserting, so an unknown one leaves the catalogue as it was.
  const auto found = UpgradeCatalogue::get_RecordByTag().find(tag);
  return found == UpgradeCatalogue::get_RecordByTag().end() ? nullptr : found->second;
}

Ref<Animation> AnimationOf(const Ref<ItemPrefab>& item) {
  // The animation and the humming sound sit on the item's animation host, which may be missing
  // even when the item is there.
  const Ref<GameObject> host = item ? item->get_AnimationHost() : nullptr;
  return host ? host->GetComponent<Animation>() : nullptr;
}

void SetHumming(const Ref<ItemPrefab>& item, bool on) {
  const Ref<GameObject> host = item ? item->get_AnimationHost() : nullptr;
  const Ref<AudioSource> source = host ? host->GetComponent<AudioSource>() : nullptr;
  if (!source) return;
  // With sound switched off, a request to play stops the source instead.
  if (on && SoundOptions::SoundEnabled) {
    source->Play();
  } else {
    source->Stop();
  }
}

// Needs an item: unlike AnimationOf and SetHumming, it does not check for an empty one. A
// projectile weapon that is treated as a gun does not count.
bool IsMelee(const Ref<ItemPrefab>& item) {
  return item->isProjectileWeapon && !item->treatedAsGun;
}

Ref<TimedNotice> Notice(Ref<TimedNotice> HudCombatFeedback::* which) {
  const Ref<MatchHud>& hud = MatchHud::Instance;
  // The member pointer picks the notice, so one function serves them all and the check for the HUD
  // is made in one place.
  return hud && hud->feedback ? (*hud->feedback).*which : nullptr;
}

void ClearReloadWarning() {
  if (!TouchControlRoot::touchControls) return;
  TouchControls::StopReloadBlink();
  if (MatchHud::Instance) MatchHud::Instance->feedback->SetReloadIndicator(0);
}

Ref<PlayerController> PlayerWithId(int id) {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    // Empty entries and players without a network identity yet are passed over.
    if (player && player->networkIdentity && player->networkIdentity->get_Id() == id) return player;
  }
  return nullptr;
}

bool IsFlyingFree(const PlayerController& player) {
  const Ref<CharacterController> body = player.appearance->characterController;
  // All three must hold: the local flag, a body to ask, and that body being off the ground.
  return LocalPlayerFlags::Current().localFlying && body && !body->isGrounded();
}

}  // namespace quenzo::player_support
