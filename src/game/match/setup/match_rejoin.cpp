// MatchSceneInitializer: lost connections, and moving on to another room.

#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/definitions/rules/comeback_rules.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/loading/loading_panel.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/items/loading/scene_loading_popup.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_spawner.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/experience_view.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/cameras/scene_camera.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/busy_overlay.h"
#include "game/storage/records/saved_lists.h"

namespace quenzo {
namespace {

using Rooms = RoomRequests;

// Spaces out both the attempts to reach the service and the requests for the old room.
constexpr float kRetrySeconds = 3;
constexpr float kTimeoutSeconds = 60;
constexpr float kRespawnSeconds = 3;
constexpr float kLeaveSeconds = 0.1f;
// The first five steps each ask for the old room by name; the sixth starts the countdown to
// another room.
constexpr int kAttemptsByName = 5;
constexpr int kSmallestRoom = 2;
constexpr int kDuelRunning = 1;

bool IsWindowOpen() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
  return ArmouryVisibility::IsLobbyShown() || (shop && shop->IsWindowOpen()) || (profile && profile->get_IsOpen());
}

bool IsResultShown() {
  return MatchTableScreen::instance && MatchTableScreen::instance->resultHasRewards;
}

// Nothing is pulled from under a player who is shopping or reading a reward.
bool IsPlayerOccupied() {
  const Ref<ExperienceController> levels = ExperienceController::Instance;
  return IsWindowOpen() || IsResultShown() || (levels && levels->view && levels->view->IsAnyWindowOpen());
}

void ShowBusy() {
  BusyOverlay::Show(true);
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  if (MatchTableScreen::instance) MatchTableScreen::instance->HidePanel();
}

Ref<MatchNetworkPlayer> LocalNetworkPlayer() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
}

int MapIdOf(const std::string& name) {
  const Ref<MapEntry> map = MapCatalogue::Instance->FindByName(name);
  return map ? map->id : Rooms::kAnyMap;
}

int LargestRoomSize() {
  return ModeFlags::Current().isCoop || ModeFlags::Current().isDuel
             ? Rooms::DefaultRoomSize(MatchModeState::get_CurrentMode())
             : ModeRules::Get().roomPlayers;
}

// The other modes have state in the scene that only a fresh load sets right.
bool CanRejoinInPlace(int mode) {
  return mode == GameMode::kFreeForAll || mode == GameMode::kLastStanding || mode == GameMode::kDuel;
}

}  // namespace

// The first call wins: leaving is swapped to true, so a later one returns before the menu is
// opened again. gaveUp then silences a ConnectToRealtimeService or JoinLastRoom that is still
// scheduled. Without a setup object there is nothing to mark and the menu opens at once.
void MatchSceneInitializer::ReturnToMenuFromMatch() {
  if (CurrentSetupObject) {
    if (std::exchange(CurrentSetupObject->leaving, true)) return;
    CurrentSetupObject->gaveUp = true;
  }
  Log::Info("Returning to the menu");
  MatchModeState::ReturnToMenu();
}

void MatchSceneInitializer::LeaveScene() {
  // Cleared before the menu is opened, so an OnLeftRoom on the way out takes its branch for a
  // player who is leaving for good.
  MatchTravel::MatchKind = RejoinIntent::None;
  ReturnToMenuFromMatch();
}

// A false result means that another path has already begun, to the menu or to a new room, so
// OnJoinedRoom stops there. Having no room counts as passing. The size must lie between
// kSmallestRoom and LargestRoomSize(), both included.
bool MatchSceneInitializer::CheckRoom() {
  const Ref<Room> room = RoomNetwork::room();
  if (!room || !MatchType::Current().IsMultiplayer) return true;
  if (room->maxPlayers() < kSmallestRoom || room->maxPlayers() > LargestRoomSize()) {
    ReturnToMenuFromMatch();
    return false;
  }
  if (!ModeFlags::Current().isDuel || room->customProperties().Get(Rooms::DuelStateKey, 0) != kDuelRunning) return true;

  // A duel under way takes nobody back: look for another room on this map.
  MatchTravel::MatchKind = RejoinIntent::SameRoom;
  rejoinPending = true;
  // JoinOrCreate would answer the lobby event that follows by asking for this same duel again; the
  // flag makes it ignore one such event.
  skipNextLobbyJoin = true;
  RoomNetwork::LeaveRoom();
  // Starts past the limit: RejoinStep raises 6 to 7, which is over 5, and goes to the countdown
  // without asking for the old room.
  rejoinAttempts = kAttemptsByName + 1;
  RejoinStep();
  return false;
}

