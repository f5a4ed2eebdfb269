/*
 * The per-frame work of a player, spread over the three engine callbacks. Update moves timers,
 * statuses, team, flags and effects along, LateUpdate lines the hands up with the camera, and
 * FixedUpdate handles the projectile push and the jetpack. Copies of other players run only the
 * shared part; whatever reads input or this device's HUD and gadgets stands behind
 * IsLocalAuthority. The order inside Update matters, since later steps read the health, team and
 * round state left by earlier ones.
 */
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/match_timer.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/cloak.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/held_item.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/touch_button.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/storage/storage.h"

namespace quenzo {

using namespace player_support;

void PlayerController::Update() {
  totalPlayTime += Time::deltaTime();
  vitals->WatchForTampering();
  RunDown(aimRefreshCountdown);
  if (IsLocalAuthority()) {
    UpdateLocalStatus();
    UpdateGadgetsAndAuras();
    statuses->RunDownSlow();
    LocalPlayerFlags::Current().localPlayerZoomed = scope->IsZoomed();
  }
  // Stands ahead of the flag work below, which reads the player's team to tell his own flag from
  // the enemy's.
  RefreshTeam();
  nameTag->RefreshColour();
  statuses->ExpireTimedStatuses();
  UpdateSpawnProtection();
  if (IsLocalOnline()) {
    flagCarrier->UpdateFlags();
    if (sessionLastStanding) CountSoloPlay();
    StoreSnapshot();
  }
  if (!isMultiplayer) singlePlayerTime += Time::deltaTime();
  weaponFiring->UpdateMuzzleFlash();
  jetpack->KeepWingsBeating();
  // From here on only the player whom this device controls is served: reloading, item timers,
  // feed, status damage and firing.
  if (!IsLocalAuthority()) return;

  reload->RequestIfEmpty();
  // Item timers stand still while a last-standing round is not running; in other modes
  // IsRoundRunning is true throughout.
  if (IsRoundRunning() && ItemEffectTimers::instance) ItemEffectTimers::instance->Tick(this, Time::deltaTime());
  feed->RunDownFeedLines();
  damageDealer->TickStatusEffects();
  weaponFiring->FollowFireControl();
}

// The hands follow the view once every script has had its turn at it.
void PlayerController::LateUpdate() {
  if (!IsLocalAuthority()) return;
  // Multiplying on the right tilts the hands about the camera's own sideways axis, wherever it
  // looks. With zero lowered degrees they match the view exactly.
  itemHolder->set_rotation(playerCamera->transform()->rotation() *
                           Quaternion::Euler(weaponChange->get_LoweredDegrees(), 0, 0));
}

void PlayerController::FixedUpdate() {
  // Comes before the authority check, so it is done for the copies of other players as well.
  weaponFiring->PushLaunchedProjectile();
  if (!IsLocalAuthority()) return;

  if (LobbyHub::Instance) LobbyHub::Instance->applyToPlayer = !onTryOutRange;
  // The jetpack thrusts for as long as the jump control is held.
  const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  const Ref<TouchButton>& aimButton = TouchControlRoot::blockSource;
  // Either control will do, and one that does not exist counts as not pressed. The result is
  // passed on even when false, so that the jetpack also learns of the release.
  const bool jumpHeld = (controls && controls->jumpRequested) || (aimButton && aimButton->pressureJumpRequested);
  jetpack->FollowJumpControl(jumpHeld);
}

bool PlayerController::IsRoundRunning() const {
  // Only last standing has a round to wait for. There a missing timer means that the round is not
  // running.
  return !sessionLastStanding || (lastStandingTimer && lastStandingTimer->matchRunning);
}

void PlayerController::UpdateGadgetsAndAuras() {
  RecordPositionHistory();
  for (const auto& [slot, gadget] : GadgetSlots::get_Active())
    gadget->Update(Time::deltaTime());

  damageDealer->FindAllyAura();
}

void PlayerController::UpdateSpawnProtection() {
  // Called before the cloak is looked at, so the protection time runs down under a cloak too.
  const bool isProtected = damageIntake->RunDownSpawnProtection();
  // While cloaked, the highlight is left untouched.
  if (cloak->active) return;
  if (!isProtected) return skin->SetHighlight(1);

  // Pulses between 0.5 and 0.9 once a second.
  skin->highlightPhase += Time::deltaTime();
  // At phase 0 this gives 0.5, at 0.25 it is 0.5 + 0.4 * 0.5 = 0.7, at 0.5 the peak of 0.9, and at
  // 1 it is back at 0.5.
  skin->SetHighlight(0.5f + 0.4f * Mathf::PingPong(2 * skin->highlightPhase, 1));
}

// Whoever is left alone in a running last-standing round has won it.
void PlayerController::CountSoloPlay() {
  // Added up before any check, so time spent before the round runs counts towards the required
  // play time.
  lastStandingPlayTime += Time::deltaTime();
  if (soloPlayCounted || !ModeRules::Get().IsLastStandingSoloWin(lastStandingPlayTime) || !IsRoundRunning()) return;
  // With the result panel up the match is already decided, and the win is not counted.
  if (MatchSceneInitializer::players.size() != 1 || (hud && IsShown(hud->resultPanel))) return;

  // Set before the counters are raised, so the frames that follow cannot count the same win again.
  soloPlayCounted = true;
  for (const char* key : {ProgressKeys::LastStandingWinsKey, kTotalWinsKey})
    Storage::SetInt(key, Storage::GetInt(key) + 1);
  if (OnlineReports::Instance) OnlineReports::Instance->IncrementCounterEntry();
  networkLink->record->DeclareWinner();
}

void PlayerController::UpdateLocalStatus() {
  vitals->SendRise();
  // Death is looked for first, so that a step of regeneration cannot undo a fatal hit.
  if (vitals->health <= 0 && !isDead) death->RunDeathSequence();
  vitals->Regenerate();
  damageIntake->RunDownHitMarkers();
}

// Overwrites the static snapshot each frame while the player is online. Update calls it after
// UpdateLocalStatus, so the stored health already includes this frame's regeneration.
void PlayerController::StoreSnapshot() {
  PlayerSnapshot::localPlayerPosition = myTransform->position();
  PlayerSnapshot::localPlayerRotation = myTransform->rotation();
  PlayerSnapshot::storedHealth = vitals->health;
  PlayerSnapshot::set_PlayerSnapshotValue(vitals->armour.get_Total());
}

}  // namespace quenzo
