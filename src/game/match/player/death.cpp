/*
 * Takes a player from his last hit to a respawn or to the end of an offline run. ReportKilled and
 * KillSelf settle how the death is announced, and RunDeathSequence cleans up and branches to
 * DieInMatch, to a revive at the checkpoint or to EndOfflineRun. An armed checkpoint mutes much of
 * this: it holds back the death messages and the loss of score. MarkDead sets suppressDeathRpc,
 * which has to stay set until DropLoot has read it. PlayDeathEffect shows the death on a device
 * and also pays out a pending assist.
 */
#include "engine/base/random.h"
#include "engine/device/player_prefs.h"
#include "engine/net/network_view.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_parms.h"
#include "engine/tween/tween_property.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/definitions/global_state.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/device_class.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/flags/capture_flag.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/network/network_spawner.h"
#include "game/match/player/combat/combat_support.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_respawn.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/results/screen_controller.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/scene/cameras/screen_fader.h"
#include "game/scene/effects/hit_effect.h"
#include "game/scene/effects/hit_effect_pool.h"
#include "game/services/achievements/achievements_service.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/scene_transition.h"
#include "game/storage/storage.h"

namespace quenzo {

using namespace combat_support;
using namespace player_support;

namespace {

constexpr int kSuicideEvent = 70;
constexpr int kRevivedEvent = 71;
constexpr int kDefeatScreen = 2;
constexpr float kFadeInSeconds = 0.5f;
constexpr float kRiseHeight = 100;
constexpr char kFirstArenaRunKey[] = "arena.firstRunReported";
// With more messages than this in one burst, the device is catching up and skips effects.
constexpr int kMostMessagesForEffects = 14;

// Answers whether the score is a new record.
bool KeepIfBest(const std::string& key, int score) {
  // A missing key reads as 0, so a first score of 0 is not a record, and neither is an equal
  // score.
  if (score <= PlayerPrefs::GetInt(key, 0)) return false;
  PlayerPrefs::SetInt(key, score);
  PlayerPrefs::Save();
  return true;
}

void RecordArenaRun(int score) {
  // A new best alone marks the match end and starts an upload; the wave and the score further down
  // are reported for other runs too.
  if (KeepIfBest(GlobalDefinitions::get_ShownCountPrefKey(), score)) {
    GlobalState::MatchEndPending = true;
    if (const Ref<OnlineServices> online = OnlineServices::Instance) {
      online->snapshotShownCount = score;
      online->StartProfileUpload(false);
    }
  }
  if (const Ref<WaveSpawner> spawner = WaveSpawner::Instance) {
    if (Storage::GetInt(kFirstArenaRunKey) != 1) {
      Storage::SetInt(kFirstArenaRunKey, 1);
      AnalyticsEvents::LogMatchExit(0, spawner->waveIndex > 0);
    }
    AnalyticsEvents::LogWaveReached(spawner->waveIndex);
  }
  AchievementsService::ReportScore(score, AchievementsService::kArenaBoard);
}

}  // namespace

// A creature's kill stops after the gadget, with no message from here. A suicide goes through
// MarkDead and does not send PlayerDied, so no attacker is named in it.
void PlayerController::ReportKilled(HitKind kind, int weaponId, const std::string& weaponName, int attackerId) {
  gadgets->StopActive(false);
  if (kind == HitKind::Creature) return;
  if (kind == HitKind::Suicide) {
    MarkDead();
    if (!sessionScorePenaltyMode) SendDeathPosition();
    return;
  }
  // An armed revive keeps the death quiet, and remembers whom to pay back.
  if (checkpointSet) {
    // Without a match for the id, for instance when the attacker has left, hasLastKiller and
    // lastKiller keep their old values.
    for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
      if (!player || !player->networkIdentity || player->networkIdentity->get_Id() != attackerId) continue;
      hasLastKiller = true;
      lastKiller = player;
      break;
    }
    return;
  }
  if (currentItemPrefab && !currentItemPrefab->excludedFromTally) {
    tallies.CountDeathByWeapon(CommonUtils::GetCleanName(currentItemObject));
  }
  if (revengeTarget) revengeTarget->SetRevengeTarget(false);
  // All includes this device, so the victim handles his own death from the same message as the
  // rest.
  networkView->RPC(&PlayerController::PlayerDied, RpcTarget::All, attackerId, kind, weaponName, weaponId);
}

void PlayerController::KillSelf() {
  if (!IsLocalAuthority() || isDead || vitals->health <= 0) return;
  // Consume takes the armour that is to be left, so 0 empties it.
  vitals->armour.Consume(0);
  vitals->SetHealth(0);
  gadgets->StopActive(true);
  if (!isMultiplayer) return damageIntake->StartHitFlash();
  MarkDead();
  if (!sessionScorePenaltyMode) SendDeathPosition();
}

