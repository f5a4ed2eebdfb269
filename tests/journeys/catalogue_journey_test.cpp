#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/record_sync.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/material_set.h"
#include "game/items/wear/wardrobe.h"
#include "game/localization/localizer.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

using CatalogueJourney = Journey;

TestProfile BlankProfile() {
  return TrainedProfile().StartingIn("Blank");
}

void ExpectOnSale(const std::string& tag, int category) {
  EXPECT_EQ(ItemRegistry::GetCategory(tag), category) << tag;
  EXPECT_TRUE(ItemRegistry::GetPrice(tag, category)) << tag;
  EXPECT_TRUE(ItemRegistry::LoadPrefab(tag, category)) << tag;
}

void ExpectNamed(const std::string& name) {
  EXPECT_TRUE(!name.empty() && std::isupper(name.front())) << name;
}

TEST_F(CatalogueJourney, EveryTagHasACategoryNamePriceIconAndModel) {
  Play(BlankProfile(), [](Game&) {
    EXPECT_EQ(Wardrobe::Items().size(), 107u);
    EXPECT_EQ(ItemCategoryTable::textTermByTag().size(), 68u);
    EXPECT_EQ(ItemCategoryTable::armourByTag().size(), 45u);
    for (const WearDesign& item : Wardrobe::Items()) {
      ExpectOnSale(item.tag, item.category);
      ExpectNamed(ItemRegistry::GetDisplayName(item.tag, item.category));
      EXPECT_TRUE(ItemRegistry::LoadCategoryResourceB(item.tag, item.category)) << item.tag;
    }

    EXPECT_EQ(UpgradeCatalogue::get_RecordByTag().size(), 71u);
    EXPECT_EQ(UpgradeCatalogue::RecordsOfCategory(GadgetCategory::Tools)->size(), 23u);
    for (const auto& [tag, record] : UpgradeCatalogue::get_RecordByTag()) {
      ExpectOnSale(tag, static_cast<int>(record->Category));
      ExpectNamed(ItemRegistry::GetDisplayNameOfTag(tag));
      EXPECT_EQ(UpgradeCatalogue::LoadBaseAsset(tag)->name(), UpgradeCatalogue::StripLevelSuffix(tag));
      EXPECT_TRUE(Gadget::Create(record)) << tag;
    }

    EXPECT_EQ(DefinitionTable::Designs().size(), 102u);
    for (const auto& [id, pet] : DefinitionTable::get_Records()) {
      ExpectOnSale(id, ItemCategory::kPet);
      ExpectNamed(Localizer::Get(pet.NameTerm));
      EXPECT_TRUE(Resources::Load<GameObject>(pet.get_PrefabPath())) << id;
    }
  });
}

TEST_F(CatalogueJourney, TheSharedBootTakesEveryPairsMaterial) {
  Play(BlankProfile(), [](Game&) {
    const Ref<GameObject> boot = Instantiate(Resources::Load<GameObject>(Wardrobe::kBootModel));
    for (const std::string& tag : ItemCategoryTable::GetCategoryTags(ItemCategory::kBoots, false)) {
      boot->GetComponent<MaterialSet>()->ApplyByName(GlobalDefinitions::SlotSubstitutions().at(tag));
      EXPECT_EQ(boot->GetComponent<Renderer>()->sharedMaterial(), Resources::Load<Material>("items/boots/" + tag));
    }
  });
}

TEST_F(CatalogueJourney, TiersGateArmourAndGadgets) {
  Play(BlankProfile(), [](Game&) {
    EXPECT_EQ(ItemCategoryTable::GetItemStat("nova_bulwark", 0), 3);
    EXPECT_EQ(ItemCategoryTable::GetItemStat("timber_plate", 0), 2);
    EXPECT_EQ(ItemCategoryTable::GetCombinedArmour("timber_cap", "timber_plate"), 3);
    EXPECT_EQ(UpgradeCatalogue::FirstTagsOfTier(0).size(), 8u);
    for (const std::string& tag : UpgradeCatalogue::UpgradeCandidates(0)) {
      EXPECT_EQ(UpgradeCatalogue::get_RecordByTag().at(tag)->RequiredTier, 0) << tag;
    }
  });
}

TEST_F(CatalogueJourney, PetsEvolveAndMergeAcrossTwoProfiles) {
  const TestProfile first = BlankProfile();
  const TestProfile second = BlankProfile().WithCloudOf(first);
  const auto sync = [] {
    Storage::set_CloudSyncEnabled(true);
    RecordSync::Sync();
    DefinitionCollection::get_Instance()->Load();
  };
  Play(first, [&](Game&) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    pets->AddPet("pet_puppy_2");
    pets->SetSelection("pet_puppy_0");
    EXPECT_FALSE(pets->CanEvolve("puppy"));
    pets->AddPet("puppy");
    EXPECT_EQ(pets->EvolvePet("puppy")->current.count, 0);
    pets->RenamePet("puppy", "Rex");
    sync();
  });
  Play(second, [&](Game&) {
    DefinitionCollection::get_Instance()->AddPet("owl");
    sync();
    const PetRecord* puppy = DefinitionCollection::get_Instance()->FindPetById("puppy");
    ASSERT_TRUE(puppy);
    EXPECT_EQ(puppy->name, "Rex");
  });
  Play(first, [&](Game&) {
    sync();
    EXPECT_EQ(DefinitionCollection::GetSavedSelection(), "pet_puppy_1");
    const std::vector<std::string> list = DefinitionCollection::get_Instance()->GetDisplayList();
    EXPECT_EQ(list.front(), "pet_puppy_1");
    EXPECT_EQ(std::ranges::count_if(list, DefinitionCollection::IsPlaceholderId), 15);
  });
}

}  // namespace
}  // namespace quenzo
