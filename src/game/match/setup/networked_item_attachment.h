#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class NetworkView;

// On a held item that its owner creates over the network: on every device it moves the item into the hands of the
// player who owns it, as soon as that player exists.
class NetworkedItemAttachment : public ScriptBehaviour {
 public:
  static constexpr char kFirstPersonPart[] = "FirstPerson";

  static void Describe(Schema<NetworkedItemAttachment>& schema);

  // Tries again a tenth of a second later while the owner's player is missing.
  void AttachToOwner();

  bool isMine = false;
  bool viaRoomService = false;
  bool isMultiplayer = false;
  Ref<NetworkView> networkView;

 private:
  void Start() override;
};

}  // namespace quenzo
