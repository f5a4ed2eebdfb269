/*
 * Gives the player his pet. `SpawnPet` compares the saved selection with the pet that is out,
 * despawns one that no longer matches and instantiates the chosen one at a free anchor. `SetPet`
 * changes the object and its behaviour together, so the two never point at different pets.
 */
#include "engine/net/multiplayer.h"
#include "game/core/util/common_utils.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/match/player/player_controller.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {

namespace {

constexpr int kFlyingPet = 1;

// The first anchor in list order that is not occupied, or null when the list is empty or full.
Ref<Transform> FirstFree(const std::vector<PetAnchor>& anchors) {
  const auto free = std::ranges::find(anchors, false, &PetAnchor::occupied);
  return free == anchors.end() ? nullptr : free->anchor;
}

}  // namespace

Ref<Transform> PlayerController::FirstFreeAnchorA() const {
  return FirstFree(petAnchorsA);
}

Ref<Transform> PlayerController::FirstFreeAnchorB() const {
  return FirstFree(petAnchorsB);
}

void PlayerController::SetPet(Ref<GameObject> object) {
  petObject = std::move(object);
  pet = petObject ? petObject->GetComponent<PetBehaviour>() : nullptr;
}

void PlayerController::SpawnPet() {
  if (sessionMode3 || specialWeaponMode) return;
  const std::string selected = DefinitionCollection::GetSavedSelection();
  appearance->SyncPet();
  if (pet && CommonUtils::GetCleanName(petObject) != DefinitionCollection::Normalise(selected)) {
    pet->Despawn();
    SetPet(nullptr);
  }
  // An object still held here is the chosen pet, so a repeated call spawns no second one. An empty
  // selection ends here too, after the old pet has gone.
  if (selected.empty() || petObject) return;

  const DefinitionRecord* record = DefinitionCollection::GetRecordOrOwn(selected);
  // A pet without a record is placed as one that does not fly.
  const Ref<Transform> anchor =
      record && record->SpawnPointKind == kFlyingPet ? FirstFreeAnchorB() : FirstFreeAnchorA();
  if (!anchor) return;
  SetPet(Multiplayer::Instantiate(DefinitionCollection::GetPrefabPath(selected), anchor->position(),
                                  myTransform->rotation()));
  if (!pet) return;
  if (isMultiplayer && !usesPhoton) pet->SendOwner(ownerViewId);
  pet->AssignPet(selected);
}

}  // namespace quenzo
