/*
 * Checks three small components through their public calls: a button that passes clicks on, a zone
 * whose pull depends on distance, and a registry that times cooldowns. Time is moved by hand, so
 * nothing waits.
 */
#include "engine/base/clock.h"
#include "engine/scene/frame_loop.h"
#include "game/core/components/button_handler.h"
#include "game/core/social/cooldown_registry.h"
#include "game/match/contacts/range_falloff.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {
namespace {

TEST(ButtonHandler, RaisesClickedOnlyWhileEnabled) {
  const Ref<ButtonHandler> button = GameObject::Create()->AddComponent<ButtonHandler>();
  int clicks = 0;
  // Counts a click only if the button names itself as the sender.
  button->Clicked.Add([&](Ref<ButtonHandler> sender) { clicks += sender == button; });
  button->gameObject()->Notify(&ScriptBehaviour::OnClick);
  button->isEnabled = false;
  button->gameObject()->Notify(&ScriptBehaviour::OnClick);
  EXPECT_EQ(clicks, 1);
}

TEST(RangeFalloff, PullsBetweenItsRadiiWhileEnabled) {
  const Ref<RangeFalloff> zone = GameObject::Create()->AddComponent<RangeFalloff>();
  zone->outerRadius = 10;
  zone->nearValue = 1;
  zone->farValue = 0;
  // Distances are given squared: 100 is the outer radius of 10, where the pull has faded to 0.
  const std::pair<float, float> cases[] = {{2, -1}, {4, 0}, {50, 0.5f}, {100, 0}};
  for (const auto& [sqrDistance, pull] : cases) {
    EXPECT_EQ(zone->Evaluate(sqrDistance), pull);
  }
  // The zone enters this shared list by itself and must leave it when destroyed.
  EXPECT_EQ(MatchSceneInitializer::effectZones.size(), 1u);
  DestroyImmediate(zone->gameObject());
  EXPECT_TRUE(MatchSceneInitializer::effectZones.empty());
}

TEST(CooldownRegistry, ACooldownLastsFifteenMinutes) {
  FrameLoop::Step();
  CooldownRegistry* registry = CooldownRegistry::get_Instance();
  EXPECT_TRUE(registry->IsCooldownOver("42"));
  registry->Record("42", Time::realtimeSinceStartup());
  // Just under 900 seconds, then just over at 900.1.
  Clock::Advance(899.9);
  EXPECT_FALSE(registry->IsCooldownOver("42"));
  Clock::Advance(0.2);
  EXPECT_TRUE(registry->IsCooldownOver("42"));
}

}  // namespace
}  // namespace quenzo
