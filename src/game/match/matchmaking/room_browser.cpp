/*
 * Shows the online rooms as a grid of rows and takes the player from a chosen row into its room.
 * BuildRoomList filters the network's list into filteredRooms, has SetRowCount fit the pool to it,
 * and then fills each row from the entry at the same index. Refreshes reuse searchText, so a
 * search holds until another is applied or the panel is shown anew. OnRoomChosen keeps the room in
 * selectedRoom, which JoinSelectedRoom reads, at once or after a password. The panels and the
 * password text belong to the connect screen, and room creation uses them too.
 */
#include "game/match/matchmaking/room_browser.h"

#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/maps/map_entry.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/local_network_games.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/room_requests.h"
#include "game/match/matchmaking/room_row.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {
namespace {

constexpr float kListRefreshDelay = 0.03f;
constexpr char kRowPrefix[] = "Room";
constexpr char kGeneratedNameTerm[] = "connect.generatedRoom";
constexpr char kNoRoomsTerm[] = "connect.noRooms";
constexpr char kNoLocalGamesTerm[] = "connect.noLocalGames";

}  // namespace

QUENZO_REGISTER(RoomBrowser);

void RoomBrowser::Describe(Schema<RoomBrowser>& schema) {
  // The parts named with Field may be absent and are tested before use; those named with Required
  // are used without a test.
  schema.Required("screen", &RoomBrowser::screen)
      .Field("searchButton", &RoomBrowser::searchButton)
      .Required("joinPasswordInput", &RoomBrowser::joinPasswordInput)
      .Required("searchInput", &RoomBrowser::searchInput)
      .Required("roomScrollView", &RoomBrowser::roomScrollView)
      .Required("roomListArea", &RoomBrowser::roomListArea)
      .Required("roomGrid", &RoomBrowser::roomGrid)
      .Required("roomRowTemplate", &RoomBrowser::roomRowTemplate)
      .Field("emptyListLabel", &RoomBrowser::emptyListLabel)
      .Method("SubmitRoomPassword", &RoomBrowser::SubmitRoomPassword)
      .Method("OpenSearchPanel", &RoomBrowser::OpenSearchPanel)
      .Method("ClearSearch", &RoomBrowser::ClearSearch)
      .Method("ApplySearch", &RoomBrowser::ApplySearch)
      .Method("RefreshRoomList", &RoomBrowser::RefreshRoomList);
}

void RoomBrowser::ShowJoinPanel() {
  searchText.clear();
  // The refresh is delayed, so it runs after the rest of this method has opened the panel, and it
  // uses the search text emptied above.
  if (ConnectScreenController::IsInternetMatch()) Invoke(&RoomBrowser::RefreshRoomList, kListRefreshDelay);
  if (searchButton) searchButton->SetActive(ConnectScreenController::IsInternetMatch());
  screen->modePanel->SetActive(false);
  screen->modeCompanion->SetActive(false);
  screen->roomListPanel->SetActive(true);
  if (ConnectScreenController::OnPeacefulMap()) {
    screen->titleLabel->gameObject()->SetActive(false);
  } else {
    // The local list is a screen of its own, whichever mode it was opened on.
    screen->titleLabel->gameObject()->SetActive(true);
    screen->titleLabel->set_text(
        ConnectScreenController::IsInternetMatch()
            ? Localizer::Get(MatchModeState::modeTitleTerms().at(MatchModeState::get_CurrentMode()))
            : Localizer::Get(ConnectScreenController::kLocalGamesTitleTerm));
  }
  // Drops a password typed earlier, which JoinSelectedRoom would otherwise send with the next
  // room.
  screen->passwordText.clear();
  ConnectScreenController::HideNotice(screen->passwordPromptNotice);
  ConnectScreenController::HideNotice(screen->cannotJoinNotice);
  screen->localGames->ListFromTheNextFrame();
}

void RoomBrowser::OnRoomListUpdate() {
  // The rows are shared with the local network's games, so an online update must not rebuild them
  // while those are listed. A hidden list needs no update either, as the ways back to it build it
  // again.
  if (screen->roomListPanel->activeSelf() && ConnectScreenController::IsInternetMatch()) {
    Invoke(&RoomBrowser::RefreshRoomList, kListRefreshDelay);
  }
}

void RoomBrowser::BuildRoomList(const std::string& search) {
  filteredRooms.clear();
  for (const RoomInfo& room : RoomNetwork::GetRoomList()) {
    if (RoomRequests::IsRoomListed(room, search)) filteredRooms.push_back(room);
  }
  // Rows must exist before they are filled. Rooms beyond kMaxRows stay in filteredRooms but get no
  // row, which is why the loop runs to rowLimit.
  SetRowCount(static_cast<int>(filteredRooms.size()));
  for (int at = 0; at < rowLimit; ++at)
    FillRoomRow(At(roomRows, at), at);
}