void MatchSceneInitializer::OnConnectionFail(DisconnectCause cause) {
  if (leaving || !MatchType::Current().IsMultiplayer || !MatchType::Current().IsInternetMatch) return;
  Log::Info("The connection is lost ({})", static_cast<int>(cause));
  CurrencyShop::staticsReady = true;
  LocalPlayerFlags::Current().watchingKiller = false;
  SavedLists::SaveIfChanged();
  if (MatchTravel::MatchKind == RejoinIntent::ChosenMap) {
    if (loadingScreen) Destroy(loadingScreen->gameObject());
    MatchTravel::MatchKind = RejoinIntent::SameRoom;
  }
  if (MatchTravel::MatchKind == RejoinIntent::None) {
    ReturnToMenuFromMatch();
    return;
  }
  // One loss is reported twice: with its cause, and as a disconnection.
  if (IsInvoking(&MatchSceneInitializer::ConnectToRealtimeService)) return;

  if (const Ref<MatchNetworkPlayer> player = LocalNetworkPlayer()) player->ApplyLeagueChangeOnLeave();
  rejoinAttempts = 0;
  // Not above zero means that no countdown runs, so UpdateRejoin shows the reconnecting message
  // instead.
  rejoinCountdown = -1;
  gaveUp = false;
  skipNextLobbyJoin = false;
  PlayerPrefs::SetString(Rooms::RolePrefKey, Rooms::kClientRole);
  ClearLostMatch();
  rejoinPending = true;
  // A step left over from an earlier attempt would ask for a room or spawn a player while the
  // connection is down.
  CancelInvoke(&MatchSceneInitializer::RejoinStep);
  CancelInvoke(&MatchSceneInitializer::SpawnRejoinedPlayer);
  Invoke(&MatchSceneInitializer::ConnectToRealtimeService, kRetrySeconds);
  Invoke(&MatchSceneInitializer::RejoinTimeout, kTimeoutSeconds);
  if (!IsPlayerOccupied()) ShowBusy();
}

void MatchSceneInitializer::ClearLostMatch() {
  if (multiplayerPanel) multiplayerPanel->SetActive(true);
  if (NetworkSpawner::instance) NetworkSpawner::instance->RemoveAllItems();
  // The loop walks a copy, so creatureObjects may change while its creatures are being destroyed.
  for (const Ref<GameObject>& creature : std::vector(creatureObjects)) {
    if (creature) Destroy(creature);
  }
}

// While the player is busy, this puts itself off by kRetrySeconds. That also keeps it scheduled,
// so OnConnectionFail goes on ignoring repeated reports of the same loss.
void MatchSceneInitializer::ConnectToRealtimeService() {
  if (gaveUp) return;
  if (IsPlayerOccupied() || (ExperienceController::Instance && ExperienceController::Instance->isBusy)) {
    Invoke(&MatchSceneInitializer::ConnectToRealtimeService, kRetrySeconds);
    return;
  }
  Log::Info("Reconnecting");
  ShowBusy();
  RoomNetwork::autoJoinLobby = false;
  Rooms::Connect();
}

void MatchSceneInitializer::OnFailedToConnectToService(DisconnectCause cause) {
  Log::Info("Could not reconnect ({})", static_cast<int>(cause));
  if (!gaveUp) Invoke(&MatchSceneInitializer::ConnectToRealtimeService, kRetrySeconds);
}

// An occupied player gets another full minute each time, until a timeout finds the screen free.
void MatchSceneInitializer::RejoinTimeout() {
  if (IsPlayerOccupied()) {
    Invoke(&MatchSceneInitializer::RejoinTimeout, kTimeoutSeconds);
  } else {
    ReturnToMenuFromMatch();
  }
}

void MatchSceneInitializer::OnJoinedLobby() {
  JoinOrCreate();
}

