#include "game/match/weapons/item_effect_timers.h"

#include <gtest/gtest.h>

#include "game/core/definitions/rules/item_effect_rules.h"
#include "game/match/movement/first_person_movement.h"
#include "game/match/player/player_controller.h"

namespace quenzo {
namespace {

Ref<PlayerController> DormantPlayer() {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  return body->GetComponentInChildren<PlayerController>(true);
}

float GravityOf(const Ref<PlayerController>& player) {
  return player->myTransform->GetComponent<FirstPersonMovement>()->gravityMultiplier;
}

// The speed boost lowers gravity; using it again while it runs, restarted or not, must not lower it further.
TEST(ItemEffectTimers, AnEffectActsOnceOnEachPlayerHoweverOftenItIsUsed) {
  const Ref<ItemEffectTimers> timers = GameObject::Create()->AddComponent<ItemEffectTimers>();
  const Ref<PlayerController> player = DormantPlayer();
  const float gravity = GravityOf(player);
  const char* tag = ItemEffectTimers::speedBoostTag;

  timers->StartWithDefault(tag, player);
  timers->StartWithDefault(tag, player);
  timers->StartWithDefault(tag, player, true);
  EXPECT_FLOAT_EQ(GravityOf(player), gravity * ItemEffectRules::Get().speedBoostGravityFactor);

  // The next match's player gets what still runs.
  const Ref<PlayerController> next = DormantPlayer();
  timers->RestoreAll(next);
  EXPECT_FLOAT_EQ(GravityOf(next), gravity * ItemEffectRules::Get().speedBoostGravityFactor);

  timers->End(tag, next);
  EXPECT_FLOAT_EQ(GravityOf(next), gravity);
  EXPECT_FALSE(ItemEffectTimers::HasTimer(tag));
}

}  // namespace
}  // namespace quenzo
