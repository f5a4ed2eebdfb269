/*
 * Keeps the chosen mode and the category derived from it, marks the shared flags for the coming
 * match, and leads the player back out of one. A mode change goes through set_CurrentMode, so that
 * the category follows; MarkOnlineMatch leaves the mode itself alone, and a caller that needs both
 * sets both. The way out depends on the MatchTravel flags first and on the kind of match second.
 */
#include "game/match/matchmaking/match_mode_state.h"

#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/loading/loading_panel.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/social_data/friend_game_status.h"

namespace quenzo {

void MatchModeState::set_CurrentMode(int mode) {
  currentMode = mode;
  UpdateModeCategory();
}

void MatchModeState::UpdateModeCategory() {
  // A peaceful map outweighs the mode. The category is worked out at the moment of the call, so a
  // later change of OnPeacefulMap needs another call to show in it.
  if (MatchType::Current().OnPeacefulMap) {
    modeCategory = MapCategory::kPeaceful;
  } else if (currentMode == GameMode::kDuel) {
    modeCategory = MapCategory::kDuel;
  } else {
    // A playable mode's number serves directly as its category; any other number falls back to
    // free-for-all.
    modeCategory = GameMode::IsPlayable(currentMode) ? currentMode : MapCategory::kFreeForAll;
  }
}

bool MatchModeState::IsTeamMode() {
  // The current mode keeps its value outside a networked match, so the mode alone could answer
  // true offline.
  return MatchType::Current().IsMultiplayer && GameMode::IsTeamMode(currentMode);
}

bool MatchModeState::IsMultiplayer() {
  return MatchType::Current().IsMultiplayer;
}

bool MatchModeState::IsInternetMatch() {
  return MatchType::Current().IsInternetMatch;
}

bool MatchModeState::InOfflineArena() {
  return MatchType::Current().InOfflineArena;
}

bool MatchModeState::OnPeacefulMap() {
  return MatchType::Current().OnPeacefulMap;
}

void MatchModeState::MarkOnlineMatch(int mode) {
  MatchType::Current().IsMultiplayer = true;
  // A caller preparing a local-network game has to clear this afterwards, as
  // LocalNetworkGames::JoinLanGame does.
  MatchType::Current().IsInternetMatch = true;
  MatchType::Current().InOfflineArena = false;
  // Every flag is written, not just the matching one, so that none stays set from an earlier
  // match. Team fight leaves only isTeamFight true, and free-for-all leaves all six false.
  ModeFlags::Current().isCoop = mode == GameMode::kCoop;
  ModeFlags::Current().isTeamFight = mode == GameMode::kTeamFight;
  ModeFlags::Current().isLastStanding = mode == GameMode::kLastStanding;
  ModeFlags::Current().isCaptureTheFlag = mode == GameMode::kCaptureTheFlag;
  ModeFlags::Current().isCapturePoints = mode == GameMode::kCapturePoints;
  ModeFlags::Current().isDuel = mode == GameMode::kDuel;
}

void MatchModeState::ClearMatchMode() {
  ModeFlags::Current().ClearModeFlags();
}

void MatchModeState::LoadItemsForMap(const std::string& sceneName) {
  if (!ItemManager::sharedManager) return;
  const auto& itemSets = MapGroups::MapItemSets();
  ItemManager::sharedManager->LoadItemsNow(itemSets.contains(sceneName) ? itemSets.at(sceneName) : 0);
}

const OrderedMap<int, std::string>& MatchModeState::modeTitleTerms() {
  // Two of the keys are friend statuses and not game modes, so finding a number here does not
  // prove that it can be played.
  static const OrderedMap<int, std::string> terms = {
      {GameMode::kFreeForAll, "mode.freeForAll"},
      {GameMode::kCoop, "mode.coop"},
      {GameMode::kTeamFight, "mode.teamFight"},
      {GameMode::kLastStanding, "mode.lastStanding"},
      {GameMode::kCaptureTheFlag, "mode.captureTheFlag"},
      {GameMode::kCapturePoints, "mode.capturePoints"},
      {FriendGameStatus::kFriendsMode, "mode.inFriends"},
      {FriendGameStatus::kClanMode, "mode.inClan"},
      {GameMode::kDuel, "mode.duel"},
  };
  return terms;
}

std::string MatchModeState::GetBackgroundPictureName() {
  return LoadingPanel::kMenuPicture;
}

void MatchModeState::ReturnToMenu() {
  // Switched on first, so that Disconnect is not called with the queue paused.
  RoomNetwork::set_isMessageQueueRunning(true);
  RoomNetwork::Disconnect();
  // The main menu wins when both return flags are set.
  if (MatchTravel::returnToMainMenu) {
    ReturnToMainMenu();
  } else if (MatchTravel::returnToClans) {
    ReturnToSecondaryScene();
  } else {
    // A game on the local network leads back to the games on this network, as the menu's button opens them, and not
    // to the online modes and maps.
    if (!MatchType::Current().IsInternetMatch && !MatchType::Current().OnPeacefulMap) pendingLocalNetwork = true;
    MapLoadingScreen::Open(MatchType::Current().OnPeacefulMap ? ConnectSceneNames::kPeacefulConnect
                                                              : ConnectSceneNames::kConnect);
  }
}

// Has to test the same flags in the same order as ReturnToMenu, or the text would name another
// place than the one opened. A peaceful map on the local network gives "table.leave.rooms", as it
// leads to a connect scene without pendingLocalNetwork being set.
std::string MatchModeState::ReturnTerm() {
  if (MatchTravel::returnToMainMenu) return "table.leave";
  if (MatchTravel::returnToClans) return "table.leave.clans";
  if (!MatchType::Current().IsInternetMatch && !MatchType::Current().OnPeacefulMap) return "table.leave.local";
  return "table.leave.rooms";
}

void MatchModeState::ReturnToMainMenu() {
  if (OnlineFriends::Instance) OnlineFriends::Instance->ForceRefresh(false);
  MapLoadingScreen::Open(SceneNames::kMainMenu);
  // While this stays set, UpdateModeCategory chooses the peaceful category whatever the mode.
  MatchType::Current().OnPeacefulMap = false;
}

void MatchModeState::ReturnToSecondaryScene() {
  MapLoadingScreen::Open(SceneNames::kClans);
}

void MatchModeState::OpenConnectScene() {
  // Written before loading starts, so that the connect scene can already read it.
  PlayerPrefs::SetInt(PreferenceKeys::get_CameFromConnectPrefKey(), 1);
  SceneLoader::get_Instance()->LoadSceneAsync(ConnectSceneNames::kConnect);
}

}  // namespace quenzo
