/*
 * Takes a player out of the match when his object is destroyed. The first steps of OnDestroy run
 * for copies too: ending the fire, leaving the shared lists and saving use counts. The rest is for
 * the local player, whose throwables, tallies and statistics are saved and whose interface is
 * taken down. Most of it undoes what the set-up did, under matching conditions, so a change on one
 * side usually needs one on the other.
 */
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/progress_keys.h"
#include "game/match/hud/chat_window.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/capture_point.h"
#include "game/match/movement/follow_target.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/screen_flash.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/pause/pause_toggle.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/storage/storage.h"

namespace quenzo {

using namespace player_support;

void PlayerController::OnDestroy() {
  // Copies need this as well: they are the ones that carry flames, and ending the status hands
  // those back to the shared pool.
  statuses->EndStatusNow(StatusKind::Burning);
  LeaveMatchLists();
  heldItem->SaveUseCounts();
  if (!IsLocalAuthority()) return;

  // Raised before the pet, the carried weapon and the HUD go, so listeners still find them.
  LocalPlayerDestroyed.Raise(totalPlayTime);
  if (isMine && viaRoomService && ExperimentCohort::UseBalancer)
    PerformanceBalancer::get_Instance()->OnPlayerDestroyed();
  if (const Ref<PetBehaviour> pet = petKeeper->get_Pet()) pet->Despawn();
  petKeeper->SetPet(nullptr);
  thrower->SaveStored();
  SaveWeaponTallies();
  if (LocalPlayerFlags::Current().holdsTemporaryWeapon) carrier->DestroyCarried();
  TearDownLocalInterface();
  // Offline the local player has authority but isMine is false, so these steps are left to online
  // matches.
  if (isMine) {
    ProfileWindow::SaveStats();
    RoomNetwork::RemoveCallbackTarget(gameObject());
    SaveBestCoopScore();
  }
}

void PlayerController::LeaveMatchLists() {
  const Ref<PlayerController> self = this;
  // Erasing a value that is not in a list does nothing, so both team lists can be tried without
  // asking which team he was on.
  std::erase(MatchSceneInitializer::players, self);
  std::erase(MatchSceneInitializer::teamOnePlayers, self);
  std::erase(MatchSceneInitializer::teamTwoPlayers, self);
  // The object list is keyed by the transform's object, and the transform may already be gone.
  if (myTransform) std::erase(MatchSceneInitializer::playerObjects, myTransform->gameObject());
  if (!ModeFlags::Current().isCapturePoints) return;
  for (const Ref<CapturePoint>& point : CapturePoint::standing) {
    if (point) std::erase(point->players, self);
  }
}

// Events forget a destroyed subscriber by themselves.
void PlayerController::TearDownLocalInterface() {
  // In the last-standing mode, or while spectating, the match is still being watched after the
  // player is gone, so the HUD is kept and merely hidden.
  if (hud && (sessionLastStanding || DormantSwitches::isSpectating)) {
    hud->HideForSpectating();
  } else if (hud) {
    // `hud` may sit below the top of its object tree; destroying the root takes the whole of it.
    Destroy(hud->transform()->root()->gameObject());
  }
  screenFlash->RemoveOverlay();
  if (ChatWindow::instance) ChatWindow::instance->Close(true);
  if (isMine && FollowTarget::instance) FollowTarget::instance->SetTarget(nullptr);
  menus->TearDown();
  if (!onTryOutRange) UnbindLobby();
}

void PlayerController::UnbindLobby() {
  // The hub can outlive the player. These slots are plain callbacks and not events, so they have
  // to be emptied by hand, or a later purchase could call into a destroyed player.
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  if (!hub) return;
  hub->returnAction = nullptr;
  hub->onItemPurchased = nullptr;
  hub->onWeaponEquipped = nullptr;
  hub->onSkinEquipped = nullptr;
  hub->onWornItemChanged = nullptr;
  hub->onWornItemRemoved = nullptr;
}

// At the end of a match the network player keeps the score aside while the next one begins; when the player leaves,
// the network player may have gone first, as both go with the scene, and the session holds the same score.
void PlayerController::SaveBestCoopScore() {
  if (!sessionScorePenaltyMode) return;
  const std::string key = ProgressKeys::get_BestCoopScoreKey();
  int score = MatchScores::Current().get_MatchScore();
  // The record's score wins when there is a record; the session's score set above is the fallback.
  if (networkLink->record) score = networkLink->record->EffectiveScore();
  // Only a better score is written: with 500 stored, 500 changes nothing and 501 replaces it.
  if (score > Storage::GetInt(key)) Storage::SetInt(key, score);
}

}  // namespace quenzo
