#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "game/progression/pets/pet_kinds.h"
#include "game/progression/pets/pet_network_sync.h"
#include "game/progression/pets/position_trail.h"

namespace quenzo {
namespace {

Ref<FlyingPetBehaviour> MakeFlyer() {
  const Ref<GameObject> object = GameObject::CreateDormant("Flyer");
  GameObject::Create(PetBehaviour::kModelChild, object->transform());
  const Ref<FlyingPetBehaviour> pet = object->AddComponent<FlyingPetBehaviour>();
  pet->networkSync = object->AddComponent<PetNetworkSync>();
  pet->networkSync->pet = pet;
  object->EnterScene();
  pet->set_IsMine(false);  // Nothing else steers it.
  FrameLoop::Step();
  return pet;
}

// The flyer takes a fixed step a frame towards the trail's waypoint, and holds still at the trail's end, which a
// waypoint at the origin marks.
TEST(FlyingPetBehaviour, StepsAlongTheTrailAndHoldsStillAtItsEnd) {
  const Ref<FlyingPetBehaviour> pet = MakeFlyer();
  Vector3 source{0, 0, 0};
  pet->Trail()->Begin([&] { return source; }, FlyingPetBehaviour::kTrailSpacing, FlyingPetBehaviour::kTrailInterval);
  pet->transform()->set_position({1, 0, 0});
  pet->MoveAlongTrail();
  EXPECT_EQ(pet->transform()->position(), (Vector3{1, 0, 0}));

  source = {3, 0, 0};
  pet->Trail()->Begin([&] { return source; }, FlyingPetBehaviour::kTrailSpacing, FlyingPetBehaviour::kTrailInterval);
  pet->MoveAlongTrail();
  // The speed stat of 4, at a factor of 1, by the fixed 0.015 of a frame.
  EXPECT_NEAR(pet->transform()->position().x, 1 + 4 * FlyingPetBehaviour::kStepScale, 1e-5f);

  // Within reach of the last waypoint there is nothing further: it waits for the next sample.
  pet->transform()->set_position({2.9f, 0, 0});
  pet->MoveAlongTrail();
  EXPECT_EQ(pet->transform()->position(), (Vector3{2.9f, 0, 0}));
}

}  // namespace
}  // namespace quenzo
