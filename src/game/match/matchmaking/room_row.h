#pragma once

#include <vector>

#include "engine/net/rooms/room.h"
#include "engine/scene/scene.h"
#include "game/match/matchmaking/lan_discovery.h"

namespace quenzo {

class UILabel;
class UITexture;

// A row of the connect screen's list of rooms, or of games on the local network. A tap tries to join it.
class RoomRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<RoomRow>& schema);

  // Empties the row, so that a tap does nothing.
  void Clear();
  // A tag over the picture naming the game's mode; none for an empty text.
  void ShowMode(const std::string& title);

  int index = 0;
  RoomInfo room;
  std::optional<LanGameInfo> lanGame;
  bool hasRoom = false;

  Ref<UILabel> nameLabel;
  Ref<UILabel> countLabel;
  Ref<GameObject> lockedIcon;
  Ref<GameObject> openIcon;
  Ref<UILabel> mapLabel;
  Ref<GameObject> modeTag;
  Ref<UILabel> modeLabel;
  Ref<UITexture> picture;
  std::vector<Ref<GameObject>> typeMarkers;

 private:
  void OnClick() override;
};

}  // namespace quenzo
