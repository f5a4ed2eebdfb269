// Connecting to the room service, quick play, the room list and the creation of rooms.
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/text/word_filter.h"
#include "game/items/loading/loading_panel.h"
#include "game/localization/localizer.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/maps/map_card.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/room_row.h"
#include "game/match/network/match_time_stats.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/match_type.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// Runs the online side of the connect screen, from the first connection to the room the player
// ends up in. The button handlers store what the player wants in pendingAction and start
// connecting; the connection callbacks run that action once the client is ready, which opens the
// room list or starts a quick-play search. The service's refusals come back through further
// callbacks, which undo the loading and busy displays put up when the request was sent. Panels are
// plain objects switched on and off, so a path that leaves one has to show the next itself.
// selectedRoom, passwordText, joinMapId and chosenMapName carry the choice from one step to the
// next.
constexpr float kListRefreshDelay = 0.03f;
constexpr char kNoPasswordTerm[] = "connect.password";
constexpr char kPasswordKeptTerm[] = "connect.passwordKept";
constexpr float kReconnectAfterLossSeconds = 0.5f;
constexpr float kRetryConnectSeconds = 1;
constexpr char kRowPrefix[] = "Room";
constexpr char kGeneratedNameTerm[] = "connect.generatedRoom";
constexpr char kNoRoomsTerm[] = "connect.noRooms";
constexpr char kNoLocalGamesTerm[] = "connect.noLocalGames";
constexpr char kRoomsBackName[] = "ConnectScreen.connecting";
constexpr int kLastQuickAttempt = 2;
// How long the connecting window waits without a word from the room service before it says that the server cannot
// be reached, and starts the attempt afresh.
constexpr float kConnectingPatienceSeconds = 10;

}  // namespace

// Connecting.

void ConnectScreenController::ConnectToRoomService() {
  // Called for a first attempt and for each delayed retry, so it has to cope with any state: it
  // resumes a kept connection, leaves an attempt under way alone, or starts a new one.
  const ConnectionState state = RoomNetwork::connectionState();
  if (state == ConnectionState::Connected && pendingAction) {
    // A connection kept from an earlier screen or match raises no connected event again: what that event would do
    // is done now, once the client rests on the service or in its lobby.
    const ClientState detail = RoomNetwork::connectionStateDetailed();
    if (detail == ClientState::JoinedLobby) {
      Log::Info("Still in the lobby {}", RoomNetwork::lobby.name);
      return OnConnectedToMaster();
    }
    if (detail == ClientState::ConnectedToMaster) {
      Log::Info("Still connected to the room service");
      if (!RoomNetwork::autoJoinLobby) return OnConnectedToMaster();
      // When the join request is accepted, the action waits for OnJoinedLobby. When it is not,
      // control falls to the check below and returns with pendingAction still set, so the patience
      // timer started by BeginOnline can begin again.
      if (RoomNetwork::JoinLobby()) return;
    }
  }
  if (state == ConnectionState::Connecting || state == ConnectionState::Connected) {
    Log::Info("Already connecting or connected to the room service");
    return;
  }
  Log::Info("Connecting to the room service");
  connectTier = ExperienceController::Instance ? ExperienceController::GetTierFromLiveLevel() : 1;
  Connect();
}

// Callers must set pendingAction and autoJoinLobby first, because ConnectToRoomService reads both
// straight away when a connection is already there.
void ConnectScreenController::BeginOnline() {
  backHandle =
      BackButtonStack::get_Instance()->Register(this, &ConnectScreenController::CancelConnecting, kRoomsBackName);
  ConnectToRoomService();
  connectingWindow->SetActive(true);
  // Clears a timer left from an earlier start, so that the new attempt gets its full 10 seconds
  // and only one such timer runs.
  CancelInvoke(&ConnectScreenController::OnConnectingTooLong);
  Invoke(&ConnectScreenController::OnConnectingTooLong, kConnectingPatienceSeconds);
}

