/*
 * Shows one entry of the list and hands a tap to the part of the connect screen that joins it. For
 * an online room hasRoom must be set along with room, or the tap is ignored.
 */
#include "game/match/matchmaking/room_row.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/local_network_games.h"
#include "game/match/matchmaking/room_browser.h"

namespace quenzo {

QUENZO_REGISTER(RoomRow);

void RoomRow::Describe(Schema<RoomRow>& schema) {
  schema.Required("nameLabel", &RoomRow::nameLabel)
      .Required("countLabel", &RoomRow::countLabel)
      .Field("lockedIcon", &RoomRow::lockedIcon)
      .Field("openIcon", &RoomRow::openIcon)
      .Required("mapLabel", &RoomRow::mapLabel)
      .Field("modeTag", &RoomRow::modeTag)
      .Field("modeLabel", &RoomRow::modeLabel)
      .Required("picture", &RoomRow::picture)
      .Field("typeMarkers", &RoomRow::typeMarkers);
}

void RoomRow::Clear() {
  room = {};
  lanGame.reset();
  // An emptied room is still a RoomInfo, so this flag is what stops the tap.
  hasRoom = false;
  mapLabel->set_text("");
  ShowMode("");
  picture->set_mainTexture(nullptr);
}

void RoomRow::ShowMode(const std::string& title) {
  if (modeLabel) modeLabel->set_text(title);
  if (modeTag) modeTag->SetActive(!title.empty());
}

void RoomRow::OnClick() {
  const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
  if (!screen) return;
  // The kind of match decides which field counts: a row that holds only a room does nothing in a
  // local match, and the reverse.
  if (!ConnectScreenController::IsInternetMatch()) {
    if (lanGame) screen->localGames->JoinLanGame(*lanGame);
  } else if (hasRoom) {
    screen->roomBrowser->OnRoomChosen(room);
  }
}

}  // namespace quenzo
