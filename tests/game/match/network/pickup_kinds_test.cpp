#include <gtest/gtest.h>

#include <optional>

#include "game/match/network/pooled_bonus_pickup.h"

namespace quenzo {
namespace {

// The kinds keep the numbers that the wire and the pickup's lists hold; a number that names no kind gives none.
TEST(PickupKinds, ANumberFromTheWireNamesItsKindOrNone) {
  const struct {
    int number;
    std::optional<PickupKind> kind;
  } cases[] = {
      {0, PickupKind::Ammunition}, {1, PickupKind::Health}, {2, PickupKind::Armour},
      {3, PickupKind::Crate},      {9, PickupKind::Gem},    {4, std::nullopt},
      {8, std::nullopt},           {10, std::nullopt},      {-1, std::nullopt},
  };
  for (const auto& entry : cases)
    EXPECT_EQ(PooledBonusPickup::KindOf(entry.number), entry.kind) << entry.number;
}

}  // namespace
}  // namespace quenzo
