#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class MatchNetworkPlayer;
class PlayerController;

// The link between a player and his record in the match, `MatchNetworkPlayer` (his name, side, score, skin and
// league), beside his PlayerController. In a room each device finds the record that the player's owner owns; on the
// local network the owner tells every device, late joiners too, the view id of his record.
class NetworkPlayerLink : public ScriptBehaviour {
 public:
  static void Describe(Schema<NetworkPlayerLink>& schema);

  // Takes the record on that object, with its side and its skin; the owner then chooses his balance.
  void Link(Ref<GameObject> recordObject);
  // In a room: the record that the player's owner owns.
  void FindInRoom();
  // On the local network, a moment later: tells every device which record is this player's.
  void LinkLater(std::string viewIdText);
  // From the owner: the record whose view has that id.
  void LinkByViewId(std::string viewIdText);

  Ref<MatchNetworkPlayer> record;  // Null until linked.
  Ref<GameObject> recordObject;

 private:
  Ref<PlayerController> player;
  std::string recordViewId;
};

}  // namespace quenzo
