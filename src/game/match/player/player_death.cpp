/*
 * Takes a player from a fatal hit to his respawn or the end of an offline run. ReportKilled and
 * KillSelf decide how the death is told to the other devices, while RunDeathSequence plays out the
 * owner's side and ends in DieInMatch, in EndOfflineRun or in the rise to an offline revive. Both
 * halves share reviveArmed, killedSelf and killerRecord. The telling has to come first, because
 * the sequence reads killedSelf for the loot and noKillerToWatch for the killer's view, and then
 * clears killedSelf for the next life.
 */
#include "game/match/player/player_death.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/device/player_prefs.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_parms.h"
#include "engine/tween/tween_property.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/rules/comeback_rules.h"
#include "game/core/definitions/rules/pickup_rules.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/device_class.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/tables/item_tables.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/flags/capture_flag.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/network/network_spawner.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_respawn.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/screen_flash.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/scoring/local_announcement.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_scores.h"
#include "game/menus/results/screen_controller.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/cameras/screen_fader.h"
#include "game/scene/effects/hit_effect.h"
#include "game/scene/effects/hit_effect_pool.h"
#include "game/services/achievements/achievements_service.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/scene_transition.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr float kRiseHeight = 100;
constexpr char kFirstArenaRunKey[] = "arena.firstRunReported";
// With more messages than this in one burst, the device is catching up and skips effects.
constexpr int kMostMessagesForEffects = 14;

// In the name of a pet that has made a kill.
constexpr std::string_view kPetMarker = "pet_";

// Answers whether the score is a new record.
bool KeepIfBest(const std::string& key, int score) {
  // A missing key reads as 0, so a first score of 0 is no record, and neither is a tie: with 500
  // stored, 500 answers false and 501 is written.
  if (score <= PlayerPrefs::GetInt(key, 0)) return false;
  PlayerPrefs::SetInt(key, score);
  PlayerPrefs::Save();
  return true;
}

void RecordArenaRun(int score) {
  // A record alone marks the match end as pending and starts the profile upload; the score goes to
  // the arena board either way.
  if (KeepIfBest(PreferenceKeys::get_BestArenaRunScorePrefKey(), score)) {
    MatchScores::Current().MatchEndPending = true;
    if (const Ref<OnlineServices> online = OnlineServices::Instance) {
      online->snapshotBestArenaRun = score;
      online->StartProfileUpload(false);
    }
  }
  if (const Ref<WaveSpawner> spawner = WaveSpawner::Instance) {
    // The stored 1 lets the exit event go out for the first recorded run alone, while the wave
    // reached is logged for each run that has a spawner.
    if (Storage::GetInt(kFirstArenaRunKey) != 1) {
      Storage::SetInt(kFirstArenaRunKey, 1);
      AnalyticsEvents::LogMatchExit(0, spawner->waveIndex > 0);
    }
    AnalyticsEvents::LogWaveReached(spawner->waveIndex);
  }
  AchievementsService::ReportScore(score, AchievementsService::kArenaBoard);
}

}  // namespace

QUENZO_REGISTER(PlayerDeath);

void PlayerDeath::Describe(Schema<PlayerDeath>& schema) {
  schema.Required("player", &PlayerDeath::player)
      .Field("revengeMarker", &PlayerDeath::revengeMarker)
      .Field("deathSound", &PlayerDeath::deathSound)
      .Remote("PlayerDied", &PlayerDeath::PlayerDied)
      .Remote("DeathEffectRpc", &PlayerDeath::DeathEffectRpc);
}

void PlayerDeath::ReportKilled(HitKind kind, int weaponId, const std::string& weaponName, int attackerId) {
  // This stands before the early returns, so the gadgets stop for every kind of hit, even one that
  // is told to nobody.
  player->gadgets->StopActive(false);
  if (kind == HitKind::Creature) return;
  // This is tested before the armed revive, so a death by his own hand reaches MarkDead even then,
  // and MarkDead has to look at reviveArmed itself.
  if (kind == HitKind::Suicide) {
    MarkDead();
    // With the score penalty on, the position is left to RunDeathSequence, which sends it in a
    // multiplayer match.
    if (!player->sessionScorePenaltyMode) SendDeathPosition();
    return;
  }
  // An armed revive keeps the death quiet, and remembers whom to pay back.
  if (reviveArmed) {
    if (const Ref<PlayerController> killer = PlayerWithId(attackerId)) lastKiller = killer;
    return;
  }
  if (player->heldItem->item && !player->heldItem->item->excludedFromTally) {
    player->tallies.CountDeathByWeapon(CommonUtils::GetCleanName(player->heldItem->model));
  }
  // The old killer's marker has to go before the call below, whose handler overwrites
  // revengeTarget; otherwise two players could carry the marker on this device.
  if (revengeTarget) revengeTarget->death->SetRevengeTarget(false);
  player->networkView->RPC(&PlayerDeath::PlayerDied, RpcTarget::All, attackerId, kind, weaponName, weaponId);
}