void MatchSceneInitializer::JoinOrCreate() {
  // Either event may follow leaving a room, depending on how the connection was made.
  if (std::exchange(skipNextLobbyJoin, false) || leaving) return;
  CancelInvoke(&MatchSceneInitializer::RejoinTimeout);
  switch (MatchTravel::MatchKind) {
    case RejoinIntent::NextLastStanding:
    case RejoinIntent::NextDuel:
      // The old room is no longer wanted: with gaveUp set, a JoinLastRoom that is still scheduled
      // does nothing.
      gaveUp = true;
      PlayerPrefs::SetInt(Rooms::kJoinCounterPrefKey, 0);
      BusyOverlay::Show(true);
      RequestRandomRoom();
      break;
    case RejoinIntent::ChosenMap:
      JoinRoomByMap();
      break;
    case RejoinIntent::SameRoom:
      JoinLastRoom();
      break;
    case RejoinIntent::None:
      break;
  }
}

void MatchSceneInitializer::JoinLastRoom() {
  if (!gaveUp) RoomNetwork::JoinRoom(PlayerPrefs::GetString(Rooms::kLastRoomPrefKey));
}

void MatchSceneInitializer::OnJoinRoomFailed(Refusal) {
  rejoinPending = true;
  RejoinStep();
}

// The old room is asked for a few times, since it may still count this player; then any room on the map will do.
void MatchSceneInitializer::RejoinStep() {
  if (ExperienceController::Instance && ExperienceController::GetTierFromLiveLevel() != Rooms::connectTier) {
    // Stored before the disconnect, so the next pass compares against the new tier. This pass
    // returns without using up an attempt.
    Rooms::connectTier = ExperienceController::GetTierFromLiveLevel();
    Rooms::Disconnect();
    return;
  }
  if (++rejoinAttempts <= kAttemptsByName) {
    Invoke(&MatchSceneInitializer::JoinLastRoom, kRetrySeconds);
  } else {
    rejoinCountdown = RejoinCountdownSeconds();
  }
}

float MatchSceneInitializer::RejoinCountdownSeconds() {
  return ComebackRules::Get().rejoinCountdownSeconds;
}

void MatchSceneInitializer::JoinRoomByMap() {
  Rooms::LoadItemsForMap(mapName);
  BusyOverlay::Show(true);
  RequestRandomRoom();
}

void MatchSceneInitializer::RequestRandomRoom() {
  Rooms::JoinRandomRoom(MapIdOf(mapName), MatchModeState::get_CurrentMode(), joinAttempts, preferSameVariant);
}

void MatchSceneInitializer::OnRandomJoinFailed() {
  if (Advance()) {
    RequestRandomRoom();
    return;
  }
  const int mapId = MapIdOf(mapName);
  Rooms::LoadItemsForMap(mapName);
  // With an unknown map name the first argument stays kAnyMap, while the second still gets a map
  // id, from PickRandomMapId.
  Rooms::CreateQuickRoom(mapId, mapId != Rooms::kAnyMap ? mapId : Rooms::PickRandomMapId());
}

void MatchSceneInitializer::OnJoinedRoom() {
  if (!MatchType::Current().IsMultiplayer) return;
  // Tested before CheckRoom, which may set rejoinPending itself. A return to a match is not logged
  // as a new start.
  if (!rejoinPending) AnalyticsEvents::LogMatchStart();
  if (!CheckRoom()) return;
  const Ref<MapEntry> map = Rooms::MapOfCurrentRoom();
  if (!map) {
    ReturnToMenuFromMatch();
    return;
  }
  PlayerPrefs::SetString(Rooms::kLastRoomPrefKey, RoomNetwork::room()->name());
  mapName = MapCatalogue::GetEntryName(map);
  Rooms::LoadItemsForMap(mapName);

  const bool sameMap = map->id == MatchScores::Current().get_ModeIndex();
  if (rejoinPending && sameMap && CanRejoinInPlace(MatchModeState::get_CurrentMode())) {
    // rejoinPending is cleared below while this waits, so the waiting overlay can go before the
    // player is back. The busy overlay is taken down by SpawnRejoinedPlayer.
    Invoke(&MatchSceneInitializer::SpawnRejoinedPlayer, kRespawnSeconds);
  } else {
    ReloadMap();
  }
  rejoinPending = false;
  reconnectMessageShown = false;
  waitingMessageShown = false;
  HideMessage();
}

