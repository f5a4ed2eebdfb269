/*
 * Ties a player to his network record and keeps team and balance factors in step across devices.
 * The owner announces a view id, each device finds the object with that id, and SetNetworkPlayer
 * takes over its team and skin and resets health. On the owner this also chooses the attack and
 * defence factors and sends them on. SyncToLatecomer repeats the current state to one newcomer,
 * and the short methods at the end pass on a sound and an indicator.
 */
#include "engine/net/network_view.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/cloak.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player_parts/timed_hide_object.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"

namespace quenzo {

namespace {

constexpr float kLeastFactor = 0.01f;
constexpr float kGreatestFactor = 10;
}  // namespace

void PlayerController::SetNetworkPlayer(Ref<GameObject> playerObject) {
  const Ref<MatchNetworkPlayer> record = playerObject ? playerObject->GetComponent<MatchNetworkPlayer>() : nullptr;
  // Without a record nothing is touched, so an earlier binding stays whole.
  if (!record) return;
  networkPlayerObject = playerObject;
  networkPlayer = record;
  record->playerController = this;
  SetHealth(get_MaxHealth());
  // Must come before the team lists below, which read the team set here.
  set_Team(record->team);

  const Ref<PlayerController> self = this;
  if (team == 1 || team == 2) {
    // The player leaves the other side's list before joining his own, and is added only if absent,
    // so binding again makes no duplicate. Team 1 is erased from teamTwoPlayers and appended to
    // teamOnePlayers; team 0 leaves both lists alone.
    std::erase(team == 1 ? MatchSceneInitializer::teamTwoPlayers : MatchSceneInitializer::teamOnePlayers, self);
    auto& side = team == 1 ? MatchSceneInitializer::teamOnePlayers : MatchSceneInitializer::teamTwoPlayers;
    if (std::ranges::find(side, self) == side.end()) side.push_back(self);
  }
  skin->texture = record->skinTexture;
  skin->Wear(skin->texture);
  // Copies don't choose factors; they receive the owner's.
  if (isMine) ChooseBalanceFactors();
}

void PlayerController::LinkNetworkPlayerLater(std::string viewIdText) {
  externalHandle = std::move(viewIdText);
  // Buffered, so players who join later get the link too. The id is read when the delay ends, so
  // after two quick calls both send the newer one.
  Invoke([this] { photonView->RPC(&PlayerController::OnLinkNetworkPlayer, RpcTarget::AllBuffered, externalHandle); },
         0.1f);
}

void PlayerController::OnLinkNetworkPlayer(std::string viewIdText) {
  if (!IsCalledByOwner()) return;
  externalHandle = std::move(viewIdText);
  // Ids are compared as text. If no tagged object matches, the id is kept but nothing is bound.
  for (const Ref<GameObject>& candidate : GameObject::FindGameObjectsWithTag(MatchNetworkPlayer::kTag)) {
    if (std::to_string(candidate->GetComponent<NetworkView>()->viewID()) == externalHandle) SetNetworkPlayer(candidate);
  }
}

// The name's colour depends on the team, so changes go through here and not straight to the field.
void PlayerController::set_Team(int value) {
  team = value;
  nameTag->RefreshColour();
}

// Fills in a team that is still 0 once the record knows it; a team already set is not overwritten.
void PlayerController::RefreshTeam() {
  if ((sessionTeamMode || GlobalDefinitions::isCaptureTheFlag) && team == 0 && networkPlayer)
    set_Team(networkPlayer->team);
}

void PlayerController::ChooseBalanceFactors() {
  // The balancer takes over completely, and the rating below is then not read.
  if (ExperimentCohort::UseBalancer) return PerformanceBalancer::get_Instance()->Apply();
  const MatchRating& rating = MatchRating::get_Instance();
  if (rating.boostActive) {
    SetSyncedPair(rating.damageFactor, rating.defenceFactor);
  } else {
    // Sent through the same path as a boost, so factors left from an earlier one are reset on the
    // other devices too.
    SetSyncedPair(1, 1);
  }
}

void PlayerController::SetSyncedPair(float attack, float defence) {
  // Has to be worked out before the store overwrites the old pair. The call below then sends the
  // stored, clamped values: asking for 20 and 0.001 sends 10 and 0.01.
  const bool changed = attack != attackFactor || defence != defenceFactor;
  StoreBalanceFactors(attack, defence);
  if (changed && isMultiplayer && usesPhoton) {
    photonView->RPC(&PlayerController::ApplyBalanceFactors, RpcTarget::Others, attackFactor, defenceFactor);
  }
}

void PlayerController::ApplyBalanceFactors(float attack, float defence) {
  // The pair is clamped again on arrival, so a copy keeps within the same range whatever it was
  // sent.
  if (!isMine && IsCalledByOwner()) StoreBalanceFactors(attack, defence);
}

void PlayerController::StoreBalanceFactors(float attack, float defence) {
  attackFactor = std::clamp(attack, kLeastFactor, kGreatestFactor);
  defenceFactor = std::clamp(defence, kLeastFactor, kGreatestFactor);
  Log::Info("Balance of {}: attack {}, defence {}", isMine ? "the local player" : appearance->nickname, attackFactor,
            defenceFactor);
}

void PlayerController::SyncToLatecomer(NetworkPlayer newcomer) {
  // Only the owner answers, so the newcomer gets each player's state from one device.
  if (!IsLocalOnline()) return;
  photonView->RPC(&PlayerController::SetTeamScoresRpc, newcomer, tallies.roundScoreA, tallies.roundScoreB);
  cloak->ShowTo(newcomer);
  photonView->RPC(&PlayerController::SetWeaponModelRpc, newcomer, equippedModelName, equippedModelKey, equippedSkinId);
  SendVitals(true, newcomer);
  if (sceneIsPeaceful && GlobalDefinitions::localEffectVisualsOn) jetpack->ShowWornTo(newcomer);
  effects->Resend();
  if (mounts->riding) photonView->RPC(&PlayerMounts::EnterRide, newcomer);
  photonView->RPC(&PlayerController::SetZoomed, newcomer, isZoomed);
  // A pair of 1 and 1 is neutral and isn't sent.
  if (usesPhoton && (attackFactor != 1 || defenceFactor != 1)) {
    photonView->RPC(&PlayerController::ApplyBalanceFactors, newcomer, attackFactor, defenceFactor);
  }
}

void PlayerController::PlayCueEverywhere() {
  photonView->RPC(&PlayerController::PlayCue, RpcTarget::All);
}

void PlayerController::PlayCue() {
  if (IsCalledByOwner()) PlaySound(overlayClip);
}

void PlayerController::SendIntRpc(int value) {
  if (isMultiplayer) photonView->RPC(&PlayerController::ShowIndicator, RpcTarget::Others, value);
}

void PlayerController::ShowIndicator(int index) {
  // The index comes over the network, so it is checked at both ends; ssize is signed, which keeps
  // the comparison with int signed.
  if (IsCalledByOwner() && index >= 0 && index < std::ssize(indicators)) indicators[index]->Show();
}

}  // namespace quenzo
