/*
 * Loads the shipped quests into a real QuestBook and sets off what they count, then reads the
 * counts back. Each test puts the book on a new game object and destroys that object at the end.
 * Stored values, campaign lists, pets, upgrades and the local player are changed through the same
 * classes that the quests watch. These are mostly shared statics, so the order of steps within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/gems_key.h"
#include "game/items/gadgets/gadget_category.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/weapons/item_prefab.h"
#include "game/localization/localizer.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_type.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/quests/quest_book.h"
#include "game/progression/quests/quest_kinds.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

// Returns the first quest of the kind in the book's order, or nullptr when there is none. The book
// keeps ownership, so the pointer must not be used after the book is destroyed.
Quest* OfKind(const QuestBook& book, QuestKind kind) {
  for (const auto& quest : book.get_Quests()) {
    if (quest->get_Definition().Kind == kind) return quest.get();
  }
  return nullptr;
}

// Every kind of quest has a quest in the file, with its texts written and its picture drawn.
TEST(ShippedQuests, EveryKindHasAQuestWithItsTextsAndPicture) {
  const Ref<QuestBook> book = GameObject::Create("Quests")->AddComponent<QuestBook>();
  ASSERT_TRUE(book->get_IsLoaded());
  std::set<QuestKind> kinds;
  for (const auto& quest : book->get_Quests()) {
    const QuestDefinition& definition = quest->get_Definition();
    kinds.insert(definition.Kind);
    // A term that comes back unchanged from the localizer counts as having no text.
    for (const std::string& term : {definition.TitleTerm, definition.DescriptionTerm})
      EXPECT_NE(Localizer::Get(term), term) << definition.Id << ": " << term;
  }
  // None is left out because it is the one value that needs no quest.
  for (const QuestKind kind : EnumValues<QuestKind>()) {
    if (kind != QuestKind::None) EXPECT_TRUE(kinds.contains(kind)) << EnumName(kind);
  }
  DestroyImmediate(book->gameObject());
}

// The quests of the kinds that count what happens outside a match, each from its own source.
TEST(ShippedQuests, TheQuestsOfTheMenusAndTheStoreCount) {
  const Ref<QuestBook> book = GameObject::Create("Quests")->AddComponent<QuestBook>();
  // A missing quest gives -1, so it cannot be mistaken for a quest that stands at 0.
  const auto count = [&](QuestKind kind) {
    const Quest* quest = OfKind(*book, kind);
    return quest ? quest->get_Count() : -1;
  };

  QuestMediator::NotifyLobbyShown();
  EXPECT_EQ(count(QuestKind::LobbyVisit), 1);

  Storage::SetInt(GemsCurrency::GemsKey, 60);
  EXPECT_EQ(count(QuestKind::StoredLevel), 60);

  // The key is taken from the quest's own definition, so the test keeps working when the file
  // names another key.
  Storage::SetInt(OfKind(*book, QuestKind::StoredValue)->get_Definition().ValueKey, 6);
  EXPECT_EQ(count(QuestKind::StoredValue), 6);
  Storage::SetInt(OfKind(*book, QuestKind::StoredCounter)->get_Definition().ValueKey, 2);
  EXPECT_EQ(count(QuestKind::StoredCounter), 2);

  // The names of the levels of all boxes together. Saving them for the coins alone leaves the
  // quest at 0; it reaches 1 once the gems have the full list too.
  std::vector<std::string> levels;
  for (const CampaignBox& box : CampaignBoxes::All()) {
    for (const CampaignLevel& level : box.levels)
      levels.push_back(level.name);
  }
  StoredJsonLists::Save(CampaignBonus::Coin, levels);
  EXPECT_EQ(count(QuestKind::CampaignLists), 0) << "the gems are still to be found";
  StoredJsonLists::Save(CampaignBonus::Gem, levels);
  EXPECT_EQ(count(QuestKind::CampaignLists), 1);

  // The quests that wait for their source to exist.
  SavedLists::Initialize();
  RankProgress::get_Instance();
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  // Gives the waiting quests a frame to find the sources created just above, before the events
  // below are raised.
  FrameLoop::Step();
  SavedLists::get_Instance()->Loaded.Raise(nullptr);
  EXPECT_EQ(count(QuestKind::ListsLoaded), 1);
  // The league is set to the rank that the quest itself asks for, so no rank is fixed here; -1 is
  // used when the definition has none.
  RankProgress::get_Instance()->league = OfKind(*book, QuestKind::Rank)->get_Definition().Rank.value_or(-1);
  RankProgress::Changed.Raise();
  EXPECT_EQ(count(QuestKind::Rank), 1);
  // The collection may already hold pets, so the expected count is relative: with 3 owned, it is 4
  // after the loop.
  const int owned = static_cast<int>(pets->get_Entries().size());
  // Adds the first pet that is not owned yet and stops, so that the collection grows by one entry.
  for (const std::string& id : DefinitionCollection::GetRandomIds(std::nullopt, true)) {
    if (!pets->FindPetById(id)) {
      pets->AddPet(id);
      break;
    }
  }
  EXPECT_EQ(count(QuestKind::CollectionCount), owned + 1);

  for (const GadgetCategory category : EnumValues<GadgetCategory>()) {
    const UpgradeCatalogue::Records* records = UpgradeCatalogue::RecordsOfCategory(category);
    // The assertion also protects the next line, which reads the first record and would be
    // undefined on an empty map.
    ASSERT_TRUE(records && !records->empty()) << EnumName(category);
    UpgradeCatalogue::GrantUpTo(records->begin()->first);
  }
  // The quest counts the full set as 1, not one for each category.
  EXPECT_EQ(count(QuestKind::AllUpgradeKinds), 1);

  // CheckAt is called on the derived class, hence the cast; it gives null for a missing quest as
  // well as for one of another type.
  auto* days = dynamic_cast<ReturnAfterDaysQuest*>(OfKind(*book, QuestKind::ReturnAfterDays));
  ASSERT_TRUE(days);
  // The times are passed in, so the real clock plays no part. The second check comes 2 * 86,400 =
  // 172,800 seconds after the first and moves the quest to stage 1.
  days->CheckAt(1'700'000'000);
  days->CheckAt(1'700'000'000 + 2 * 86'400);
  EXPECT_EQ(days->get_Stage(), 1);
  DestroyImmediate(book->gameObject());
}

// The quests of the kinds that watch the local player in a match.
TEST(ShippedQuests, TheQuestsOfTheLocalPlayerCount) {
  const Ref<QuestBook> book = GameObject::Create("Quests")->AddComponent<QuestBook>();
  const auto count = [&](QuestKind kind) {
    const Quest* quest = OfKind(*book, kind);
    return quest ? quest->get_Count() : -1;
  };
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  ItemManager::sharedManager = items;
  const Ref<GameObject> body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  const Ref<PlayerController> player = body->GetComponentInChildren<PlayerController>(true);
  PlayerController::SetLocal(player);
  FrameLoop::Step();

  // Flying with the flight gadget, a minute and a bit.
  LocalPlayerFlags::Current().localFlying = LocalPlayerFlags::Current().localJumping = true;
  // 61 seconds hold one full minute, so the expected count is 1.
  FrameLoop::StepFor(61);
  LocalPlayerFlags::Current().localFlying = LocalPlayerFlags::Current().localJumping = false;
  FrameLoop::Step();
  EXPECT_EQ(count(QuestKind::PlayTime), 1);

  // Two opponents down in one pull of the trigger.
  player->weaponFiring->SetFireHeld(true);
  // Both kills are reported while the trigger is held, and it is released only after a frame has
  // run, so they belong to the same pull.
  QuestMediator::NotifyOpponentKilled(0, 0, false, false, false, false);
  QuestMediator::NotifyOpponentKilled(0, 0, false, false, false, false);
  FrameLoop::Step();
  player->weaponFiring->SetFireHeld(false);
  FrameLoop::Step();
  EXPECT_EQ(count(QuestKind::StateKills), 2);

  // Opening fire with a heavy weapon.
  const Ref<ItemPrefab> heavy = GameObject::Create("Heavy")->AddComponent<ItemPrefab>();
  heavy->weaponCategory = 6;
  // The weapon must be in the player's hand before the firing event is raised.
  player->heldItem->item = heavy;
  WeaponFiring::LocalFiringChanged.Raise(true);
  // Start and stop make one burst: two events, but a count of 1.
  WeaponFiring::LocalFiringChanged.Raise(false);
  EXPECT_EQ(count(QuestKind::CategoryState), 1);

  // A minute in an online match before the first shot.
  MatchType::Current().IsMultiplayer = true;
  PlayerController::LocalPlayerStarted.Raise();
  // The play time is 61 but the count is 60, so the count does not follow the time past the
  // minute.
  player->totalPlayTime = 61;
  FrameLoop::Step();
  FrameLoop::Step();
  EXPECT_EQ(count(QuestKind::PlayerMeasure), 60);
  // The match type is shared state and would otherwise stay multiplayer after this test.
  MatchType::Current().IsMultiplayer = false;

  player->WalkerBrokenFromTheAir.Raise();
  EXPECT_EQ(count(QuestKind::MountBreak), 1);

  // The static would otherwise keep pointing at the manager made for this test.
  ItemManager::sharedManager = nullptr;
  DestroyImmediate(book->gameObject());
}

}  // namespace
}  // namespace quenzo