// The window never waits without end: past its patience it says that the server cannot be reached and, if the
// attempt is still hanging, starts it again; the Cancel button leads back all the while.
void ConnectScreenController::OnConnectingTooLong() {
  // With the window closed or the action already run there is nothing to wait for, and returning
  // here also ends the chain, since the timer is only set again at the bottom.
  if (!connectingWindow->activeSelf() || !pendingAction) return;
  Log::Info("No answer from the room service in {} s", kConnectingPatienceSeconds);
  connectionFailedNotice->SetActive(true);
  if (RoomNetwork::connectionState() != ConnectionState::Disconnected) RoomNetwork::Disconnect();
  // The disconnect above can make OnDisconnected queue the same call after 0.5 s. That does no
  // harm: whichever call comes second returns early if it finds an attempt under way.
  Invoke(&ConnectScreenController::ConnectToRoomService, kRetryConnectSeconds);
  Invoke(&ConnectScreenController::OnConnectingTooLong, kConnectingPatienceSeconds);
}

// Also registered as the back button's action. While an action is still pending it is only
// dropped: if the connection then succeeds, RunPendingAction finds nothing to run and disconnects.
// With no action pending the connection is closed at once.
void ConnectScreenController::CancelConnecting() {
  CancelInvoke(&ConnectScreenController::OnConnectingTooLong);
  backHandle.Dispose();
  connectionFailedNotice->SetActive(false);
  connectingWindow->SetActive(false);
  if (!pendingAction) {
    Disconnect();
  } else {
    pendingAction = nullptr;
    pendingQuickPlay = false;
  }
}

// Browsing goes through the lobby: with autoJoinLobby set, a connection resting on the service
// joins the lobby first, and the panel opens from OnJoinedLobby.
void ConnectScreenController::OnBrowseRooms() {
  pendingAction = [this] { ShowJoinPanel(); };
  pendingQuickPlay = false;
  RoomNetwork::autoJoinLobby = true;
  BeginOnline();
}

void ConnectScreenController::OnQuickPlay() {
  // The mode is read when the action runs, not when the button is pressed.
  pendingAction = [this] { StartRandomJoin(kAnyMap, get_CurrentMode()); };
  pendingQuickPlay = true;
  RoomNetwork::autoJoinLobby = false;
  BeginOnline();
}

void ConnectScreenController::OnQuickPlayOnMap() {
  const int mapId = get_SelectedMapId();
  if (mapId == kAnyMap) return OnQuickPlay();
  // The map id is copied at the press, so a later change of selection does not alter the request.
  // The map is looked up and checked for use only once the connection stands.
  pendingAction = [this, mapId] {
    const Ref<MapEntry> map = FindMap(mapId);
    if (!map) return;
    if (!map->IsUsable()) return Disconnect();
    StartRandomJoin(mapId, get_CurrentMode());
  };
  pendingQuickPlay = false;
  RoomNetwork::autoJoinLobby = false;
  BeginOnline();
}

// Reached from the service's event, from OnJoinedLobby and straight from ConnectToRoomService when
// a connection was kept. wasConnected records that the service was reached once, which
// OnDisconnected requires before it sends the player back to the mode choice.
void ConnectScreenController::OnConnectedToMaster() {
  Log::Info("Connected to the room service");
  wasConnected = true;
  RoomNetwork::set_playerName(ProfileWindow::GetNickname());
  if (connectingWindow->activeSelf() && pendingQuickPlay) connectingWindow->SetActive(false);
  RunPendingAction();
}

void ConnectScreenController::OnJoinedLobby() {
  Log::Info("In the lobby {}", RoomNetwork::lobby.name);
  OnConnectedToMaster();
}

void ConnectScreenController::RunPendingAction() {
  // Arriving with nothing to do, for example after CancelConnecting, closes the connection instead
  // of leaving it idle.
  if (!pendingAction) return Disconnect();
  // The action is taken out and the member cleared before it runs. A moved-from std::function has
  // no specified content, hence the explicit nullptr; and if the connection drops while the action
  // is at work, OnDisconnected must not take it for one still waiting and reconnect.
  const std::function<void()> action = std::move(pendingAction);
  pendingAction = nullptr;
  pendingQuickPlay = false;
  backHandle.Dispose();
  connectingWindow->SetActive(false);
  action();
}