void PlayerDeath::KillSelf() {
  // The health test makes a repeated call harmless: once the health is at zero, a second touch of
  // a kill zone tells no second death.
  if (!player->IsLocalAuthority() || player->get_IsDead() || player->vitals->health <= 0) return;
  player->vitals->armour.Consume(0);
  player->vitals->SetHealth(0);
  player->gadgets->StopActive(true);
  // Offline there is nobody to tell, so only the flash starts here and the rest is left to
  // RunDeathSequence.
  if (!player->isMultiplayer) return player->damageIntake->StartHitFlash();
  MarkDead();
  if (!player->sessionScorePenaltyMode) SendDeathPosition();
}

void PlayerDeath::MarkDead() {
  // Stays set until DieInMatch or an offline revive clears it, so that DropLoot can still read it.
  killedSelf = true;
  barsRedrawPending = true;
  if (!reviveArmed) Invoke(&PlayerDeath::AfterDeathStep, ScoringRules::Get().selfKillPenaltySeconds);
  if (PlayerController::MatchMode() == GameMode::kCaptureTheFlag) player->flagCarrier->ReturnCarriedFlag();
  player->killCredit->PublishKillCount();
  // Both branches leave the death without a killer to watch, since SendDeathMark sets the same
  // flag; an armed revive merely keeps the name out of the feed.
  if (reviveArmed) {
    killerRecord.noKillerToWatch = true;
  } else {
    SendDeathMark(player->appearance->nickname);
  }
}

void PlayerDeath::AfterDeathStep() {
  const Ref<MatchNetworkPlayer> record = player->itemManager->myNetworkPlayer;
  if (!player->sessionScorePenaltyMode && record && record->GetScore() > 0)
    player->announcer->AddScoreEvent(ScoreEvent::SelfKill);
  if (PlayerController::MatchMode() != GameMode::kDuel) return;
  // Outside a duel the kills are left alone. In one, a count of 3 becomes 2 and 0 stays 0, and the
  // new count is published again because MarkDead has already sent the old one.
  player->tallies.killCount = std::max(player->tallies.killCount - 1, 0);
  player->killCredit->PublishKillCount();
}

void PlayerDeath::SendDeathMark(std::string playerName) {
  player->networkView->RPC(&PlayerController::FeedMessageRpc, RpcTarget::All, std::move(playerName));
  killerRecord.noKillerToWatch = true;
}

void PlayerDeath::SendDeathPosition() {
  if (reviveArmed || !player->viaRoomService) return;
  const Ref<Transform>& body = player->myTransform;
  // The place is sent along so that each device draws the burst where the owner's body stood, and
  // not where its own copy happens to be.
  player->networkView->RPC(&PlayerDeath::DeathEffectRpc, RpcTarget::All, body->position(), body->rotation());
  player->vitals->SendVitals(false);
}

void PlayerDeath::ArmRevive(bool countsDeath) {
  // Only the first arming stores the place. Arming again before the death keeps that place and
  // changes just whether the death counts.
  if (!std::exchange(reviveArmed, true)) revivePosition = player->myTransform->position();
  reviveCountsDeath = countsDeath;
}

void PlayerDeath::SetRevengeTarget(bool value) {
  isRevengeTarget = value;
  Show(revengeMarker, value);
}

// While this device's player watches his killer, the killer's window names him: the mark of revenge that he carries is
// not drawn over his head, where it would be a stray sign, and it shows again with the next life, when it helps find
// him.
void PlayerDeath::LateUpdate() {
  if (!isRevengeTarget || !revengeMarker) return;
  const Ref<Renderer> mark = revengeMarker->GetComponent<Renderer>();
  if (!mark) return;
  const Ref<PlayerController> viewer = PlayerController::Local();
  const bool drawn = !viewer || !viewer->get_IsDead();
  // Only the renderer is switched, and only on a change, so what SetRevengeTarget decided about
  // the marker stays in force.
  if (mark->enabled() != drawn) mark->set_enabled(drawn);
}