// Rows are pooled: made only when more are needed, and destroyed only from the end.
void RoomBrowser::SetRowCount(int count) {
  const int before = rowLimit;
  rowLimit = std::min(ConnectScreenController::kMaxRows, count);
  while (static_cast<int>(roomRows.size()) > rowLimit) {
    Destroy(roomRows.back()->gameObject());
    roomRows.pop_back();
  }
  // Columns and cell width are measured only when rows are added; when the pool shrinks or keeps
  // its size, the earlier measures stay in use.
  if (static_cast<int>(roomRows.size()) < rowLimit) {
    // The height is raised to at least 1 so that the division is defined. A 1024 by 768 screen
    // gives 1.33 and three columns, 1920 by 1080 gives 1.78 and four.
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    gridColumns = aspect < 1.5f ? 3 : 4;
    // Each column gives up one spacing: an area 876 wide with three columns and a spacing of 10
    // leaves (876 - 30) / 3 = 282 for a cell.
    roomCellWidth = (roomListArea->width() - gridColumns * cellSpacing) / gridColumns;
    // The template is active only while it is being copied, so that it does not appear in the list
    // itself.
    roomRowTemplate->SetActive(true);
    while (static_cast<int>(roomRows.size()) < rowLimit) {
      const Ref<GameObject> row = Instantiate(roomRowTemplate, roomGrid->transform());
      row->set_name(fmt::format("{}{}", kRowPrefix, roomRows.size()));
      const Ref<UIWidget> widget = row->GetComponent<UIWidget>();
      // The row is scaled as a whole to the cell's width, and the height follows: a widget of 564
      // by 200 in a cell 282 wide gets a scale of 0.5 and a height of 100.
      rowScale = roomCellWidth / static_cast<float>(widget->width());
      roomCellHeight = static_cast<float>(widget->height()) * rowScale;
      row->transform()->set_localScale({rowScale, rowScale, 1});
      roomRows.push_back(row->GetComponent<RoomRow>());
    }
    roomRowTemplate->SetActive(false);
  }
  // Only a changed number of rows sends the list back to its start; a refresh with the same number
  // keeps the player's scroll position.
  if (rowLimit != before) gridCentred = false;
  LayOutRows();
}

void RoomBrowser::LayOutRows() {
  // The grid's step includes the gap, so a cell 282 wide with a spacing of 10 is placed every 292.
  roomGrid->cellWidth = cellSpacing + roomCellWidth;
  roomGrid->cellHeight = cellSpacing + roomCellHeight;
  roomGrid->maxPerLine = gridColumns;
  roomGrid->Reposition();
  if (!gridCentred) {
    roomScrollView->ResetPosition();
    gridCentred = true;
  }
  if (!emptyListLabel) return;
  // Depends on rowLimit alone, so SetRowCount has to set it before the layout.
  emptyListLabel->SetActive(rowLimit == 0);
  if (const Ref<UILabel> label = emptyListLabel->GetComponent<UILabel>()) {
    label->set_text(Localizer::Get(ConnectScreenController::IsInternetMatch() ? kNoRoomsTerm : kNoLocalGamesTerm));
  }
}

void RoomBrowser::FillRoomRow(const Ref<RoomRow>& row, int index) {
  row->index = index;
  // A row without a room is hidden but stays in the pool.
  if (index >= static_cast<int>(filteredRooms.size())) return row->gameObject()->SetActive(false);
  row->gameObject()->SetActive(true);
  const RoomInfo& room = At(filteredRooms, index);
  row->room = room;
  // A pooled row may have held a local game before, so the online room is marked as present and
  // the old game is dropped.
  row->hasRoom = true;
  row->lanGame.reset();
  // The online list holds the rooms of the chosen mode only.
  row->ShowMode("");
  row->nameLabel->set_text(RoomRequests::IsGeneratedRoomName(room.name) ? Localizer::Get(kGeneratedNameTerm)
                                                                        : room.name);
  row->countLabel->set_text(fmt::format("{}/{}", room.playerCount, room.maxPlayers));
  // Either sign is enough: the room's own flag or a password kept among its properties.
  // OnRoomChosen applies the same test, so the icon and the prompt agree.
  const bool locked =
      room.hasPassword || !room.customProperties.Get(MatchModeState::PasswordKey, std::string()).empty();
  if (row->lockedIcon) row->lockedIcon->SetActive(locked);
  if (row->openIcon) row->openIcon->SetActive(!locked);
  const Ref<MapEntry> map = screen->FindMap(room.customProperties.Get(MatchModeState::MapIdKey, RoomRequests::kAnyMap));
  if (!map) return;
  const std::string name = MapCatalogue::GetEntryName(map);
  row->mapLabel->set_text(Text::ToUpper(map->get_DisplayName()));
  row->picture->set_mainTexture(screen->mapPictures.contains(name) ? screen->mapPictures.at(name) : map->CardPicture());
  // Sets all markers, on or off, because a reused row still shows the one of its previous room.
  for (size_t marker = 0; marker < row->typeMarkers.size(); ++marker) {
    row->typeMarkers[marker]->SetActive(marker == map->ItemSetMarker());
  }
}

