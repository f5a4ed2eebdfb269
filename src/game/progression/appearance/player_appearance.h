#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;
class CharacterController;

// The dressed figure of a player, on the root of its body.
class PlayerAppearance : public MonoBehaviour {
 public:
  static void Describe(Schema<PlayerAppearance>& schema);

  void SyncAccessoriesHidden();
  void SyncSlot2();
  void SyncSlot4();
  void SyncPet();
  void DisableMovement();
  void RefreshCharacterMode();  // Restarts the present movement clip, for the figure now in use.
  Ref<PlayerController> player;
  Ref<GameObject> bodyModel;
  Ref<CharacterController> characterController;
  Ref<GameObject> slot2Holder;
  Ref<GameObject> slot4Holder;
  Ref<GameObject> capeHolder;
  Ref<GameObject> extraSlotHolder;
  Ref<GameObject> slot3LeftHolder;
  Ref<GameObject> slot3RightHolder;
  std::string nickname;
  std::string capeId;
  std::string extraSlotItem;
  std::string slot2Item;
  void SyncSlot3();
  void SyncCape();
  void SyncExtraSlot();
  std::string slot3Item;
  std::string slot4Item;
};

}  // namespace quenzo
