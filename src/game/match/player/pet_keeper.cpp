/*
 * Keeps a player's pet in line with the saved selection. `SpawnPet` may be called at any change:
 * it removes a pet that no longer matches, stops if nothing is chosen or the right pet is out, and
 * otherwise instantiates one at a free anchor. The outcome goes through `SetPet`, which the
 * player's teardown also uses to let go of the pet.
 */
#include "game/match/player/pet_keeper.h"

#include "engine/net/multiplayer.h"
#include "game/core/util/common_utils.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/match/player/player_controller.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/pets/pet_network_sync.h"

namespace quenzo {

namespace {

constexpr int kFlyingPet = 1;

// Anchors are tried in list order; null means that none is free.
Ref<Transform> FirstFree(const std::vector<PetAnchor>& anchors) {
  const auto free = std::ranges::find(anchors, false, &PetAnchor::occupied);
  return free == anchors.end() ? nullptr : free->anchor;
}

}  // namespace

QUENZO_REGISTER(PetKeeper);

void PetAnchor::Describe(Schema<PetAnchor>& schema) {
  schema.Required("anchor", &PetAnchor::anchor);
}

void PetKeeper::Describe(Schema<PetKeeper>& schema) {
  schema.Required("player", &PetKeeper::player)
      .Field("groundAnchors", &PetKeeper::groundAnchors)
      .Field("airAnchors", &PetKeeper::airAnchors);
}

Ref<Transform> PetKeeper::FirstFreeGroundAnchor() const {
  return FirstFree(groundAnchors);
}

Ref<Transform> PetKeeper::FirstFreeAirAnchor() const {
  return FirstFree(airAnchors);
}

// Both fields are set here so that they change together; a null object clears both.
void PetKeeper::SetPet(Ref<GameObject> object) {
  petObject = std::move(object);
  pet = petObject ? petObject->GetComponent<PetBehaviour>() : nullptr;
}

void PetKeeper::SpawnPet() {
  if (player->sessionLastStanding || player->onTryOutRange) return;
  const std::string selected = DefinitionCollection::GetSavedSelection();
  player->appearance->SyncPet();
  // The object's cleaned name is compared with the normalised selection, as the raw strings need
  // not be spelled alike.
  if (pet && CommonUtils::GetCleanName(petObject) != DefinitionCollection::Normalise(selected)) {
    pet->Despawn();
    SetPet(nullptr);
  }
  // After the removal above, an object still held is the chosen pet, so calling again does not
  // duplicate it.
  if (selected.empty() || petObject) return;

  const DefinitionRecord* record = DefinitionCollection::GetRecordOrOwn(selected);
  // Without a record the pet counts as one that walks.
  const Ref<Transform> anchor =
      record && record->SpawnPointKind == kFlyingPet ? FirstFreeAirAnchor() : FirstFreeGroundAnchor();
  if (!anchor) return;
  SetPet(Multiplayer::Instantiate(DefinitionCollection::GetPrefabPath(selected), anchor->position(),
                                  player->myTransform->rotation()));
  if (!pet) return;
  // The owner's view id is sent before the pet is assigned, and only in a match that does not run
  // through the room service.
  if (player->isMultiplayer && !player->viaRoomService) pet->networkSync->SendOwner(player->ownerViewId);
  pet->AssignPet(selected);
}

}  // namespace quenzo
