// The pet that follows its owner into matches, the eggs it hatches from, the reward box and the daily rewards.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/game_time.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/online/config/settings/item_overrides.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/pets/pet_effects.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

// A trained player who owns one pet of the family and has it selected.
TestProfile WithPet(const std::string& family, TestProfile profile = TrainedProfile()) {
  return profile.Prepared([family] {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    pets->AddPet(family);
    pets->SetSelection(pets->FindPetById(family)->id);
  });
}

Ref<PetBehaviour> OwnPet() {
  const Ref<PlayerController> player = ItemManager::sharedManager->myPlayerController;
  return player ? player->get_OwnerObject() : nullptr;
}

[[maybe_unused]] Ref<PetBehaviour> OthersPet() {
  for (const Ref<GameObject>& object : MatchSceneInitializer::petObjects) {
    const Ref<PetBehaviour> pet = object ? object->GetComponent<PetBehaviour>() : nullptr;
    if (pet && !pet->get_IsMine()) return pet;
  }
  return nullptr;
}

// An arena without enemies, so that nothing but the script harms the player or draws the pet away.
void BeginQuietArena(Game& game) {
  BeginArena(game);
  WaveSpawner::Instance->set_enabled(false);
  for (const Ref<GameObject>& enemy : MatchSceneInitializer::creatureObjects) {
    if (enemy) Destroy(enemy);
  }
  game.Step();
}

class PetJourney : public Journey {};

TEST_F(PetJourney, APetFollowsItsOwnerIsKilledAndComesBackAfterItsDelay) {
  Play(WithPet("puppy").StartingIn("Blank"), [](Game& game) {
    BeginQuietArena(game);
    game.WaitUntil("the pet", [] { return OwnPet() && OwnPet()->get_Definition(); });
    const Ref<PetBehaviour> pet = OwnPet();
    const Ref<PlayerController> owner = ItemManager::sharedManager->myPlayerController;
    EXPECT_FLOAT_EQ(pet->get_Health(), pet->get_Definition()->get_MaxHealth());

    // It keeps up with its owner, who walks off.
    game.Wait(1);
    const Vector3 start = owner->myTransform->position();
    owner->myTransform->set_position(start + owner->myTransform->forward() * 6);
    game.WaitUntil(
        "the pet at its owner's side",
        [&] { return Vector3::Distance(pet->transform()->position(), owner->myTransform->position()) < 4; }, 10);
    owner->myTransform->set_rotation(
        Quaternion::LookRotation(pet->transform()->position() - owner->myTransform->position()));
    owner->playerCamera->transform()->set_localRotation(Quaternion::Euler(12, 0, 0));
    game.Wait(0.1f);
    game.Screenshot("pet_follows");

    // Without the settings' own numbers for the family, a pet has 9 health and comes back after 4 s.
    const std::string id = pet->get_Definition()->Id;
    ItemOverrides::MaxHealthOverrides.erase(id);
    ItemOverrides::ReviveDelayOverrides.erase(id);
    EXPECT_FLOAT_EQ(pet->get_MaxHealth(), 9);
    EXPECT_FLOAT_EQ(pet->GetRespawnDelay(), 4);
    game.WaitUntil("the end of its protection", [&] { return !pet->IsProtected(); }, 10);
    pet->ApplyDamage(nullptr, HitKind::Normal, 9);
    EXPECT_FALSE(pet->get_IsAlive());
    game.WaitUntil("the death effect", [&] { return pet->get_DeathEffect()->IsShown(); }, 5);
    game.WaitUntil("the end of the death effect", [&] { return !pet->get_DeathEffect()->IsShown(); }, 5);
    const double gone = Time::realtimeSinceStartup();
    game.WaitUntil("its return", [&] { return pet->get_IsAlive(); }, 10);
    EXPECT_GE(Time::realtimeSinceStartup() - gone, 3.9);
    EXPECT_LE(Time::realtimeSinceStartup() - gone, 4.3);
    EXPECT_FLOAT_EQ(pet->get_Health(), 9);
    game.WaitUntil(
        "the pet beside its owner",
        [&] { return Vector3::Distance(pet->transform()->position(), owner->myTransform->position()) < 4; }, 5);
  });
}

}  // namespace
}  // namespace quenzo