void PlayerDeath::SettleScoresWith(PlayerController& victim) {
  PlayerDeath& victimsDeath = *victim.death;
  // This reads the victim's mark before the block below takes it down; in the other order the
  // revenge would go unannounced. One kill can earn both events, since lastKiller is kept
  // separately, for deaths under an armed revive.
  if (victimsDeath.isRevengeTarget) player->announcer->AddScoreEvent(ScoreEvent::Revenge);
  if (revengeTarget.Get() == &victim) {
    revengeTarget = nullptr;
    victimsDeath.SetRevengeTarget(false);
  }
  if (lastKiller.Get() == &victim) {
    player->announcer->AddScoreEvent(ScoreEvent::Retaliation);
    lastKiller = nullptr;
  }
}

bool PlayerDeath::CanRespawnHere() const {
  // DieInMatch takes this as leave to show the killer's view. A death by his own hand fails it
  // through noKillerToWatch, and an armed revive fails it directly.
  return player->isMultiplayer && !player->sessionLastStanding && !player->sessionScorePenaltyMode &&
         !DormantSwitches::isSpectating && !killerRecord.noKillerToWatch && !reviveArmed;
}

void PlayerDeath::RunDeathSequence() {
  PlayerController& dying = *player;
  // Read before the steps below close any panel, because DieInMatch skips the killer's view if a
  // menu was open at the moment of death.
  const bool menuOpen = dying.menus->IsAnyMenuOpen();
  dying.gadgets->StopActive(false);
  dying.set_IsDead(true);
  dying.statuses->EndStatusNow(StatusKind::Burning);
  // A revive on the spot keeps the captures and point kills; one at a spawn point counts as a
  // death and loses them.
  if (IsDeathCounted()) {
    dying.flagCarrier->flagCaptures = 0;
    dying.tallies.ResetPointKills();
  }
  SetHumming(dying.heldItem->item, false);
  // In this mode ReportKilled and KillSelf hold the position back, so it goes out here. An armed
  // revive stays quiet.
  if (dying.isMultiplayer && dying.sessionScorePenaltyMode && !reviveArmed) {
    SendDeathPosition();
    dying.vitals->SendVitals(false);
  }

  const Ref<MatchHud>& hud = dying.hud;
  if (LocalPlayerFlags::Current().holdsTemporaryWeapon || (hud && hud->placement->placementPanelOpen)) {
    dying.carrier->GiveUp();
    if (hud) hud->placement->ClosePlacementPanel();
    LocalPlayerFlags::Current().holdsTemporaryWeapon = false;
  }
  if (dying.thrower->IsThrowing()) dying.thrower->End();
  dying.scope->Lower();
  if (hud) {
    hud->feedback->HideDamageDirections();
    hud->feedback->ClearTimedPanels();
  }

  if (dying.isMultiplayer) return DieInMatch(menuOpen);
  if (!reviveArmed) return EndOfflineRun();
  // An offline revive does not pass through DieInMatch, so the flag is cleared here as well, and
  // the rise ends directly in RespawnAtPoint.
  killedSelf = false;
  const ComebackRules& rules = ComebackRules::Get();
  FadeOutOfLife(rules.deathFadeHoldSeconds, rules.reviveFadeOutSeconds);
  RiseOutOfMap(rules.deathRiseSeconds, [this] { player->respawn->RespawnAtPoint(); });
}

