#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/frame_loop.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_type.h"
#include "game/progression/pets/pet_effects.h"
#include "game/progression/pets/pet_kinds.h"
#include "game/progression/pets/pet_network_sync.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

Ref<GroundPetBehaviour> MakeWalker() {
  const Ref<GameObject> object = GameObject::CreateDormant("Walker");
  GameObject::Create(PetBehaviour::kModelChild, object->transform());
  object->AddComponent<NavMeshAgent>();
  const Ref<GroundPetBehaviour> pet = object->AddComponent<GroundPetBehaviour>();
  pet->networkSync = object->AddComponent<PetNetworkSync>();
  pet->networkSync->pet = pet;
  object->EnterScene();
  pet->set_IsMine(false);  // Nothing else steers it.
  FrameLoop::Step();
  return pet;
}

// A walking pet whose agent is switched off can follow no more, and comes back beside its owner instead; off the
// navigation mesh it walks straight on.
TEST(GroundPetBehaviour, WithItsAgentSwitchedOffItFollowsNoMore) {
  const Ref<GroundPetBehaviour> pet = MakeWalker();
  const Ref<NavMeshAgent> agent = pet->GetComponent<NavMeshAgent>();
  agent->set_enabled(true);
  EXPECT_TRUE(pet->CanWalkToOwner());
  agent->set_enabled(false);
  EXPECT_FALSE(pet->CanWalkToOwner());
}

// A chase ends by appearing beside the target only in a game of one player, only within the pet's reach-check
// distance, never beside a creature of the match, and only when no way on the ground ends within a bite of it: here
// the target stands on a block that no way climbs.
TEST(GroundPetBehaviour, AChaseWarpsOnlyToATargetThatCannotBeWalkedTo) {
  AddFloor(40);
  const Ref<GameObject> surface = SpawnObject("NavMeshSurface: {}");
  AddBlock({0, 1.5f, 6}, {2, 3, 2});
  AddBlock({0, 1.5f, 10}, {2, 3, 2});
  const Ref<GroundPetBehaviour> pet = MakeWalker();
  const DefinitionRecord* tiger = DefinitionCollection::GetRecordOrOwn("tiger");
  ASSERT_TRUE(tiger);
  ASSERT_GT(tiger->ReachCheckDistance, 6.8f);
  ASSERT_LT(tiger->ReachCheckDistance, 10.4f);
  pet->set_Definition(tiger);
  pet->transform()->set_position({0, 0, 0});
  const Ref<GameObject> target = GameObject::Create("Target");

  struct Case {
    const char* what;
    Vector3 at;
    bool multiplayer, creature, warps;
  };
  for (const Case& c : {Case{"on the block", {0, 3, 6}, false, false, true},
                        Case{"on the block, online", {0, 3, 6}, true, false, false},
                        Case{"on the block, a creature", {0, 3, 6}, false, true, false},
                        Case{"on the block, out of reach", {0, 3, 10}, false, false, false},
                        Case{"on the floor", {4, 0, 0}, false, false, false},
                        Case{"where the pet stands", {0, 0, 0}, false, false, false}}) {
    target->transform()->set_position(c.at);
    MatchType::Current().IsMultiplayer = c.multiplayer;
    if (c.creature) MatchSceneInitializer::creatureObjects.push_back(target);
    EXPECT_EQ(pet->ShouldWarpTo(target->transform()), c.warps) << c.what;
    MatchSceneInitializer::creatureObjects.clear();
  }
  MatchType::Current().IsMultiplayer = false;

  pet->WarpTo({0, 3, 6});
  EXPECT_EQ(pet->transform()->position(), (Vector3{0, 3, 6}));
}

// A walker of the local player with a death effect of its own, which stands apart from it as in a match.
Ref<GroundPetBehaviour> MakeMortalWalker() {
  const Ref<GameObject> object = GameObject::CreateDormant("Walker");
  GameObject::Create(PetBehaviour::kModelChild, object->transform());
  object->AddComponent<NavMeshAgent>();
  const Ref<GroundPetBehaviour> pet = object->AddComponent<GroundPetBehaviour>();
  pet->networkSync = object->AddComponent<PetNetworkSync>();
  pet->networkSync->pet = pet;
  const Ref<GameObject> effectObject = GameObject::Create("DeathEffect");
  pet->deathEffect = effectObject->AddComponent<PetTimedEffect>();
  pet->deathEffect->duration = 100;
  effectObject->SetActive(false);
  pet->set_Definition(DefinitionCollection::GetRecordOrOwn("tiger"));
  object->EnterScene();
  FrameLoop::Step();
  return pet;
}

// A pet that goes while its death effect still plays, as when the match that it died in is left, lets the effect end
// without it: nothing is asked of the pet that is gone. While the pet stays, the effect's end moves it on to wait for
// its revival.
TEST(GroundPetBehaviour, GoingWhileItsDeathEffectPlaysLeavesTheEffectToEndAlone) {
  const Ref<GroundPetBehaviour> pet = MakeMortalWalker();
  const Ref<PetTimedEffect> effect = pet->deathEffect;
  ASSERT_TRUE(pet->get_IsMine());
  pet->ChangeState(PetStateId::Dead);
  ASSERT_EQ(pet->CurrentStateId(), PetStateId::Dead);
  ASSERT_TRUE(effect->IsShown());
  Destroy(pet->gameObject());
  FrameLoop::Step();
  EXPECT_FALSE(pet);
  EXPECT_FALSE(effect);

  const Ref<GroundPetBehaviour> kept = MakeMortalWalker();
  kept->ChangeState(PetStateId::Dead);
  ASSERT_TRUE(kept->deathEffect->IsShown());
  kept->deathEffect->gameObject()->SetActive(false);
  EXPECT_EQ(kept->CurrentStateId(), PetStateId::AwaitRespawn);
}

}  // namespace
}  // namespace quenzo
