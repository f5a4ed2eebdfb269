#include "game/progression/appearance/player_appearance.h"

#include "engine/base/unbuilt.h"
#include "game/items/pets/definition_collection.h"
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

// The pet itself is instantiated over the network by the player; this makes sure the definitions and the owned pets
// are loaded, and that the saved selection names a pet that the player still owns.
void PlayerAppearance::SyncPet() {
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  pets->ValidateSelection();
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
