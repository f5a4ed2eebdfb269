#include "game/progression/appearance/player_appearance.h"

#include "engine/base/unbuilt.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

QUENZO_REGISTER(PlayerAppearance);

void PlayerAppearance::Describe(Schema<PlayerAppearance>& schema) {
  schema.Field("player", &PlayerAppearance::player).Field("bodyModel", &PlayerAppearance::bodyModel);
}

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