void PlayerController::MarkDead() {
  // Stays set until RunDeathSequence or DieInMatch clears it; DropLoot reads it in between and
  // gives a suicide no bonus.
  suppressDeathRpc = true;
  deathHandled = true;
  if (!checkpointSet) Invoke(&PlayerController::AfterDeathStep, 1.5f);
  if (GlobalDefinitions::isCaptureTheFlag) flagCarrier->ReturnCarriedFlag();
  PublishKills();
  // Both branches leave deathRecord.shown true, as SendDeathMark sets it itself. CanRespawnHere
  // then answers no, so a suicide does not go on to watch a killer.
  if (checkpointSet) {
    deathRecord.shown = true;
  } else {
    SendDeathMark(appearance->nickname);
  }
}

void PlayerController::AfterDeathStep() {
  const Ref<MatchNetworkPlayer> record = itemManager->myNetworkPlayer;
  if (!sessionScorePenaltyMode && record && record->GetScore() > 0) announcer->AddScoreEvent(kSuicideEvent, 1);
  if (!GlobalDefinitions::isDuel) return;
  // A suicide costs a kill in a duel, but the count stops at 0: 3 becomes 2, and 0 stays 0.
  tallies.killCount = std::max(tallies.killCount - 1, 0);
  PublishKills();
}

void PlayerController::PublishKills() {
  GlobalState::set_MatchKills(tallies.killCount);
  if (const Ref<MatchNetworkPlayer> record = itemManager->myNetworkPlayer) {
    record->kills = tallies.killCount;
    record->SendKillsToPlayer();
  }
}

void PlayerController::SendDeathMark(std::string playerName) {
  networkView->RPC(&PlayerController::FeedMessageRpc, RpcTarget::All, std::move(playerName));
  deathRecord.shown = true;
}

void PlayerController::SendDeathPosition() {
  if (checkpointSet || !viaRoomService) return;
  networkView->RPC(&PlayerController::DeathEffectRpc, RpcTarget::All, myTransform->position(), myTransform->rotation());
  vitals->SendVitals(false);
}

void PlayerController::ScheduleDeathStep() {
  deathFinished = true;
  Invoke(&PlayerController::ClearDeathFinished, 1);
}

void PlayerController::SetCheckpoint(bool countsDeath) {
  // The first call fixes the position; until ClearCheckpoint, a later one changes just
  // checkpointCountsDeath.
  if (!std::exchange(checkpointSet, true)) checkpointPosition = myTransform->position();
  checkpointCountsDeath = countsDeath;
}

void PlayerController::ClearCheckpoint() {
  if (isMultiplayer) announcer->AddScoreEvent(kRevivedEvent, 1);
  checkpointSet = false;
}

void PlayerController::SetRevengeTarget(bool value) {
  isRevengeTarget = value;
  Show(revengeMarker, value);
}

bool PlayerController::CanRespawnHere() const {
  return isMultiplayer && !sessionLastStanding && !sessionScorePenaltyMode && !GlobalDefinitions::isSpectating &&
         !deathRecord.shown && !checkpointSet;
}

void PlayerController::RunDeathSequence() {
  // Asked before the clean-up below, so that the answer is the state he died in; DieInMatch needs
  // it to choose whether the killer is watched.
  const bool menuOpen = menus->IsAnyMenuOpen();
  gadgets->StopActive(false);
  isDead = true;
  statuses->EndStatusNow(StatusKind::Burning);
  if (IsDeathCounted()) {
    flagCarrier->flagCaptures = 0;
    tallies.ClearStreakValue();
    tallies.ResetKillStreak();
  }
  SetHumming(currentItemPrefab, false);
  // SendDeathPosition sends nothing unless viaRoomService is set, so the vitals are sent here as
  // well.
  if (isMultiplayer && sessionScorePenaltyMode && !checkpointSet) {
    SendDeathPosition();
    vitals->SendVitals(false);
  }

  if (GlobalDefinitions::holdsTemporaryWeapon || (hud && hud->placementPanelOpen)) {
    carrier->GiveUp();
    if (hud) hud->ClosePlacementPanel();
    GlobalDefinitions::holdsTemporaryWeapon = false;
  }
  if (thrower->IsThrowing()) thrower->End();
  scope->Lower();
  if (hud) {
    hud->HideDamageDirections();
    hud->ClearTimedPanels();
  }

  if (isMultiplayer) return DieInMatch(menuOpen);
  if (!checkpointSet) return EndOfflineRun();
  suppressDeathRpc = false;
  FadeOutOfLife(1.5f, 0.1f);
  RiseOutOfMap(2, [this] { respawn->RespawnAtPoint(); });
}