void MatchSceneInitializer::SpawnRejoinedPlayer() {
  if (!LocalPlayerFlags::Current().localWaiting && !LocalPlayerFlags::Current().localMatchOver)
    MatchNetworkPlayer::restoreMatchState = true;
  // restoreMatchState has to be set before this call, so that it is in place when the new player
  // object comes up.
  SpawnNetworkPlayer();
  BusyOverlay::Show(false);
}

void MatchSceneInitializer::ReloadMap() {
  PlayerSnapshot::storedHealth = 0;
  MatchNetworkPlayer::restoreMatchState = false;
  // Messages are held back while the next scene loads; Start of its initializer lets them run
  // again.
  RoomNetwork::set_isMessageQueueRunning(false);
  SceneLoadingPopup::sharedPicture = LoadingPanel::DefaultPicture(mapName);
  MapLoadingScreen::Open(mapName, SceneLoadingPopup::sharedPicture);
  if (OnlineFriends::Instance) OnlineFriends::Instance->ForceRefresh(false);
}

// None shows a loading screen and goes to the menu after kLeaveSeconds, and ChosenMap shows the
// next map's loading screen. The other intents need nothing more here, since their search for a
// room goes on through the lobby events and RejoinStep.
void MatchSceneInitializer::OnLeftRoom() {
  if (!MatchType::Current().IsMultiplayer) return;
  SceneCamera::current = nullptr;
  if (MatchTravel::MatchKind == RejoinIntent::None) {
    disconnectedShown = true;
    Invoke(&MatchSceneInitializer::LeaveScene, kLeaveSeconds);
    ShowLoadingScreen("");
    MarkLocalPlayerOut();
    if (const Ref<MatchNetworkPlayer> player = LocalNetworkPlayer()) player->ApplyLeagueChangeOnLeave();
  } else if (MatchTravel::MatchKind == RejoinIntent::ChosenMap) {
    if (!IsWindowOpen()) BusyOverlay::Show(true);
    if (!mapName.empty()) ShowLoadingScreen(mapName);
  }
}

void MatchSceneInitializer::MarkLocalPlayerOut() {
  const Ref<MatchNetworkPlayer> player = LocalNetworkPlayer();
  if (!player) return;
  player->SetMatchOver(true);
  player->SetWaiting(true);
}

void MatchSceneInitializer::ShowLoadingScreen(const std::string& sceneName) {
  loadingScreen = LoadingPanel::Create(sceneName);
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
}

// An open window or a shown result hides the waiting overlay and also stops the countdown, because
// UpdateRejoin is then not called. disconnectedShown keeps the overlay up regardless.
void MatchSceneInitializer::Update() {
  const bool waiting = rejoinPending && !IsWindowOpen() && !IsResultShown();
  waitingOverlay->SetActive(waiting || disconnectedShown);
  if (waiting) UpdateRejoin();
}

void MatchSceneInitializer::UpdateRejoin() {
  if (rejoinCountdown > 0) {
    CountDownToRejoin();
  } else if (!std::exchange(waitingMessageShown, true)) {
    ShowWaitingMessage();
  }
}

void MatchSceneInitializer::CountDownToRejoin() {
  if (!std::exchange(reconnectMessageShown, true)) {
    HideMessage();
    ShowMessage(Localizer::Get("connect.findingAnotherRoom"));
  }
  rejoinCountdown -= Time::deltaTime();
  if (rejoinCountdown > 0) return;
  if (MapIdOf(mapName) == Rooms::kAnyMap) {
    ReturnToMenuFromMatch();
    return;
  }
  // From here on the search counts as a fresh join: OnJoinedRoom will log a match start and load
  // the map again, even when it is the same one.
  rejoinPending = false;
  JoinRoomByMap();
}

void MatchSceneInitializer::ShowWaitingMessage() {
  ShowMessage(Localizer::Get("connect.reconnecting"));
  backToMenuButton->SetActive(true);
  // The handle is kept so that HideMessage can take the back button's action away together with
  // the message.
  backButtonHandle = BackButtonStack::get_Instance()->Register(this, &MatchSceneInitializer::LeaveScene, "Reconnect");
}

void MatchSceneInitializer::ShowMessage(const std::string& text) {
  messageLabel->gameObject()->SetActive(true);
  messageLabel->set_text(text);
}

void MatchSceneInitializer::HideMessage() {
  messageLabel->gameObject()->SetActive(false);
  backToMenuButton->SetActive(false);
  backButtonHandle.Dispose();
}

}  // namespace quenzo