void ConnectScreenController::OnDisconnected() {
  Log::Info("Disconnected from the room service");
  // Takes the player back only if a connection had been reached and they were past the mode choice
  // or waiting behind the busy panel. Losing the connection in the room list, for instance, finds
  // the mode panel hidden and returns there; pendingAction was emptied before the list opened, so
  // no reconnect follows.
  if ((!modePanel->activeSelf() || busyPanel->activeSelf()) && wasConnected && MatchType::Current().IsInternetMatch) {
    ReturnToModeChoice();
  }
  if (pendingAction) Invoke(&ConnectScreenController::ConnectToRoomService, kReconnectAfterLossSeconds);
  if (connectingWindow->activeSelf()) connectionFailedNotice->SetActive(true);
}

// Can be entered from any later step, so it closes every panel that might be open rather than
// tracking which one was.
void ConnectScreenController::ReturnToModeChoice() {
  ShowModeChoice();
  createPanel->SetActive(false);
  StartCoroutine(&ConnectScreenController::MapGridLayoutRoutine, true, false);
  roomListPanel->SetActive(false);
  DestroyRoomRows();
  searchPanel->SetActive(false);
  passwordPanel->SetActive(false);
  joinPasswordPanel->SetActive(false);
  PlayerExperience::SetLevelBarVisibleIfPresent(true);
  ShowBusy(false);
  if (mapLoadingView) Destroy(mapLoadingView->gameObject());
  PlaceHeader();
  ShowNotice(connectionLostNotice);
  MarkOnlineMatchWithoutMode(true);
  SelectMode(get_CurrentMode());
}

void ConnectScreenController::OnFailedToConnectToService(DisconnectCause cause) {
  Log::Info("Could not reach the room service: {}", EnumName(cause));
  if (connectingWindow->activeSelf()) connectionFailedNotice->SetActive(true);
  Invoke(&ConnectScreenController::ConnectToRoomService, kRetryConnectSeconds);
}

void ConnectScreenController::OnConnectionFail(DisconnectCause cause) {
  Log::Info("The connection to the room service was lost: {}", EnumName(cause));
}

// The busy display and the loading routine start before the service has answered, so a refusal has
// to take both down again. The create panel is not touched, and the player can try another name.
void ConnectScreenController::OnCreateRoomFailed(Refusal refusal) {
  Log::Info("The room could not be created: {}", static_cast<int>(refusal));
  ShowNotice(nameTakenNotice);
  ShowBusy(false);
  if (mapLoadingView) Destroy(mapLoadingView->gameObject());
}

// Handles refusals for a room picked from the list. A wrong password closes the password panel and
// reopens the list, which OnRoomChosen had hidden; for other refusals only the notice changes.
void ConnectScreenController::OnJoinRoomFailed(Refusal refusal) {
  ShowBusy(false);
  if (mapLoadingView) Destroy(mapLoadingView->gameObject());
  if (refusal == Refusal::WrongPassword) {
    // The service checks the password: back to the list, as after a mistyped one, saying why.
    joinPasswordPanel->SetActive(false);
    PlayerExperience::SetLevelBarVisibleIfPresent(true);
    roomListPanel->SetActive(true);
    Invoke(&ConnectScreenController::RefreshRoomList, kListRefreshDelay);
    ShowNotice(wrongPasswordNotice);
  } else {
    ShowNotice(cannotJoinNotice);
  }
  HideNotice(passwordPromptNotice);
  Log::Info("The room could not be joined: {}", static_cast<int>(refusal));
}

// Quick play.

