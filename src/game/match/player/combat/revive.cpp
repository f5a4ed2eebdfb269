// How the local player comes back once the body has gone: revived, after watching the killer, or at once.
#include "engine/render/camera.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/movement/follow_target.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/scene/cameras/scene_camera.h"
#include "game/startup/training_state.h"

namespace quenzo {

using namespace player_support;

namespace {

// Picks what follows the end of the death animation and carries out a revive in place.
// OnDeathTweenComplete parks the body far below the scene, then prefers a set checkpoint, next the
// killer's view, and last a plain respawn. RespawnAtPoint undoes the state of death step by step
// and leaves the placing to PlaceRevivedBody, which reads checkpointPosition and
// checkpointCountsDeath, so both must be right before the animation ends.
constexpr Vector3 kOutOfPlay(0, -1000, 0);
constexpr float kNudge = 0.01f;

}  // namespace

// The killer's view needs four things at once: leave from the caller, no viewing already under
// way, a recorded body to follow and a HUD to run it. If one is lacking, he respawns directly.
void PlayerController::OnDeathTweenComplete(bool killerViewAllowed) {
  myTransform->set_localPosition(kOutOfPlay);
  if (checkpointSet) {
    RespawnAtPoint();
  } else if (killerViewAllowed && !GlobalDefinitions::watchingKiller && deathRecord.body && hud) {
    SetKillerView(true);
    OfferKillerView();
  } else {
    Respawn();
  }
  if (hud) Show(hud->transitionOverlay, false);
}

// A death goes to either the balancer or the match rating, never to both, while the profile counts
// it in either case.
void PlayerController::OfferKillerView() {
  ProfileWindow::AddDeath();
  if (ExperimentCohort::UseBalancer) {
    PerformanceBalancer::get_Instance()->RecordDeath();
  } else {
    MatchRating::get_Instance().CountDeath();
  }
  if (networkLink->record) networkLink->record->CountDeath();
  continuePanelShown = true;
  StartCoroutine(hud->CreateKillerFollow(deathRecord, RulesOfPlay::Get().killerViewSeconds));
}

// Without an overview camera the player's own camera stays on even when the view is asked for, so
// the screen is not left without a camera; only the combat widgets are hidden then.
void PlayerController::SetKillerView(bool on) {
  if (hud) hud->SetCombatWidgetsVisible(!on);
  const Ref<Camera> overview = FollowTarget::instance ? FollowTarget::instance->camera : nullptr;
  const bool watching = on && overview;
  if (overview) overview->gameObject()->SetActive(watching);
  playerCamera->gameObject()->SetActive(!watching);
  SceneCamera::current = watching ? overview : playerCamera;
}

// Unlike a respawn, it refills no ammunition.
void PlayerController::RespawnAtPoint() {
  if (isMultiplayer) announcer->AddScoreEvent(ScoreEvent::Resurrection);
  // A checkpoint serves one revive; the next death takes another branch unless it is set again.
  checkpointSet = false;
  if (const Ref<TimedNotice> notice = Notice(&MatchHud::respawnNotice)) notice->Show();
  PlaySound(respawnClip);
  statuses->ApplyStatusRpc(StatusKind::Revived, 0);
  GlobalDefinitions::watchingKiller = false;
  deathHandled = true;
  // The controller rides on the body; without it there is nothing to bring back.
  if (!transform()->parent()) return Log::Warning("A player without a body cannot be revived");

  myTransform->set_localScale(Vector3::one);
  deathFinished = false;
  damageIntake->StartSpawnProtection();
  isDead = false;
  tallies.ResetLifeCounters();
  // Listeners run with isDead already false, but before controls, health and position are
  // restored, so they must not rely on those three.
  RespawnedAtPoint.Raise();
  if (!itemManager || !itemManager->myPlayerObject) return Log::Warning("A revive found no local player");
  RestoreControls();
  vitals->SetHealth(vitals->get_MaxHealth());

  PlaceRevivedBody();
  SetHumming(currentItemPrefab, true);
  EquippedItems::SetGlobalFactor(1);
  // Cleared last, because PlaceRevivedBody still reads it above.
  checkpointCountsDeath = false;
}

// checkpointPosition is where he stays if checkpointCountsDeath is false, or offline when there is
// no scene initializer. Otherwise the spawn point or the scene overrides it.
void PlayerController::PlaceRevivedBody() {
  myTransform->set_position(checkpointPosition);
  if (!checkpointCountsDeath) return;
  if (isMultiplayer) {
    MoveToSpawnPoint();
  } else if (const Ref<MatchSceneInitializer> scene = MatchSceneInitializer::CurrentSetupObject) {
    scene->PlacePlayer(myTransform->gameObject());
  }
  playerCamera->transform()->set_localRotation(Quaternion::identity);
  // The same 0.01 serves as the delay in seconds and as the distance moved along the world's
  // forward axis.
  Invoke(&PlayerController::NudgeForward, kNudge);
}

void PlayerController::NudgeForward() {
  myTransform->set_position(myTransform->position() + Vector3::forward * kNudge);
}

// The step is tested first, so a call made during another training step leaves respawnHintPending
// set; within the step, the exchange lets the hint be hidden only once.
void PlayerController::HideTrainingHint() {
  if (!InTrainingStep(TrainingState::kFirstMatchesStep) || !std::exchange(respawnHintPending, false)) return;
  HideHint(kChangeWeaponHint);
}

}  // namespace quenzo