void RoomBrowser::DestroyRoomRows() {
  for (const Ref<RoomRow>& row : roomRows) {
    if (row) Destroy(row->gameObject());
  }
  roomRows.clear();
  // With the count at 0, the next SetRowCount that needs rows sees a change and scrolls to the
  // start.
  rowLimit = 0;
}

void RoomBrowser::OnRoomChosen(const RoomInfo& room) {
  ConnectScreenController::HideNotice(screen->wrongPasswordNotice);
  // Fullness is tested before the lock, so nobody is asked for the password of a room that shows
  // 4/4.
  if (room.playerCount >= room.maxPlayers) {
    screen->ShowNotice(screen->cannotJoinNotice);
    ConnectScreenController::HideNotice(screen->passwordPromptNotice);
    return;
  }
  // Keeps a copy, as the list may be rebuilt while the password is being typed.
  selectedRoom = room;
  const bool locked =
      room.hasPassword || !room.customProperties.Get(MatchModeState::PasswordKey, std::string()).empty();
  if (!locked) return JoinSelectedRoom();
  ConnectScreenController::HideNotice(screen->cannotJoinNotice);
  screen->ShowNotice(screen->passwordPromptNotice);
  joinPasswordInput->set_value("");
  screen->joinPasswordPanel->SetActive(true);
  // Deselecting first makes the next line a fresh selection even if the field already counted as
  // selected.
  joinPasswordInput->set_isSelected(false);
  joinPasswordInput->set_isSelected(true);
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  screen->roomListPanel->SetActive(false);
}

// The room shows only that it is locked; the service checks what was typed, and answers a wrong password with a
// refusal that takes the player back to the list.
void RoomBrowser::SubmitRoomPassword() {
  joinPasswordInput->RemoveFocus();
  screen->passwordText = joinPasswordInput->value();
  // An empty password counts as giving up: the list and the level bar, both hidden by
  // OnRoomChosen, come back.
  if (screen->passwordText.empty()) {
    screen->joinPasswordPanel->SetActive(false);
    PlayerExperience::SetLevelBarVisibleIfPresent(true);
    screen->roomListPanel->SetActive(true);
    Invoke(&RoomBrowser::RefreshRoomList, kListRefreshDelay);
    return;
  }
  JoinSelectedRoom();
}

void RoomBrowser::JoinSelectedRoom() {
  const Ref<MapEntry> map =
      screen->FindMap(selectedRoom.customProperties.Get(MatchModeState::MapIdKey, RoomRequests::kAnyMap));
  // Without a map there is no scene name to load, so it stops before the role is stored or the
  // busy sign shown.
  if (!map) return Log::Error("The room {} has no known map", selectedRoom.name);
  PlayerPrefs::SetString(MatchModeState::RolePrefKey, MatchModeState::kClientRole);
  screen->StartCoroutine(&ConnectScreenController::MapLoadingRoutine, MapCatalogue::GetEntryName(map), 0);
  screen->SetBusyText(ConnectScreenController::kJoiningTerm);
  screen->ShowBusy(true);
  RoomNetwork::JoinRoom(selectedRoom.name, screen->passwordText);
  // The password serves one attempt and is not carried over to the next room.
  screen->passwordText.clear();
}

void RoomBrowser::OpenSearchPanel() {
  screen->roomListPanel->SetActive(false);
  searchInput->set_value(searchText);
  screen->searchPanel->SetActive(true);
}

void RoomBrowser::RestoreSearchInput() {
  searchInput->set_value(searchText);
}

// Empties only the field; the list keeps its filter until ApplySearch reads the field.
void RoomBrowser::ClearSearch() {
  searchInput->set_value("");
}

void RoomBrowser::ApplySearch() {
  screen->roomListPanel->SetActive(true);
  searchText = searchInput->value();
  BuildRoomList(searchText);
  // Needed besides the layout's own reset, which is skipped when the new search finds as many
  // rooms as the last.
  roomScrollView->ResetPosition();
  screen->searchPanel->SetActive(false);
}

}  // namespace quenzo