void ConnectScreenController::StartRandomJoin(int mapId, int mode) {
  joinAttempt = 0;
  joinMapId = mapId;
  chosenMapName.clear();
  // Without the filtered lobby a map is drawn now, and joinMapId takes it so that the retries ask
  // for the same one. With the filtered lobby kAnyMap goes to the search as it is, chosenMapName
  // stays empty and no map loading starts yet.
  if (mapId == kAnyMap && !MatchTravel::usesFilteredLobby) {
    mapId = PickRandomMapId();
    if (mapId == kAnyMap) return;
    joinMapId = mapId;
  }
  if (mapId != kAnyMap) {
    const Ref<MapEntry> map = FindMap(mapId);
    if (!map) return Log::Error("The map {} is not in the catalogue", mapId);
    chosenMapName = MapCatalogue::GetEntryName(map);
  }
  if (!chosenMapName.empty()) {
    LoadItemsForMap(chosenMapName);
    StartCoroutine(&ConnectScreenController::MapLoadingRoutine, chosenMapName, 0);
  }
  SetBusyText(kFindingTerm);
  ShowBusy(true);
  JoinRandomRoom(joinMapId, mode, joinAttempt, preferSameVariant);
}

void ConnectScreenController::OnRandomJoinFailed() {
  Log::Info("No room fits, after attempt {}", joinAttempt);
  // An empty name means the search was open to any map. The map drawn here serves the room that
  // may have to be created; joinMapId stays kAnyMap, so the retries remain open to any map.
  if (chosenMapName.empty()) {
    const int mapId = PickRandomMapId();
    if (mapId == kAnyMap) return ShowBusy(false);
    const Ref<MapEntry> picked = FindMap(mapId);
    if (!picked) return ShowBusy(false);
    chosenMapName = MapCatalogue::GetEntryName(picked);
  }
  const Ref<MapEntry> map = MapCatalogue::Instance ? MapCatalogue::Instance->FindByName(chosenMapName) : nullptr;
  if (!map) return ShowBusy(false);
  // Starting with preferSameVariant set, attempts 0, 1 and 2 ask for the same variant; the failure
  // of attempt 2 drops that wish and resets the counter, which the increment below makes 1.
  // Attempts 1 and 2 then search without it, and the next failure creates a room: five searches in
  // all. Without the preference at the start there are three.
  if (joinAttempt >= kLastQuickAttempt) {
    if (!preferSameVariant) return CreateFallbackRoom(map);
    preferSameVariant = false;
    joinAttempt = 0;
  }
  ++joinAttempt;
  Log::Info("Looking again, attempt {}{}", joinAttempt, preferSameVariant ? " (same variant)" : "");
  JoinRandomRoom(joinMapId, get_CurrentMode(), joinAttempt, preferSameVariant);
}

// The quick room is given both ids: joinMapId is what was searched for and may be kAnyMap, while
// map->id is the actual map to play.
void ConnectScreenController::CreateFallbackRoom(const Ref<MapEntry>& map) {
  const std::string name = MapCatalogue::GetEntryName(map);
  LoadItemsForMap(name);
  StartCoroutine(&ConnectScreenController::MapLoadingRoutine, name, 0);
  CreateQuickRoom(joinMapId, map->id);
}

void ConnectScreenController::OnJoinedRoom() {
  AnalyticsEvents::LogMatchStart();
  const Ref<Room> room = RoomNetwork::room();
  // The room decides the map, not the request: an open search can end on any map, so chosenMapName
  // is set again from this id below. A missing room or property reads as kAnyMap.
  const int mapId = room ? room->customProperties().Get(MapIdKey, kAnyMap) : kAnyMap;
  Log::Info("In a room on map {}", mapId);
  // Stopped before the map's items are loaded and JoinedRoomRoutine starts, so that messages from
  // the room are held back while the map is being prepared.
  RoomNetwork::set_isMessageQueueRunning(false);
  MatchTimeStats::ClearDisconnectedInBackground();
  PlayerSnapshot::storedHealth = 0;
  const Ref<MapEntry> map = FindMap(mapId);
  if (!map) {
    // A room on a map that this version lacks: leave it rather than wait for ever.
    Log::Warning("The room's map {} is not in the catalogue", mapId);
    Disconnect();
    return;
  }
  chosenMapName = MapCatalogue::GetEntryName(map);
  NoteMatchFound();
  LoadItemsForMap(chosenMapName);
  StartCoroutine(&ConnectScreenController::JoinedRoomRoutine, chosenMapName);
}

