#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/frame_loop.h"
#include "game/progression/pets/pet_kinds.h"

namespace quenzo {
namespace {

// A walking pet whose agent is switched off can follow no more, and comes back beside its owner instead; off the
// navigation mesh it walks straight on.
TEST(GroundPetBehaviour, WithItsAgentSwitchedOffItFollowsNoMore) {
  const Ref<GameObject> object = GameObject::CreateDormant("Walker");
  GameObject::Create(PetBehaviour::kModelChild, object->transform());
  const Ref<NavMeshAgent> agent = object->AddComponent<NavMeshAgent>();
  const Ref<GroundPetBehaviour> pet = object->AddComponent<GroundPetBehaviour>();
  object->EnterScene();
  pet->set_IsMine(false);  // Nothing else steers it.
  FrameLoop::Step();

  agent->set_enabled(true);
  EXPECT_TRUE(pet->CanWalkToOwner());
  agent->set_enabled(false);
  EXPECT_FALSE(pet->CanWalkToOwner());
}

}  // namespace
}  // namespace quenzo
