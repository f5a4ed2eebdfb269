#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "game/match/maps/match_time_material_animator.h"
#include "game/match/maps/teleporter.h"
#include "game/match/matchmaking/number_stepper.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// The partner's exit is turned by whole turns first, so that the player always comes out facing away from its pad.
TEST(Teleporter, TheTurnIsTakenFromTheExitsAngles) {
  const struct {
    float own;
    float partner;
    float turn;
  } cases[] = {{350, 10, -160}, {0, 180, 0}, {90, 90, -180}, {10, 350, 160}};
  for (const auto& [own, partner, turn] : cases)
    EXPECT_FLOAT_EQ(Teleporter::TurnBetween(own, partner), turn) << own << " to " << partner;
}

// Three keys over a six-minute match: key 0 to 1 in the first two minutes, 1 to 2 in the next two, then key 2.
TEST(MatchTimeMaterialAnimator, TheKeysSplitTheMatchIntoEqualParts) {
  const Ref<GameObject> object = SpawnObject(R"(
name: Sky
MatchTimeMaterialAnimator:
  entries: [{colourKeys: [[0, 0, 0, 1], [1, 1, 1, 1], [1, 0, 0, 1]], valueKeys: [0, 10, 20]}]
)");
  const Ref<MatchTimeMaterialAnimator> animator = object->GetComponent<MatchTimeMaterialAnimator>();
  FrameLoop::Step();
  const struct {
    float remaining;
    Color colour;
    float value;
  } cases[] = {{300, {0.5f, 0.5f, 0.5f, 1}, 5},
               {180, {1, 0.5f, 0.5f, 1}, 15},
               {60, {1, 0, 0, 1}, 20},
               {0, {1, 0, 0, 1}, 20},
               {360, {1, 0, 0, 1}, 20}};
  for (const auto& [remaining, colour, value] : cases) {
    animator->Advance(360, remaining);
    const MaterialTrack& track = animator->entries[0];
    EXPECT_NEAR(track.currentColour.r, colour.r, 1e-4) << remaining;
    EXPECT_NEAR(track.currentColour.g, colour.g, 1e-4) << remaining;
    EXPECT_NEAR(track.currentValue, value, 1e-3) << remaining;
  }
  animator->ResetTracks();
  EXPECT_EQ(animator->entries[0].currentValue, 0);
}

// The stepper of a new room's size never leaves 4 to 8.
TEST(NumberStepper, TheValueStaysWithinItsBounds) {
  const Ref<GameObject> object = SpawnObject(R"(
name: Players
NumberStepper: {plusButton: Plus, minusButton: Minus, valueLabel: Value}
children:
  - {name: Plus, ButtonHandler: {}}
  - {name: Minus, ButtonHandler: {}}
  - {name: Value, UILabel: {text: ""}}
)");
  const Ref<NumberStepper> stepper = object->GetComponent<NumberStepper>();
  FrameLoop::Step();
  stepper->Decrease();
  EXPECT_EQ(stepper->value, 4);
  for (int i = 0; i < 6; ++i)
    stepper->Increase();
  EXPECT_EQ(stepper->value, 8);
  stepper->Decrease();
  FrameLoop::Step();
  EXPECT_EQ(stepper->value, 7);
}

}  // namespace
}  // namespace quenzo