// The room list.

void ConnectScreenController::ShowJoinPanel() {
  searchText.clear();
  if (MatchType::Current().IsInternetMatch) Invoke(&ConnectScreenController::RefreshRoomList, kListRefreshDelay);
  if (searchButton) searchButton->SetActive(MatchType::Current().IsInternetMatch);
  modePanel->SetActive(false);
  modeCompanion->SetActive(false);
  roomListPanel->SetActive(true);
  if (MatchType::Current().OnPeacefulMap) {
    titleLabel->gameObject()->SetActive(false);
  } else {
    // The local list is a screen of its own, whichever mode it was opened on.
    titleLabel->gameObject()->SetActive(true);
    titleLabel->set_text(MatchType::Current().IsInternetMatch ? Localizer::Get(modeTitleTerms().at(get_CurrentMode()))
                                                              : Localizer::Get(kLocalGamesTitleTerm));
  }
  // JoinSelectedRoom sends passwordText for open rooms too, so nothing typed earlier may remain in
  // it.
  passwordText.clear();
  HideNotice(passwordPromptNotice);
  HideNotice(cannotJoinNotice);
  lanListStarted = false;
}

// Updates that arrive while the list is hidden are ignored. ShowJoinPanel, SubmitRoomPassword and
// OnJoinRoomFailed ask for their own refresh when they show the list, and ApplySearch rebuilds it
// directly.
void ConnectScreenController::OnRoomListUpdate() {
  if (roomListPanel->activeSelf() && MatchType::Current().IsInternetMatch) {
    Invoke(&ConnectScreenController::RefreshRoomList, kListRefreshDelay);
  }
}

void ConnectScreenController::BuildRoomList(const std::string& search) {
  filteredRooms.clear();
  for (const RoomInfo& room : RoomNetwork::GetRoomList()) {
    if (IsRoomListed(room, search)) filteredRooms.push_back(room);
  }
  // Sets rowLimit, which the loop below relies on. It is capped at kMaxRows, so matching rooms
  // beyond that stay in filteredRooms without a row.
  SetRowCount(static_cast<int>(filteredRooms.size()));
  for (int at = 0; at < rowLimit; ++at)
    FillRoomRow(At(roomRows, at), at);
}

// Rows are pooled: made only when more are needed, and destroyed only from the end.
void ConnectScreenController::SetRowCount(int count) {
  const int before = rowLimit;
  rowLimit = std::min(kMaxRows, count);
  while (static_cast<int>(roomRows.size()) > rowLimit) {
    Destroy(roomRows.back()->gameObject());
    roomRows.pop_back();
  }
  if (static_cast<int>(roomRows.size()) < rowLimit) {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    // A 1024x768 screen has an aspect of 1.33 and gets 3 columns; 1920x1080 has 1.78 and gets 4.
    // The measuring is done only when rows have to be added.
    gridColumns = aspect < 1.5f ? 3 : 4;
    // One spacing is taken off per column because LayOutRows adds one to each cell. With an area
    // of 1000, a spacing of 10 and 4 columns, a cell is (1000 - 40) / 4 = 240 wide, and four steps
    // of 250 fill the area exactly.
    roomCellWidth = (roomListArea->width() - gridColumns * cellSpacing) / gridColumns;
    // A copy takes over the template's active state, so the template is switched on while rows are
    // made and hidden again afterwards.
    roomRowTemplate->SetActive(true);
    while (static_cast<int>(roomRows.size()) < rowLimit) {
      const Ref<GameObject> row = Instantiate(roomRowTemplate, roomGrid->transform());
      row->set_name(fmt::format("{}{}", kRowPrefix, roomRows.size()));
      const Ref<UIWidget> widget = row->GetComponent<UIWidget>();
      // The row is scaled as a whole to fit its cell: a widget 300 wide and 100 high in a cell of
      // 240 gets a scale of 0.8 and a cell height of 80.
      rowScale = roomCellWidth / static_cast<float>(widget->width());
      roomCellHeight = static_cast<float>(widget->height()) * rowScale;
      row->transform()->set_localScale({rowScale, rowScale, 1});
      roomRows.push_back(row->GetComponent<RoomRow>());
    }
    roomRowTemplate->SetActive(false);
  }
  // The list scrolls back to the start only when the number of rows changes, so a refresh with the
  // same count leaves the player's scroll position alone.
  if (rowLimit != before) gridCentred = false;
  LayOutRows();
}

