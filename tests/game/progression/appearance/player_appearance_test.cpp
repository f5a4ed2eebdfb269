#include "game/progression/appearance/player_appearance.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/frame_loop.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wardrobe.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"

namespace quenzo {
namespace {

TEST(PlayerAppearance, AMotionGivesItsPoseAndATieGoesForwardOrBack) {
  struct Case {
    Vector2 input;
    bool flying;
    MovementPose mode;
  };
  using enum MovementPose;
  for (const Case& c : {Case{{0, 1}, false, Walk}, Case{{0, -1}, false, WalkBack}, Case{{-1, 0}, false, WalkLeft},
                        Case{{1, 0}, false, WalkRight}, Case{{1, 1}, false, Walk}, Case{{-1, -1}, false, WalkBack},
                        Case{{0, 1}, true, Fly}, Case{{0, -1}, true, FlyBack}, Case{{-1, 0.5f}, true, FlyLeft},
                        Case{{1, 0}, true, FlyRight}}) {
    EXPECT_EQ(PlayerAppearance::ModeOfMotion(c.input, c.flying), c.mode) << c.input.x << "," << c.input.y;
  }
}

std::vector<std::string> Hats() {
  std::vector<std::string> hats;
  for (const WearDesign& design : Wardrobe::Items()) {
    if (design.category == ItemCategory::kHat) hats.push_back(design.tag);
  }
  return hats;
}

// Another player's figure, as its copy on this device builds it from messages.
Ref<PlayerAppearance> CopyOfAnotherPlayer() {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  const auto look = body->GetComponentInChildren<PlayerAppearance>(true);
  // The player itself is left asleep: the match around it is not there.
  body->GetComponentInChildren<PlayerController>(true)->set_enabled(false);
  body->EnterScene();
  FrameLoop::Step();
  return look;
}

// A model that loads after a newer message came is not put beside the newer one.
TEST(PlayerAppearance, OnlyTheLastOfQuickMessagesIsWorn) {
  const std::vector<std::string> hats = Hats();
  ASSERT_GE(hats.size(), 2u);
  const Ref<PlayerAppearance> look = CopyOfAnotherPlayer();
  for (const std::string& id : {hats[0], hats[1]})
    look->OnHat(id, false);
  FrameLoop::StepFor(1);
  ASSERT_EQ(look->hatHolder->transform()->childCount(), 1);
  EXPECT_EQ(look->hatId, hats[1]);
}

// Walking plays the figure's steps; a rider's mount walks without them.
TEST(PlayerAppearance, ARiderLeavesTheStepsToHisMount) {
  const Ref<PlayerAppearance> look = CopyOfAnotherPlayer();
  const Ref<AudioSource> steps = look->GetComponent<AudioSource>();
  ASSERT_TRUE(steps);
  // The pose is set by hand, so the body's own motion may not change it.
  look->characterController->set_enabled(false);
  look->SetCharacterMode(MovementPose::Walk, false);
  ASSERT_TRUE(look->stepsOn);
  FrameLoop::Step();
  EXPECT_TRUE(steps->isPlaying());

  for (bool PlayerMounts::* ride : {&PlayerMounts::mounted, &PlayerMounts::riding}) {
    steps->Stop();
    look->player->mounts.Get()->*ride = true;
    FrameLoop::Step();
    EXPECT_FALSE(steps->isPlaying());
    look->player->mounts.Get()->*ride = false;
  }
}

}  // namespace
}  // namespace quenzo
