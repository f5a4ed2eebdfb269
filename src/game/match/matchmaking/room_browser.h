#pragma once

#include <string>
#include <vector>

#include "engine/net/rooms/room.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"

namespace quenzo {

class ConnectScreenController;
class RoomRow;
class UIGrid;
class UIInput;
class UIScrollView;
class UIWidget;

// The list of the mode's rooms online: its grid of pooled rows (which the local network's games share), the search
// by name, choosing a room, and the password that a locked one asks for.
class RoomBrowser : public ScriptBehaviour, public RoomListener {
 public:
  static void Describe(Schema<RoomBrowser>& schema);

  void ShowJoinPanel();
  void BuildRoomList(const std::string& search);
  void RefreshRoomList() { BuildRoomList(searchText); }
  void OnRoomChosen(const RoomInfo& room);
  void SubmitRoomPassword();
  void JoinSelectedRoom();
  void OpenSearchPanel();
  void ClearSearch();
  void ApplySearch();
  // Rows are pooled: made only when more are needed, and destroyed only from the end.
  void SetRowCount(int count);
  void LayOutRows();
  void DestroyRoomRows();
  // The search field shows the last search again, as the search panel closes without one.
  void RestoreSearchInput();

  std::vector<Ref<RoomRow>> roomRows;
  std::vector<RoomInfo> filteredRooms;
  std::string searchText;
  RoomInfo selectedRoom;
  int rowLimit = 1;
  Ref<UIScrollView> roomScrollView;
  Ref<GameObject> roomRowTemplate;

 private:
  void OnRoomListUpdate() override;
  void FillRoomRow(const Ref<RoomRow>& row, int index);

  Ref<ConnectScreenController> screen;
  Ref<UIWidget> roomListArea;
  Ref<UIGrid> roomGrid;
  Ref<GameObject> emptyListLabel;
  Ref<UIInput> searchInput;
  Ref<UIInput> joinPasswordInput;
  Ref<GameObject> searchButton;
  int gridColumns = 3;
  float roomCellWidth = 282;
  float roomCellHeight = 1;
  float rowScale = 1;
  float cellSpacing = 10;
  bool gridCentred = false;
};

}  // namespace quenzo