void ConnectScreenController::LayOutRows() {
  roomGrid->cellWidth = cellSpacing + roomCellWidth;
  roomGrid->cellHeight = cellSpacing + roomCellHeight;
  roomGrid->maxPerLine = gridColumns;
  // The rows must be in place before the scroll view is reset, since its reset works from the
  // content's extent.
  roomGrid->Reposition();
  if (!gridCentred) {
    roomScrollView->ResetPosition();
    gridCentred = true;
  }
  if (!emptyListLabel) return;
  emptyListLabel->SetActive(rowLimit == 0);
  if (const Ref<UILabel> label = emptyListLabel->GetComponent<UILabel>()) {
    label->set_text(Localizer::Get(MatchType::Current().IsInternetMatch ? kNoRoomsTerm : kNoLocalGamesTerm));
  }
}

void ConnectScreenController::FillRoomRow(const Ref<RoomRow>& row, int index) {
  row->index = index;
  if (index >= static_cast<int>(filteredRooms.size())) return row->gameObject()->SetActive(false);
  row->gameObject()->SetActive(true);
  const RoomInfo& room = At(filteredRooms, index);
  row->room = room;
  row->hasRoom = true;
  // Rows are reused and may have shown a local game before; hasRoom and lanGame have to change
  // together.
  row->lanGame.reset();
  // The online list holds the rooms of the chosen mode only.
  row->ShowMode("");
  row->nameLabel->set_text(IsGeneratedRoomName(room.name) ? Localizer::Get(kGeneratedNameTerm) : room.name);
  row->countLabel->set_text(fmt::format("{}/{}", room.playerCount, room.maxPlayers));
  // Either sign is enough: the service's own flag or a non-empty password property. OnRoomChosen
  // uses the same test, and the two must agree, or the lock icon would not match whether a
  // password is asked for.
  const bool locked = room.hasPassword || !room.customProperties.Get(PasswordKey, std::string()).empty();
  if (row->lockedIcon) row->lockedIcon->SetActive(locked);
  if (row->openIcon) row->openIcon->SetActive(!locked);
  const Ref<MapEntry> map = FindMap(room.customProperties.Get(MapIdKey, kAnyMap));
  if (!map) return;
  const std::string name = MapCatalogue::GetEntryName(map);
  row->mapLabel->set_text(Text::ToUpper(map->get_DisplayName()));
  row->picture->set_mainTexture(mapPictures.contains(name) ? mapPictures.at(name) : map->CardPicture());
  for (size_t marker = 0; marker < row->typeMarkers.size(); ++marker) {
    // At most one marker is lit; a value beyond the row's markers leaves them all off.
    row->typeMarkers[marker]->SetActive(marker == map->ItemSetMarker());
  }
}

void ConnectScreenController::DestroyRoomRows() {
  for (const Ref<RoomRow>& row : roomRows) {
    if (row) Destroy(row->gameObject());
  }
  roomRows.clear();
  // Keeps rowLimit in step with the empty pool. The next list that has rooms then counts as
  // changed, and starts from the top.
  rowLimit = 0;
}

