#include "game/match/player/damage_dealer.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/definitions/item_storage_keys.h"
#include "game/items/wear/wear_tags.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// A head shot of any weapon, shot, swung or launched, takes the rules' factor and what the worn hat and cape add for
// its category, unless its damage is fixed.
TEST(HeadShots, AHeadShotTakesTheRulesFactorAndTheWornBonusOfItsWeaponsCategory) {
  const std::string hat = ItemStorageKeys::get_WornHatKey();
  const std::string cape = ItemStorageKeys::get_WornCapeKey();
  const struct {
    const char* wornHat;
    const char* wornCape;
    int category;
    bool fixedDamage;
    float factor;
  } cases[] = {
      {"", "", 1, false, 2},
      {WearTags::StagCrown, "", 1, false, 2.13f},
      {WearTags::StagCrown, "", 6, false, 2.13f},
      {WearTags::StagCrown, "", 1, true, 2},
      {"", WearTags::HunterCape[0], 5, false, 2.1f},
      {"", WearTags::HunterCape[2], 5, false, 2.25f},
      {"", WearTags::HunterCape[2], 1, false, 2},
      {WearTags::StagCrown, WearTags::HunterCape[1], 5, false, 2.28f},
      {WearTags::StagCrown, WearTags::HunterCape[1], 5, true, 2},
      {WearTags::StagCrown, "", 0, false, 2},
      {WearTags::StagCrown, "", 7, false, 2},
  };
  for (const auto& shot : cases) {
    Storage::SetString(hat, shot.wornHat);
    Storage::SetString(cape, shot.wornCape);
    EXPECT_NEAR(DamageDealer::HeadShotFactor(shot.category, shot.fixedDamage), shot.factor, 1e-6f)
        << "hat '" << shot.wornHat << "', cape '" << shot.wornCape << "', category " << shot.category
        << (shot.fixedDamage ? ", fixed damage" : "");
  }
  Storage::SetString(hat, "");
  Storage::SetString(cape, "");
}

}  // namespace
}  // namespace quenzo
