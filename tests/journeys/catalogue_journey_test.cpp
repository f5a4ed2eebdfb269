/*
 * Checks the item tables against each other and then against what a player gets in running
 * sessions. A test builds a profile and hands it to Play with a callback that runs inside the
 * game; the chat test gives PlayTogether two of them, kept in step by cues. The table tests look
 * up each tag's category, price, name and model through the static registries. The match tests
 * reach the same items through saved state: the profile or the game fills Storage, a match is
 * entered, and armour, gadget or chat is read once the scene is ready. The pet test carries state
 * from one session to the next through a shared cloud.
 */
#include "engine/base/text.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/item_links.h"
#include "game/core/definitions/item_storage_keys.h"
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
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/hud_item_element.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_armour.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/touch/touch_controls.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "support/journey.h"
#include "support/matches.h"

namespace quenzo {
namespace {

using CatalogueJourney = Journey;

TestProfile BlankProfile() {
  return TrainedProfile().StartingIn("Blank");
}

// The expectations don't stop the test, so one run reports every faulty tag of a loop, each
// printed with its failure.
void ExpectOnSale(const std::string& tag, int category) {
  EXPECT_EQ(ItemRegistry::GetCategory(tag), category) << tag;
  EXPECT_TRUE(ItemRegistry::GetPrice(tag, category)) << tag;
  EXPECT_TRUE(ItemRegistry::LoadPrefab(tag, category)) << tag;
}

// Tags such as "timber_cap" start in lower case, so a lookup that hands back the raw tag instead
// of a display name fails here. The emptiness test comes first because front() needs at least one
// character.
void ExpectNamed(const std::string& name) {
  EXPECT_TRUE(!name.empty() && std::isupper(name.front())) << name;
}

TEST_F(CatalogueJourney, EveryTagHasACategoryNamePriceIconAndModel) {
  Play(BlankProfile(), [](Game&) {
    // The loops below visit only what the tables hold, so an entry that dropped out would go
    // unnoticed without these fixed sizes. Adding or removing an item means changing them.
    EXPECT_EQ(Wardrobe::Items().size(), 107u);
    EXPECT_EQ(ItemCategoryTable::textTermByTag().size(), 68u);
    EXPECT_EQ(ItemCategoryTable::armourByTag().size(), 45u);
    for (const WearDesign& item : Wardrobe::Items()) {
      ExpectOnSale(item.tag, item.category);
      ExpectNamed(ItemRegistry::GetDisplayName(item.tag, item.category));
      EXPECT_TRUE(ItemRegistry::LoadCategoryModel(item.tag, item.category)) << item.tag;
    }

    EXPECT_EQ(UpgradeCatalogue::get_RecordByTag().size(), 71u);
    EXPECT_EQ(UpgradeCatalogue::RecordsOfCategory(GadgetCategory::Tools)->size(), 23u);
    for (const auto& [tag, record] : UpgradeCatalogue::get_RecordByTag()) {
      // The gadget category's number serves as the registry's category number too; ExpectOnSale
      // fails if the two numberings drift apart.
      ExpectOnSale(tag, static_cast<int>(record->Category));
      ExpectNamed(ItemRegistry::GetDisplayNameOfTag(tag));
      // The asset carries the tag without its level suffix, so tags that differ only in that
      // suffix must load an asset of the same name.
      EXPECT_EQ(UpgradeCatalogue::LoadBaseAsset(tag)->name(), UpgradeCatalogue::StripLevelSuffix(tag));
      EXPECT_TRUE(Gadget::Create(record)) << tag;
    }

    // Weapons are priced by their second key.
    for (const ItemRecord* weapon : ItemRegistry::SelectRecords(true)) {
      const int category = ItemRegistry::GetCategory(weapon->Tag);
      // Weapon categories lie below kHat, where the wearable ones begin; a negative result fails
      // as well.
      EXPECT_TRUE(category >= 0 && category < ItemCategory::kHat) << weapon->Tag;
      EXPECT_TRUE(ItemRegistry::GetPrice(weapon->AltKey, category)) << weapon->Tag;
      EXPECT_TRUE(ItemRegistry::LoadPrefab(weapon->Tag, category)) << weapon->Tag;
      EXPECT_TRUE(ItemRegistry::LoadWeaponComponentOfTag(weapon->Tag)) << weapon->Tag;
      ExpectNamed(ItemRegistry::GetDisplayNameOfTag(weapon->Tag));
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
    // One boot is dressed again for each tag, so every pass also shows that the new material
    // replaces the one before it.
    const Ref<GameObject> boot = Instantiate(Resources::Load<GameObject>(Wardrobe::kBootModel));
    for (const std::string& tag : ItemCategoryTable::GetCategoryTags(ItemCategory::kBoots, false)) {
      boot->GetComponent<MaterialSet>()->ApplyByName(ItemLinks::SlotSubstitutions().at(tag));
      EXPECT_EQ(boot->GetComponent<Renderer>()->sharedMaterial(), Resources::Load<Material>("items/boots/" + tag));
    }
  });
}

TEST_F(CatalogueJourney, TiersGateArmourAndGadgets) {
  Play(BlankProfile(), [](Game&) {
    EXPECT_EQ(ItemCategoryTable::GetItemStat("nova_bulwark", 0), 3);
    EXPECT_EQ(ItemCategoryTable::GetItemStat("timber_plate", 0), 2);
    EXPECT_EQ(ItemCategoryTable::GetCombinedArmour("timber_cap", "timber_plate"), 3);
    EXPECT_EQ(UpgradeCatalogue::ChainStartsOfTier(0).size(), 8u);
    // The match must be exact: a record that needs tier 1 fails if it turns up among the
    // candidates for tier 0.
    for (const std::string& tag : UpgradeCatalogue::UpgradeCandidates(0)) {
      EXPECT_EQ(UpgradeCatalogue::get_RecordByTag().at(tag)->RequiredTier, 0) << tag;
    }
  });
}

// Chain and level are positions counted from 0, so Worn(kCape, 3, 2) is the third level of the
// fourth cape chain. The at() calls reject a position outside the table instead of reading past
// its end.
const std::string& Worn(int category, int chain, int level) {
  return ItemCategoryTable::chainsByCategory().at(category).at(chain).at(level);
}

// The best helmet on a player of the third tier counts only as the best helmet of that tier, and the toughest cape
// adds a quarter to it.
TEST_F(CatalogueJourney, ArmourAtSpawnIsCappedByThePlayersTier) {
  for (const bool caped : {false, true}) {
    const TestProfile tierTwo = TrainedProfile().WithLevel(12).StartingIn("Blank").Prepared([caped] {
      const std::string& helmet = Worn(ItemCategory::kHat, 0, 17);
      // Each piece takes two entries: 1 under its own tag, and its tag under the key of the slot
      // where it is worn. The early return below leaves out both for the cape.
      Storage::SetInt(helmet, 1);
      Storage::SetString(ItemStorageKeys::get_WornHatKey(), helmet);
      if (!caped) return;
      const std::string& cape = Worn(ItemCategory::kCape, 3, 2);
      Storage::SetInt(cape, 1);
      Storage::SetString(ItemStorageKeys::get_WornCapeKey(), cape);
    });
    Play(tierTwo, [caped](Game& game) {
      // Tiers count from 0, so 2 is the third. The armour figures hold for this tier alone, hence
      // the stop if level 12 lands in another.
      ASSERT_EQ(ExperienceController::GetCurrentTier(), 2);
      BeginArena(game);
      // Without the cape the helmet gives 14; with it, 14 + 14 / 4 = 17.5.
      EXPECT_FLOAT_EQ(PlayerArmour::get_Hat(), caped ? 17.5f : 14) << caped;
    });
  }
}

// Nothing is equipped by hand: the game itself gives a new player the first grenade, which the gadget button throws;
// the other two slots are there, empty.
TEST_F(CatalogueJourney, ANewPlayerStartsWithTheFirstGrenadeAndThrowsIt) {
  Play(BlankProfile(), [](Game& game) {
    const std::string& grenade = UpgradeCatalogue::get_Chains().at(9).front();
    EXPECT_EQ(UpgradeCatalogue::GetSlotTag(GadgetCategory::Throwing), grenade);
    EXPECT_TRUE(UpgradeCatalogue::IsOwned(grenade));
    for (const GadgetCategory empty : {GadgetCategory::Tools, GadgetCategory::Support}) {
      EXPECT_TRUE(Storage::HasKey(UpgradeCatalogue::UpgradeSlotKey(empty)));
      EXPECT_EQ(UpgradeCatalogue::GetSlotTag(empty), "");
    }
    BeginArena(game);
    game.WaitUntil("the gadget button",
                   [] { return TouchControls::Instance->get_GadgetElement()->gameObject()->activeInHierarchy(); });
    const std::shared_ptr<Gadget> gadget = GadgetSlots::get_Selected();
    ASSERT_TRUE(gadget);
    EXPECT_EQ(gadget->get_Info().Tag, grenade);
    // The last wait takes "not ready" as proof of the throw, so a gadget that wasn't ready to
    // begin with would pass without being thrown.
    ASSERT_TRUE(gadget->IsReady());
    const Vector2 button = TouchControls::Instance->get_GadgetSlotRects()[0].center();
    Game::TouchDown(3, TouchControls::Instance->get_GadgetElement()->gameObject(), button);
    // The touch stays down over two steps and is lifted before a third, so press and release fall
    // in different frames. Both calls must name the same finger, 3.
    game.Step();
    game.Step();
    InputFeed::TouchUp(3);
    game.Step();
    game.WaitUntil("the grenade thrown", [&] { return !gadget->IsReady(); }, 3);
  });
}

// A blocked word, typed in mixed case, reaches the other player of a match masked; the rest of the line as typed.
TEST_F(CatalogueJourney, ABlockedWordInAChatLineReachesTheOtherPlayerMasked) {
  const auto enter = [](Game& game, bool host) {
    host ? HostOnlineMatch(game, GameMode::kFreeForAll) : JoinOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    // Neither side goes on until it sees both players, so the chat line can't be sent into a match
    // that the other has yet to join.
    game.WaitUntil("both bodies", [] { return MatchSceneInitializer::players.size() == 2; });
  };
  PlayTogether({{BlankProfile(),
                 [&](Game& game) {
                   enter(game, true);
                   game.AwaitCue("listening");
                   PlayerController::Local()->feed->SendChatMessage("Well played, IdIoT!", false, "");
                   // The host stays in the match until the guest has read the line; leaving sooner
                   // could end the match under the guest's checks.
                   game.AwaitCue("read");
                 }},
                {BlankProfile(), [&](Game& game) {
                   enter(game, false);
                   game.Cue("listening");
                   const Ref<Transform> hud = MatchHud::Instance->transform();
                   game.WaitUntil("the chat line",
                                  [&] { return hud->Find("Main/Chat/Row0")->gameObject()->activeSelf(); });
                   const std::string line = hud->Find("Main/Chat/Row0/Text")->GetComponent<UILabel>()->text();
                   EXPECT_NE(line.find("Well played, ***!"), std::string::npos) << line;
                   // Lower-casing the line first catches the word in whatever case it might have
                   // slipped through.
                   EXPECT_EQ(Text::ToLower(line).find("idiot"), std::string::npos) << line;
                   game.Cue("read");
                 }}});
}

// Every worn item and every gadget side by side, as sheets to look at.
void ShowSheet(Game& game, const std::string& name, const std::vector<Ref<GameObject>>& models, int columns) {
  const Ref<GameObject> eye = GameObject::Create("SheetCamera");
  eye->set_tag("MainCamera");
  const Ref<Camera> camera = eye->AddComponent<Camera>();
  // The orthographic size is half the height in view, so the larger need of rows and columns
  // decides. For 6 rows of 18, the rows need 3 + 0.3 = 3.3 and the columns 9.3 * 9 / 16 = 5.23, so
  // the width sets it.
  camera->orthographic = true;
  // Rounds up, so that a part-filled last row counts: 107 models in 18 columns give 124 / 18 = 6
  // rows.
  const int rows = (static_cast<int>(models.size()) + columns - 1) / columns;
  // A cell is one unit wide, on a screen of 16 by 9.
  camera->orthographicSize =
      std::max(static_cast<float>(rows) / 2 + 0.3f, (static_cast<float>(columns) / 2 + 0.3f) * 9 / 16);
  camera->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);
  eye->transform()->set_position({0, 0, -20});
  const Ref<GameObject> sheet = GameObject::Create("Sheet");
  for (size_t index = 0; index < models.size(); ++index) {
    const Ref<GameObject> model = Instantiate(models[index]);
    model->transform()->SetParent(sheet->transform());
    // The turn has to come before the bounds are read, since they are used to fit and centre the
    // model as it will be seen.
    model->transform()->set_rotation(Quaternion::Euler(-15, 200, 0));
    const std::vector<Ref<Renderer>> parts = model->GetComponentsInChildren<Renderer>();
    ASSERT_FALSE(parts.empty()) << models[index]->name();
    // Starts from a real part's box; an empty box at the origin would stretch the result towards
    // that point.
    Bounds bounds = parts.front()->bounds();
    for (const Ref<Renderer>& part : parts)
      bounds.Encapsulate(part->bounds());
    const Vector3 size = bounds.size();
    // The longer of width and height becomes 0.85 of a cell, so a model 2 wide and 1 high is
    // scaled by 0.425. Depth plays no part in the fit, and the 0.01 keeps a flat or empty box from
    // dividing by zero.
    const float scale = 0.85f / std::max({size.x, size.y, 0.01f});
    model->transform()->set_localScale(model->transform()->localScale() * scale);
    const int column = static_cast<int>(index) % columns;
    const int row = static_cast<int>(index) / columns;
    // Centres the grid on the origin with the first row on top: in 18 columns x runs from -8.5 to
    // 8.5, and in 6 rows y runs from 2.5 down to -2.5.
    const Vector3 cell(static_cast<float>(column) - static_cast<float>(columns - 1) / 2,
                       static_cast<float>(rows - 1) / 2 - static_cast<float>(row), 0);
    // The bounds were measured before scaling, so the distance from pivot to centre shrinks by the
    // same factor. With the centre 1 above the pivot and a scale of 0.5, the pivot goes 0.5 below
    // the middle of the cell.
    model->transform()->set_position(cell - (bounds.center - model->transform()->position()) * scale);
  }
  game.Wait(0.3f);
  game.Screenshot(name);
  // Camera and models go only after the screenshot, and must go before another sheet is drawn over
  // the same place.
  Destroy(eye);
  Destroy(sheet);
}

TEST_F(CatalogueJourney, TheSheetsOfEveryWornItemAndGadget) {
  Play(BlankProfile(), [](Game& game) {
    std::vector<Ref<GameObject>> wear;
    for (const WearDesign& item : Wardrobe::Items()) {
      const Ref<GameObject> model = ItemRegistry::LoadCategoryModel(item.tag, item.category);
      ASSERT_TRUE(model) << item.tag;
      wear.push_back(model);
    }
    ShowSheet(game, "wear_sheet", wear, 18);
    game.Wait(0.1f);

    std::vector<Ref<GameObject>> gadgets;
    for (const UpgradeCatalogue::Chain& chain : UpgradeCatalogue::get_Chains())
      gadgets.push_back(UpgradeCatalogue::LoadBaseAsset(chain.front()));
    ShowSheet(game, "gadget_sheet", gadgets, 10);
  });
}

TEST_F(CatalogueJourney, PetsEvolveAndMergeAcrossTwoProfiles) {
  const TestProfile first = BlankProfile();
  // The second profile shares only the first one's cloud, so the puppy can reach it by no way but
  // the sync.
  const TestProfile second = BlankProfile().WithCloudOf(first);
  // The order matters: syncing is switched on before it is asked for, and the collection loads
  // last so that it holds the merged records.
  const auto sync = [] {
    Storage::set_CloudSyncEnabled(true);
    RecordSync::Sync();
    DefinitionCollection::get_Instance()->Load();
  };
  Play(first, [&](Game&) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    pets->AddPet("pet_puppy_2");
    pets->SetSelection("pet_puppy_0");
    // One puppy isn't enough to evolve. The second one added below makes it possible, and evolving
    // uses up the count, which then reads 0.
    EXPECT_FALSE(pets->CanEvolve("puppy"));
    pets->AddPet("puppy");
    EXPECT_EQ(pets->EvolvePet("puppy")->current.count, 0);
    pets->RenamePet("puppy", "Rex");
    sync();
  });
  Play(second, [&](Game&) {
    // The owl is added before the sync, so each side holds a pet that the other lacks and the
    // merge must keep the puppy beside it.
    DefinitionCollection::get_Instance()->AddPet("owl");
    sync();
    const PetRecord* puppy = DefinitionCollection::get_Instance()->FindPetById("puppy");
    ASSERT_TRUE(puppy);
    EXPECT_EQ(puppy->name, "Rex");
  });
  Play(first, [&](Game&) {
    sync();
    // The selection was saved as pet_puppy_0 before the puppy evolved; it has to follow the pet to
    // its next stage and survive the second profile's sync.
    EXPECT_EQ(DefinitionCollection::GetSavedSelection(), "pet_puppy_1");
    const std::vector<std::string> list = DefinitionCollection::get_Instance()->GetDisplayList();
    EXPECT_EQ(list.front(), "pet_puppy_1");
    EXPECT_EQ(std::ranges::count_if(list, DefinitionCollection::IsPlaceholderId), 15);
  });
}

}  // namespace
}  // namespace quenzo