void ConnectScreenController::OnRoomChosen(const RoomInfo& room) {
  HideNotice(wrongPasswordNotice);
  // Judged by the counts in the list, which may be out of date by now; a room that has filled up
  // since is refused by the service and handled in OnJoinRoomFailed.
  if (room.playerCount >= room.maxPlayers) {
    ShowNotice(cannotJoinNotice);
    HideNotice(passwordPromptNotice);
    return;
  }
  selectedRoom = room;
  const bool locked = room.hasPassword || !room.customProperties.Get(PasswordKey, std::string()).empty();
  if (!locked) return JoinSelectedRoom();
  HideNotice(cannotJoinNotice);
  ShowNotice(passwordPromptNotice);
  joinPasswordInput->set_value("");
  joinPasswordPanel->SetActive(true);
  // Deselected first so that selecting is a real change even if the input still counted as
  // selected, and the focus goes to it.
  joinPasswordInput->set_isSelected(false);
  joinPasswordInput->set_isSelected(true);
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  roomListPanel->SetActive(false);
}

// The room shows only that it is locked; the service checks what was typed, and answers a wrong password with a
// refusal that takes the player back to the list.
void ConnectScreenController::SubmitRoomPassword() {
  joinPasswordInput->RemoveFocus();
  passwordText = joinPasswordInput->value();
  // An empty entry counts as giving up: the list comes back and no join request is sent.
  if (passwordText.empty()) {
    joinPasswordPanel->SetActive(false);
    PlayerExperience::SetLevelBarVisibleIfPresent(true);
    roomListPanel->SetActive(true);
    Invoke(&ConnectScreenController::RefreshRoomList, kListRefreshDelay);
    return;
  }
  JoinSelectedRoom();
}

void ConnectScreenController::JoinSelectedRoom() {
  const Ref<MapEntry> map = FindMap(selectedRoom.customProperties.Get(MapIdKey, kAnyMap));
  if (!map) return Log::Error("The room {} has no known map", selectedRoom.name);
  PlayerPrefs::SetString(RolePrefKey, kClientRole);
  StartCoroutine(&ConnectScreenController::MapLoadingRoutine, MapCatalogue::GetEntryName(map), 0);
  SetBusyText(kJoiningTerm);
  ShowBusy(true);
  RoomNetwork::JoinRoom(selectedRoom.name, passwordText);
  // Cleared only after the request has taken it, so that the password is not sent along with the
  // next room chosen.
  passwordText.clear();
}

void ConnectScreenController::OpenSearchPanel() {
  roomListPanel->SetActive(false);
  searchInput->set_value(searchText);
  searchPanel->SetActive(true);
}

// Empties the field only. The search in force stays in searchText until ApplySearch reads the
// field.
void ConnectScreenController::ClearSearch() {
  searchInput->set_value("");
}

void ConnectScreenController::ApplySearch() {
  roomListPanel->SetActive(true);
  searchText = searchInput->value();
  BuildRoomList(searchText);
  // Needed besides the reset in LayOutRows, which is skipped when the new search happens to give
  // as many rows as the old one.
  roomScrollView->ResetPosition();
  searchPanel->SetActive(false);
}

// Creating a room.

void ConnectScreenController::OpenCreatePanel() {
  PlayerPrefs::SetString(RolePrefKey, kHostRole);
  passwordText.clear();
  SaveHeaderPosition();
  createPanel->SetActive(true);
  if (createPasswordButton) createPasswordButton->SetActive(MatchType::Current().IsInternetMatch);
  ShowPasswordState();
  Vector3 inputAt = roomNameInputPosition;
  // A local match has no password button beside the name, so the input moves to the middle;
  // otherwise it takes its stored position.
  if (!MatchType::Current().IsInternetMatch) inputAt.x = 0;
  roomNameInput->transform()->set_localPosition(inputAt);
  modeCompanion->SetActive(true);
  StartCoroutine(&ConnectScreenController::MapGridLayoutRoutine, false, false);
  roomListPanel->SetActive(false);
  HideNotice(nameTakenNotice);
  // Each opening starts again at 5 minutes. The stepper is shown only with OnPeacefulMap, and
  // OnCreateButton uses the choice only in that case.
  matchMinutesChoice = 5;
  if (lengthStepper) lengthStepper->SetActive(MatchType::Current().OnPeacefulMap);
  if (lengthLabel) lengthLabel->set_text(Localizer::Get("connect.minutes." + std::to_string(matchMinutesChoice)));
}

