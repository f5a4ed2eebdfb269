#include <gtest/gtest.h>

#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"

namespace quenzo {
namespace {

// A pet's bite poisons, burns or bleeds as its row names it, and a pet whose row names none leaves no lasting damage.
TEST(PetDefinitions, EachPetsLastingDamageIsReadByItsKind) {
  const struct {
    const char* pet;
    StatusHitKind effect;
  } cases[] = {{"scorpion", StatusHitKind::Poison},
               {"phoenix", StatusHitKind::Burning},
               {"raptor", StatusHitKind::Bleeding},
               {"tiger", StatusHitKind::None}};
  for (const auto& [pet, effect] : cases) {
    const DefinitionRecord* record = DefinitionCollection::GetRecordOrOwn(pet);
    ASSERT_TRUE(record) << pet;
    EXPECT_EQ(record->EffectKind, effect) << pet;
    EXPECT_EQ(record->AppliesEffect, effect != StatusHitKind::None) << pet;
  }
}

}  // namespace
}  // namespace quenzo