void PlayerController::DieInMatch(bool menuOpen) {
  if (GlobalDefinitions::isCaptureTheFlag && flagCarrier->carryingFlag) flagCarrier->DropFlag();
  tallies.ResetLifeCounters();
  if (IsDeathCounted()) DropLoot();
  // Must follow DropLoot, which tells a suicide from a kill by this flag.
  suppressDeathRpc = false;
  if (!checkpointSet) PlaySound(deathSound);
  if (const Ref<MatchNetworkPlayer> record = itemManager->myNetworkPlayer;
      record && sessionScorePenaltyMode && !checkpointSet) {
    // The score stops at 0: with a penalty of 50, a score of 30 becomes 0 and one of 80 becomes
    // 30.
    record->SetScore(std::max(record->GetScore() - RulesOfPlay::Get().coopDeathPoints, 0));
    GlobalState::set_MatchScore(record->GetScore());
    record->ArmCounter();
  }

  const bool watchesKiller = CanRespawnHere() && !menuOpen;
  const bool atOnce = GlobalDefinitions::watchingKiller;
  // A player who will watch his killer gets the shorter hold of 0.5 seconds, and below a rise of
  // 0.75 instead of 2. If watchingKiller is already set he respawns at once, without the rise and
  // its callback.
  FadeOutOfLife(watchesKiller && !atOnce ? 0.5f : 1.5f, checkpointSet ? 0.1f : 0.5f);
  if (atOnce) return respawn->Respawn();
  if (hud) Show(hud->transitionOverlay, true);
  RiseOutOfMap(watchesKiller ? 0.75f : 2, [this, watchesKiller] { respawn->OnDeathTweenComplete(watchesKiller); });
}

void PlayerController::DropLoot() {
  // Set before the spawner is looked up, so that it does not depend on there being one.
  if (sessionScorePenaltyMode && !suppressDeathRpc) diedInCoop = true;
  const Ref<NetworkSpawner> spawner = NetworkSpawner::instance;
  if (!spawner) return;
  if (!sessionLastStanding) {
    // With a percentage of 25, the rolls 0 to 24 drop a bonus; with 0 none does. Under
    // sessionLastStanding the weapon of the current slot is dropped instead, unless it is the
    // default melee one.
    if (!suppressDeathRpc && Random::Range(0, 100) < RulesOfPlay::Get().deathDropPercent)
      spawner->RequestBonusAt(myTransform->position() - Vector3::up);
    return;
  }
  const std::string weaponName = CommonUtils::GetCleanName(itemManager->get_CurrentSlot().weapon);
  if (weaponName != ItemManager::DefaultMeleeName()) spawner->RequestWeaponDrop(weaponName, myTransform->position());
}

void PlayerController::FadeOutOfLife(float fadeHold, float fadeOut) {
  ScheduleDeathStep();
  ScreenFader::FadeIn(kFadeInSeconds, fadeHold, fadeOut, Color::white);
  StartCoroutine(DeathScreenFlash());
  PlayerMenus::SetControlsVisible(false);
}

// PropBy moves him relative to where he died, and the cubic ease starts slowly: at half the time
// he has risen 12.5 of the 100 units. What follows the death hangs on onArrival, so it waits for
// the tween to finish.
void PlayerController::RiseOutOfMap(float seconds, std::function<void()> onArrival) {
  // The tween dies with the body, and so with this component.
  Tweens::To(myTransform, seconds,
             TweenParms()
                 .PropBy(TweenProperties::LocalPosition(myTransform), Vector3::up * kRiseHeight)
                 .Ease(EaseType::EaseInCubic)
                 .OnComplete(std::move(onArrival)));
}

void PlayerController::EndOfflineRun() {
  const int score = GlobalState::get_MatchScore();
  if (sessionIsArena) {
    RecordArenaRun(score);
  } else {
    KeepIfBest(GlobalDefinitions::get_BestCampaignScorePrefKey(), score);
    AchievementsService::ReportScore(score);
  }
  // The screen and the next scene are set before LoadScene, because the transition scene is loaded
  // first and the results come after it.
  ScreenController::SetStaticState(kDefeatScreen);
  SceneTransition::pendingValue = 0;
  SceneTransition::nextSceneName = SceneNames::kResults;
  SceneLoader::get_Instance()->LoadScene(SceneNames::kTransition);
}

void PlayerController::DeathEffectRpc(Vector3 position, Quaternion rotation) {
  if (IsCalledByOwner()) PlayDeathEffect(kPlainWeaponId, position, rotation);
}

void PlayerController::PlayDeathEffect(int variant, Vector3 position, Quaternion rotation) {
  // The first call shows the effect and later ones skip it, so a death already shown is not shown
  // twice; under sessionScorePenaltyMode each call goes through.
  if (!std::exchange(deathEffectShown, true) || sessionScorePenaltyMode) {
    const bool hasTime = GlobalDefinitions::NetworkPeerInt() <= kMostMessagesForEffects;
    if (const auto effect = hasTime && HitEffectPool::instance ? HitEffectPool::instance->NextFree() : nullptr) {
      effect->Show(DeviceClass::IsLowEndDevice ? kPlainWeaponId : variant, false, skin->texture, position, rotation);
    }
    // A crowded burst drops the effect but not the sound.
    PlaySound(deathSound);
  }
  // Stands outside the test above, so an assist is paid even when the effect was already shown.
  // The exchange clears the flag, so one death does not announce it twice.
  if (!isMine && std::exchange(damageIntake->assistPending, false)) AnnounceLocally(ScoreEvent::Assist);
}

}  // namespace quenzo