void ConnectScreenController::ToggleMatchLength() {
  matchMinutesChoice = matchMinutesChoice == 5 ? 10 : 5;
  if (lengthLabel) lengthLabel->set_text(Localizer::Get("connect.minutes." + std::to_string(matchMinutesChoice)));
}

void ConnectScreenController::OnCreateButton() {
  const Ref<MapEntry> map = FindMap(get_SelectedMapId());
  if (!map) return;
  if (!map->IsUsable()) return Disconnect();
  const std::string roomName = WordFilter::Filter(roomNameInput->value());
  if (MatchType::Current().IsInternetMatch) {
    for (const RoomInfo& room : RoomNetwork::GetRoomList()) {
      // An early check of the filtered name against the rooms known here, by exact match. A name
      // this misses can still be refused by the service, which ends in OnCreateRoomFailed.
      if (room.name == roomName) return ShowNotice(nameTakenNotice);
    }
  }
  chosenMapName = MapCatalogue::GetEntryName(map);
  PlayerPrefs::SetString(kLastMapPrefKey, chosenMapName);
  matchMinutesChoice = std::clamp(matchMinutesChoice, 5, 10);
  PlayerPrefs::SetString(kLocalMinutesPrefKey, std::to_string(DefaultMatchMinutes(get_CurrentMode())));
  LoadItemsForMap(chosenMapName);
  StartCoroutine(&ConnectScreenController::MapLoadingRoutine, chosenMapName, 0);
  if (MatchType::Current().IsInternetMatch) SetBusyText(kFindingTerm);
  busyPanel->SetActive(true);
  const int maxPlayers = DefaultRoomSize(get_CurrentMode());
  const int minutes = MatchType::Current().OnPeacefulMap ? matchMinutesChoice : DefaultMatchMinutes(get_CurrentMode());
  // A local game branches off here: it is hosted without a password, and the minutes worked out
  // above are not passed on.
  if (!MatchType::Current().IsInternetMatch) return HostLanGame(roomName, maxPlayers);
  ShowBusy(true);
  CreateRoom(roomName, maxPlayers, map->id, minutes, passwordText);
}

void ConnectScreenController::OpenPasswordPanel() {
  createPanel->SetActive(false);
  modeCompanion->SetActive(false);
  // Shows the password kept so far. passwordText changes only in ConfirmPassword, so clearing the
  // field or closing the panel alone keeps the old one, while confirming an empty field unlocks
  // the room.
  createPasswordInput->set_value(passwordText);
  passwordPanel->SetActive(true);
}

void ConnectScreenController::ClearPassword() {
  createPasswordInput->set_value("");
}

void ConnectScreenController::ConfirmPassword() {
  passwordText = createPasswordInput->value();
  ClosePasswordPanel();
  ShowPasswordState();
}

// The button says whether the room will be locked: an open lock until a password is kept, then a closed one.
void ConnectScreenController::ShowPasswordState() {
  if (!createPasswordButton) return;
  const bool locked = !passwordText.empty();
  // The children are found by name, so renaming "Label" or "Icon" in the button would end these
  // updates without any error.
  if (const Ref<Transform> label = createPasswordButton->transform()->Find("Label")) {
    if (const Ref<UILabel> text = label->GetComponent<UILabel>()) {
      text->set_term(locked ? kPasswordKeptTerm : kNoPasswordTerm);
    }
  }
  if (const Ref<Transform> icon = createPasswordButton->transform()->Find("Icon")) {
    if (const Ref<UISprite> sprite = icon->GetComponent<UISprite>()) sprite->set_spriteName(locked ? "lock" : "unlock");
  }
}

void ConnectScreenController::ClosePasswordPanel() {
  createPanel->SetActive(true);
  modeCompanion->SetActive(true);
  passwordPanel->SetActive(false);
}

}  // namespace quenzo
