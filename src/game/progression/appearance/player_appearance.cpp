#include "game/progression/appearance/player_appearance.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void PlayerAppearance::SyncAccessoriesHidden() {
  Unbuilt();
}

void PlayerAppearance::SyncSlot2() {
  Unbuilt();
}

void PlayerAppearance::SyncSlot4() {
  Unbuilt();
}

void PlayerAppearance::SyncPet() {
  Unbuilt();
}

void PlayerAppearance::DisableMovement() {
  Unbuilt();
}

void PlayerAppearance::RefreshCharacterMode() {
  Unbuilt();
}

void PlayerAppearance::SyncSlot3() {
  Unbuilt();
}

void PlayerAppearance::SyncCape() {
  Unbuilt();
}

void PlayerAppearance::SyncExtraSlot() {
  Unbuilt();
}

}  // namespace quenzo
