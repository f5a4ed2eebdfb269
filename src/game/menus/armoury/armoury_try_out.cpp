/*
 * Begins a weapon's try on the range: a tag that is no weapon stops once the visit is saved, a
 * range already standing begins at once, and a first try builds it and waits for its holder.
 */
#include "game/menus/armoury/armoury_try_out.h"

#include "engine/scene/resources.h"
#include "game/items/registry/item_registry.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(ArmouryTryOut);

void ArmouryTryOut::Describe(Schema<ArmouryTryOut>& schema) {
  schema.Required("hub", &ArmouryTryOut::hub).Method("TryChosenWeapon", &ArmouryTryOut::TryChosenWeapon);
}

void ArmouryTryOut::TryChosenWeapon() {
  TryOnRange(hub->get_Choice()->get_Current().tag);
}

void ArmouryTryOut::TryOnRange(const std::string& tag) {
  if (Storage::GetInt(kRangeVisitedKey) == 0) Storage::SetInt(kRangeVisitedKey, 1);
  if (tag.empty() || !ArmouryCategories::IsWeaponCategory(ItemRegistry::GetCategory(tag))) return;
  if (!SpawnedObjectHolder::instance) {
    range = Instantiate(Resources::Load<GameObject>(SpawnedObjectHolder::kPrefab), hub->transform());
    StartCoroutine(&ArmouryTryOut::BeginTryWhenReady, tag);
    return;
  }
  SpawnedObjectHolder::instance->Begin(tag);
}

// The new range's holder may not be set on the frame that builds it, so this looks again each
// frame; the tag is held by value because the caller's string may be gone by then.
Routine ArmouryTryOut::BeginTryWhenReady(std::string tag) {
  while (!SpawnedObjectHolder::instance)
    co_await NextFrame();
  SpawnedObjectHolder::instance->Begin(tag);
}

}  // namespace quenzo