void PlayerDeath::DieInMatch(bool menuOpen) {
  if (PlayerController::MatchMode() == GameMode::kCaptureTheFlag && player->flagCarrier->carryingFlag)
    player->flagCarrier->DropFlag();
  player->tallies.ResetLifeCounters();
  // The loot has to come before killedSelf is cleared below, because DropLoot reads it to withhold
  // the bonus.
  if (IsDeathCounted()) DropLoot();
  killedSelf = false;
  if (!reviveArmed) player->PlaySound(deathSound);
  if (const Ref<MatchNetworkPlayer> record = player->itemManager->myNetworkPlayer;
      record && player->sessionScorePenaltyMode && !reviveArmed) {
    // The score stops at zero: if a death cost 50 points, 80 would become 30 and 30 would become
    // 0. The result is then copied to MatchScores, so that both hold the same number.
    record->SetScore(std::max(record->GetScore() - ScoringRules::Get().coopDeathPoints, 0));
    MatchScores::Current().set_MatchScore(record->GetScore());
    record->ArmCounter();
  }

  const ComebackRules& rules = ComebackRules::Get();
  const bool watchesKiller = CanRespawnHere() && !menuOpen;
  // If he is already watching a killer when this runs, he goes straight to Respawn after the fade
  // has been started, without the overlay or the rise.
  const bool atOnce = LocalPlayerFlags::Current().watchingKiller;
  FadeOutOfLife(watchesKiller && !atOnce ? rules.killerViewFadeHoldSeconds : rules.deathFadeHoldSeconds,
                reviveArmed ? rules.reviveFadeOutSeconds : rules.deathFadeOutSeconds);
  if (atOnce) return player->respawn->Respawn();
  if (player->hud) Show(player->hud->transitionOverlay, true);
  // The choice is captured by value, so the end of the rise acts on what held at the death, even
  // if CanRespawnHere would answer differently by then.
  RiseOutOfMap(watchesKiller ? rules.killerViewRiseSeconds : rules.deathRiseSeconds,
               [this, watchesKiller] { player->respawn->OnDeathTweenComplete(watchesKiller); });
}

void PlayerDeath::DropLoot() {
  const Ref<NetworkSpawner> spawner = NetworkSpawner::instance;
  if (!spawner) return;
  const Ref<Transform>& body = player->myTransform;
  if (!player->sessionLastStanding) {
    // The roll is compared with a percentage: at 25, a roll of 24 asks for a bonus and 25 does
    // not. It is asked for one unit below the body's position.
    if (!killedSelf && Random::Range(0, 100) < PickupRules::Get().deathDropPercent)
      spawner->RequestBonusAt(body->position() - Vector3::up);
    return;
  }
  // In a last-standing session there is no roll and killedSelf is not asked: the weapon in the
  // current slot is dropped, unless it is the default melee weapon that he would have anyway.
  const std::string weaponName = CommonUtils::GetCleanName(player->itemManager->get_CurrentSlot().weapon);
  if (weaponName != FixedWeapons::DefaultMeleeName()) spawner->RequestWeaponDrop(weaponName, body->position());
}

void PlayerDeath::FadeOutOfLife(float fadeHold, float fadeOut) {
  // The hold lasts one second by the Invoke below, whatever the lengths of the fade.
  screenFlashHeld = true;
  Invoke(&PlayerDeath::ReleaseScreenFlash, 1);
  ScreenFader::FadeIn(ComebackRules::Get().deathFadeInSeconds, fadeHold, fadeOut, Color::white);
  player->screenFlash->StartCoroutine(player->screenFlash->ForDeath());
  PlayerMenus::SetControlsVisible(false);
}

void PlayerDeath::RiseOutOfMap(float seconds, std::function<void()> onArrival) {
  // The tween dies with the body, and so with this component.
  const Ref<Transform>& body = player->myTransform;
  // The move is relative, so a body at local height 5 ends at 105. The cubic ease starts slowly:
  // halfway through the time it has risen an eighth of the way, 12.5 units.
  Tweens::To(body, seconds,
             TweenParms()
                 .PropBy(TweenProperties::LocalPosition(body), Vector3::up * kRiseHeight)
                 .Ease(EaseType::EaseInCubic)
                 .OnComplete(std::move(onArrival)));
}

void PlayerDeath::EndOfflineRun() {
  const int score = MatchScores::Current().get_MatchScore();
  if (player->sessionIsArena) {
    RecordArenaRun(score);
  } else {
    KeepIfBest(PreferenceKeys::get_BestCampaignScorePrefKey(), score);
    AchievementsService::ReportScore(score);
  }
  // The state and the next scene's name have to be set before the load, because LoadScene is given
  // only the transition scene and not the results.
  ScreenController::SetStaticState(ScreenController::kPlayerDied);
  SceneTransition::pendingValue = 0;
  SceneTransition::nextSceneName = SceneNames::kResults;
  SceneLoader::get_Instance()->LoadScene(LoadingSceneNames::kTransition);
}

// Every device hears of the death from the victim's owner.
void PlayerDeath::PlayerDied(int killerId, HitKind kind, std::string weaponName, int weaponId) {
  const Ref<PlayerController> local = PlayerController::Local();
  // The kind comes over the network, so an undefined value is dropped here before anything is
  // credited or shown.
  if (!local || !player->IsCalledByOwner() || !IsDefined(kind)) return;
  // An ordinary death cancels a retaliation still owed from an earlier death under an armed
  // revive.
  lastKiller = nullptr;
  // This comes before the credit and the feed, so that both see the pet's kill as one.
  if (weaponName.starts_with(kPetMarker)) kind = HitKind::Pet;

  const Ref<PlayerController> killer = PlayerWithId(killerId);
  if (killer == local) local->killCredit->CreditKill(*player, kind, weaponName);
  // Runs on the victim's own device only, so the revenge marker shows to him and not to the other
  // players.
  if (killer && player->isMine) {
    if (IsFlyingFree(*player)) killer->killCredit->SendAirborneVictimNotice();
    killer->death->SetRevengeTarget(true);
    revengeTarget = killer;
  }
  if (killer) FillKillerRecord(*killer);

  const Ref<Transform>& body = player->myTransform;
  player->statuses->EndStatusNow(StatusKind::Shielded);
  PlayDeathEffect(weaponId, body->position(), body->rotation());
  local->feed->AddFeedLineWithTable(killer ? killer->appearance->nickname : "", kind, player->appearance->nickname,
                                    weaponName);
}

void PlayerDeath::FillKillerRecord(PlayerController& killer) {
  const PlayerAppearance& look = *killer.appearance;
  KillerDetails& details = killerRecord;
  details.nickname = look.nickname;
  if (const Ref<MatchNetworkPlayer> record = killer.networkLink->record) {
    // The level is checked before it is used to look up a rank icon, so 0 or a level above
    // kMaxLevel looks up nothing.
    if (record->level > 0 && record->level <= PlayerExperience::kMaxLevel) {
      details.rankIcon = ItemTables::RankIcon(record->level);
      details.level = record->level;
    }
    if (record->clanLogo) details.clanLogo = record->clanLogo;
    details.clanName = record->clanName;
  }
  details.weaponTag = killer.heldItem->shownTag;
  details.skin = killer.skin->texture;
  details.hatTag = look.hatId;
  details.maskTag = look.maskId;
  details.armourTag = look.armourId;
  details.capeTag = look.capeId;
  details.capeTexture = look.capeTexture;
  details.bootsTag = look.bootsId;
  // The turret and the mech come at their owner's tier, as they do on the owner's own screen.
  const int tier = std::min(ExperienceController::TierOfLevel(std::max(details.level, 1)), TieredItemTags::TierCount());
  details.turretLevel = tier;
  details.mechLevel = tier;
  details.body = killer.myTransform;
  const PlayerVitals& vitals = *killer.vitals;
  // The synced life includes the armour, so the armour is taken off: a life of 130.5 with armour
  // 50 leaves 80.5, shown as 81. Rounding up keeps a sliver of health from showing as 0.
  details.healthLeft = Mathf::CeilToInt(std::max(vitals.syncedLife - vitals.syncedArmour, 0.f));
  details.armourLeft = Mathf::CeilToInt(vitals.syncedArmour);
  details.petTag = look.petId;
  details.supportGadgetTag = look.supportGadgetTag;
  details.throwingGadgetTag = look.throwingGadgetTag;
  details.toolGadgetTag = look.toolGadgetTag;
}

void PlayerDeath::DeathEffectRpc(Vector3 position, Quaternion rotation) {
  if (player->IsCalledByOwner()) PlayDeathEffect(kPlainWeaponId, position, rotation);
}

void PlayerDeath::PlayDeathEffect(int variant, Vector3 position, Quaternion rotation) {
  // The exchange comes first and so marks the burst as shown in every mode. A second report in the
  // same life then does nothing, except with the score penalty on, where each one plays.
  if (!std::exchange(deathEffectShown, true) || player->sessionScorePenaltyMode) {
    // At 14 messages the burst is still drawn and at 15 it is skipped, but the sound below plays
    // in both cases.
    const bool hasTime = RoomNetwork::dispatchedMessageCount() <= kMostMessagesForEffects;
    if (const auto effect = hasTime && HitEffectPool::instance ? HitEffectPool::instance->NextFree() : nullptr) {
      effect->Show(DeviceClass::IsLowEndDevice ? kPlainWeaponId : variant, false, player->skin->texture, position,
                   rotation);
    }
    player->PlaySound(deathSound);
  }
  // This stands outside the once-a-life test. Reading the pending assist also clears it, so a
  // second report of the death does not announce it again.
  if (!player->isMine && std::exchange(player->damageIntake->assistPending, false)) AnnounceLocally(ScoreEvent::Assist);
}

}  // namespace quenzo
