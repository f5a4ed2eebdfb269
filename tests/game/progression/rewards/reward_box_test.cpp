/*
 * Follows reward boxes from the server document to the prize on screen: ApplyConfig reads groups
 * and overrides, Rebuild makes the row of prizes, and OpenBox draws one, grants it and spends a
 * box. Most tests skip the stages before the one they check and fill the groups, overrides or
 * prizes by hand. The random tests reseed the shared generator and run a twin with the same seed,
 * so they know the roll in advance. The rest covers the daily reward ladder, the lobby chest's
 * colours and the captions of the prize cells.
 */
#include "game/progression/rewards/reward_box.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/json/json.h"
#include "game/items/registry/item_record.h"
#include "game/items/weapons/arsenal.h"
#include "game/localization/localizer.h"
#include "game/progression/rewards/daily_reward_ladder.h"
#include "game/progression/rewards/reward_box_lobby_object.h"
#include "game/progression/rewards/reward_box_screen.h"
#include "game/storage/storage.h"
#include "support/log_watch.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

Ref<RewardBox> MakeBox() {
  return GameObject::Create("RewardBox")->AddComponent<RewardBox>();
}

// Makes a prize without a document or Rebuild: a group with a single entry, and a slot that stands
// for this entry. The weight is set on both, because a group draws by the weights of its entries
// while ApplyKindOverride rewrites that of the slot.
std::shared_ptr<RewardBoxPrize> Slot(RewardKind kind, const std::string& id, float weight, int count = 1) {
  auto group = std::make_shared<RewardDropGroup>();
  group->kind = kind;
  group->entries.push_back({.id = id, .count = count, .weight = weight});
  auto slot = std::make_shared<RewardBoxPrize>();
  slot->group = group;
  slot->entry = group->entries.front();
  slot->weight = weight;
  return slot;
}

TEST(RewardBoxDocument, AnEntryThatCannotBeReadCostsOnlyThatEntry) {
  const Ref<RewardBox> box = MakeBox();
  ExpectedErrors errors("is skipped");
  // Numbers written as text, such as the price "12", are accepted. Each broken part below is
  // dropped at its own level: an override, an entry or a whole group.
  ASSERT_TRUE(box->ApplyConfig(Json::ParseOrNull(R"({
    "enabled": true, "price": "12",
    "overrides": [{"kind": "firstcurrency", "count": "30", "weight": 5}, {"count": 1}],
    "groups": [
      {"kind": "Counter", "group": "3", "name": "g", "entries": [{"id": "a", "count": "x", "weight": 1},
                                                                  {"id": "b", "count": 0, "weight": 2}]},
      {"kind": "Counter", "group": 1, "entries": "none"},
      {"kind": "Counter", "group": 2},
      {"group": 4, "entries": [{"id": "c"}]},
      {"kind": "SecondCurrency", "group": 5, "entries": [{"id": "ignored", "count": 4, "weight": 1}]}
    ]})")));
  EXPECT_EQ(box->price, 12);
  // The override without a kind is dropped. The other shows that "firstcurrency" is read as Coins,
  // whatever its case.
  ASSERT_EQ(box->overrides.size(), 1u);
  EXPECT_EQ(box->overrides[0].kind, RewardKind::Coins);
  EXPECT_EQ(box->overrides[0].count, 30);
  // Two of five groups remain: one has text for its entries, one has no entries and one has no
  // kind.
  ASSERT_EQ(box->groups.size(), 2u);
  // The count "x" cannot be read and costs entry "a" only; its neighbour keeps the group alive.
  ASSERT_EQ(box->groups[0]->entries.size(), 1u);
  EXPECT_EQ(box->groups[0]->entries[0].id, "b");
  EXPECT_EQ(box->groups[0]->entries[0].count, 1);  // 0 means one.
  // A currency group has a fixed id, so the one in the document is replaced.
  EXPECT_EQ(box->groups[1]->entries[0].id, RewardBox::kGemsId);
  // A document that is not an object is refused, and the groups read before stay in place.
  EXPECT_FALSE(box->ApplyConfig(Json::ParseOrNull("[1]")));
  EXPECT_EQ(box->groups.size(), 2u);
}

// A document of a server that has not been updated still names the kinds that give an item by their former names.
TEST(RewardBoxDocument, TheKindsThatGiveAnItemAreReadByTheirFormerNamesToo) {
  const Ref<RewardBox> box = MakeBox();
  // Names are matched without regard to case, and entries with nothing but an id are enough for a
  // group to be kept.
  ASSERT_TRUE(box->ApplyConfig(Json::ParseOrNull(R"({"enabled": true, "groups": [
      {"kind": "StoredItemA", "group": 1, "entries": [{"id": "a"}]},
      {"kind": "storeditemb", "group": 2, "entries": [{"id": "b"}]},
      {"kind": "StoredItemC", "group": 3, "entries": [{"id": "c"}]},
      {"kind": "StoredItemD", "group": 4, "entries": [{"id": "d"}]},
      {"kind": "HatById", "group": 5, "entries": [{"id": "e"}]},
      {"kind": "Category12Item", "group": 6, "entries": [{"id": "f"}]},
      {"kind": "category9item", "group": 7, "entries": [{"id": "g"}]},
      {"kind": "Category10Item", "group": 8, "entries": [{"id": "h"}]},
      {"kind": "Category6Item", "group": 9, "entries": [{"id": "i"}]},
      {"kind": "CatalogueHat", "group": 10, "entries": [{"id": "j"}]},
      {"kind": "CategorySevenCurrent", "group": 11, "entries": [{"id": "k"}]}
    ]})")));
  std::vector<RewardKind> kinds;
  for (const auto& group : box->groups)
    kinds.push_back(group->kind);
  // Compared in document order. Two names may mean one kind: StoredItemC and HatById both give
  // HatById, Category6Item and CatalogueHat both give CatalogueHat.
  EXPECT_EQ(kinds,
            (std::vector<RewardKind>{RewardKind::MaskById, RewardKind::BootsById, RewardKind::HatById,
                                     RewardKind::CapeById, RewardKind::HatById, RewardKind::CatalogueMask,
                                     RewardKind::CatalogueCape, RewardKind::CatalogueBoots, RewardKind::CatalogueHat,
                                     RewardKind::CatalogueHat, RewardKind::NextArmour}));
}

TEST(RewardBoxDocument, ADisabledBoxEmptiesItsRow) {
  const Ref<RewardBox> box = MakeBox();
  // Fills a group first, so that the emptiness checked below comes from the disabled document and
  // not from a new box.
  box->ApplyConfig(
      Json::ParseOrNull(R"({"enabled": true, "groups": [{"kind": "Counter", "entries": [{"id": "a"}]}]})"));
  box->ApplyConfig(Json::ParseOrNull(R"({"enabled": false})"));
  int changes = 0;
  // Subscribed after both documents were applied, so the single change counted is the one from
  // Rebuild.
  const Subscription counting = RewardBox::PrizesChanged.Add([&] { ++changes; });
  box->Rebuild();
  // The event is static and the handler refers to a local counter, so it must be removed before
  // the test returns.
  RewardBox::PrizesChanged.Remove(counting);
  EXPECT_TRUE(box->groups.empty());
  EXPECT_FALSE(box->HasPrizes());
  EXPECT_FALSE(box->IsAvailable());
  EXPECT_EQ(changes, 1);
}

TEST(RewardDropGroup, DrawsStrictlyBelowTheRunningSumAndNothingWithoutWeight) {
  RewardDropGroup group;
  group.kind = RewardKind::Counter;
  group.entries = {{.id = "a", .weight = 2}, {.id = "b", .weight = 3}};
  EXPECT_FLOAT_EQ(group.GetWeight(), 5);
  for (int seed = 0; seed < 40; ++seed) {
    // The same seed gives the same first number, so the twin on the next line foretells the roll
    // that DrawEntry will take.
    RewardBox::Draws() = RandomGenerator(seed);
    const float roll = RandomGenerator(seed).Range(0.0f, 5.0f);
    // The running sums are 2 and 5. A roll of exactly 2 is not below the first sum and gives "b";
    // OpenBox, in contrast, lets a roll equal to the sum win.
    EXPECT_EQ(group.DrawEntry()->id, roll < 2 ? "a" : "b");
  }
  // With a total weight of 0 nothing is drawn, not even the first entry, so callers must expect
  // null.
  group.entries = {{.id = "a", .weight = 0}, {.id = "b", .weight = 0}};
  group.Resolve();
  EXPECT_FALSE(group.DrawEntry());

  // The legacy kind offers no entries at all, even when they have weight.
  RewardDropGroup legacy;
  legacy.kind = RewardKind::LegacyCounter;
  legacy.entries = {{.id = "a", .weight = 1}};
  EXPECT_TRUE(legacy.GetAvailableEntries().empty());
}

TEST(RewardBoxOpening, ABoxIsSpentOnlyOnAPrize) {
  const Ref<RewardBox> box = MakeBox();
  EXPECT_FALSE(box->OpenBox(false));  // No box held.
  box->AddBox();
  ASSERT_EQ(box->get_BoxCount(), 1);
  // The box must survive a draw that finds nothing, both in the counter and in storage.
  EXPECT_FALSE(box->OpenBox(false));  // No prize to draw.
  EXPECT_EQ(box->get_BoxCount(), 1);
  EXPECT_EQ(Storage::GetInt(RewardBox::kBoxCountKey), 1);

  // With one slot the draw is certain. Its count of 3 is what lands in storage under the entry's
  // id.
  box->get_Prizes().push_back(Slot(RewardKind::Counter, "darts", 1, 3));
  const std::shared_ptr<RewardBoxPrize> prize = box->OpenBox(false);
  ASSERT_TRUE(prize);
  EXPECT_EQ(box->get_BoxCount(), 0);
  EXPECT_EQ(Storage::GetInt("darts"), 3);
  EXPECT_TRUE(prize->opened);
  EXPECT_EQ(box->get_LastOpenedKind(), RewardKind::Counter);
  EXPECT_FALSE(box->OpenBox(false));  // The only slot is opened.
  // Nor is an opening sold then, whose price would be paid before the draw.
  EXPECT_FALSE(box->HasPrizeToDraw());
  // An unopened slot is enough for a prize to be there to draw, even with a weight of 0.
  box->get_Prizes().push_back(Slot(RewardKind::Counter, "flares", 0));
  EXPECT_TRUE(box->HasPrizeToDraw());
}

TEST(RewardBoxOpening, TheDrawPicksTheFirstSlotWhoseSumReachesTheRoll) {
  const Ref<RewardBox> box = MakeBox();
  // The running sums are 1, 1 and 3. The slot of weight 0 never wins, because any roll that
  // reaches its sum has already been taken by "one".
  box->get_Prizes() = {Slot(RewardKind::Counter, "one", 1), Slot(RewardKind::Counter, "zero", 0),
                       Slot(RewardKind::Counter, "two", 2)};
  for (int seed = 0; seed < 30; ++seed) {
    // OpenBox marks the slot it draws, and opened slots leave the draw. Without this reset the
    // later rounds would run on other sums than the 3 assumed below.
    for (const auto& slot : box->get_Prizes())
      slot->opened = false;
    RewardBox::Draws() = RandomGenerator(seed);
    const float roll = RandomGenerator(seed).Range(0.0f, 3.0f);
    // Passing true opens without a box held: thirty openings here, and no box is ever added.
    const std::shared_ptr<RewardBoxPrize> prize = box->OpenBox(true);
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->entry->id, roll <= 1 ? "one" : "two");
    // Slot leaves the index unset; the opening fills in the position within the row, here 0 or 2.
    EXPECT_EQ(prize->index, roll <= 1 ? 0 : 2);
  }
  EXPECT_EQ(Storage::GetInt(RewardBox::kStarterOpeningsKey), 0);  // Lowered at each opening, not below 0.
}

TEST(RewardBoxOpening, StarterOverridesWeighCurrenciesAndOnceWonKindsOnly) {
  const Ref<RewardBox> box = MakeBox();
  // The fields are kind, count and weight.
  box->overrides = {{RewardKind::Coins, 25, 60}, {RewardKind::Skin, 1, 10}, {RewardKind::Counter, 4, 9}};
  struct Case {
    RewardKind kind;
    int skinWon;
    int count;
    float weight;
  };
  // Slots start with count 2 and weight 7, and the override replaces both. Coins get 25 and 60. A
  // skin weighs 10 until one has been won, then 0. Counter takes its count of 4 but no weight,
  // since it is neither a currency nor a kind won once. Gems have no override here and drop to 0
  // and 0.
  for (const Case& test :
       {Case{RewardKind::Coins, 0, 25, 60}, Case{RewardKind::Skin, 0, 1, 10}, Case{RewardKind::Skin, 1, 1, 0},
        Case{RewardKind::Counter, 0, 4, 0}, Case{RewardKind::Gems, 0, 0, 0}}) {
    Storage::SetInt(RewardBox::kSkinWonKey, test.skinWon);
    const std::shared_ptr<RewardBoxPrize> slot = Slot(test.kind, "x", 7, 2);
    box->ApplyKindOverride(*slot);
    // Marks that the count comes from the slot and no longer from the entry, which still says 2.
    EXPECT_TRUE(slot->hasOwnCount);
    EXPECT_EQ(slot->get_Count(), test.count) << EnumName(test.kind);
    EXPECT_FLOAT_EQ(slot->weight, test.weight) << EnumName(test.kind);
  }
}

// The tier items are weapons of their tier: 3, 3, 4, 3, 2 and 1 of them, each a chain's first step.
TEST(RewardBox, EachTierOffersItsOwnWeapons) {
  const auto& table = RewardBox::GetTierItemTable();
  // Tier against number of weapons, 16 in all.
  const std::map<int, size_t> sizes = {{0, 3}, {1, 3}, {2, 4}, {3, 3}, {4, 2}, {5, 1}};
  for (const auto& [tier, size] : sizes) {
    ASSERT_TRUE(table.contains(tier)) << tier;
    EXPECT_EQ(table.at(tier).size(), size) << tier;
    for (const ItemRecord* record : table.at(tier)) {
      EXPECT_EQ(Arsenal::WithId(record->Id).tier, tier) << record->Tag;
    }
  }
  // Only 3 of the 16 are on offer at the start, so the offer depends on what the player owns.
  EXPECT_EQ(RewardBox::GetTierItems().size(), 3u);  // Nothing is owned yet.
}

TEST(DailyRewardLadder, AmountsFollowTheRowsAndTheLadderWraps) {
  struct Case {
    int row;
    int day;
    int amount;
  };
  // Days count from 1 to 30 here; day 0, day 31 and the unknown row 5 give 0 instead of failing.
  for (const Case& test : {Case{4, 1, 5}, Case{4, 7, 1}, Case{4, 26, 10}, Case{0, 3, 6}, Case{3, 28, 5},
                           Case{2, 26, 16}, Case{5, 1, 0}, Case{4, 31, 0}, Case{4, 0, 0}}) {
    EXPECT_EQ(DailyRewardLadder::GetAmount(test.row, test.day), test.amount) << test.row << " " << test.day;
  }
  DailyRewardLadder& ladder = DailyRewardLadder::get_Instance();
  ASSERT_EQ(ladder.get_Entries().size(), 30u);
  // Entries count from 0, unlike the days of GetAmount, so 29 is the last one, and 30 or -1 gives
  // null.
  EXPECT_EQ(ladder.GetEntry(2)->kind, RewardRecord::kGems);
  EXPECT_EQ(ladder.GetEntry(13)->kind, RewardRecord::kJetpack);
  EXPECT_EQ(ladder.GetEntry(29)->kind, RewardRecord::kMech);
  EXPECT_FALSE(ladder.GetEntry(30));
  EXPECT_FALSE(ladder.GetEntry(-1));

  Storage::SetInt(ProgressKeys::get_DailyRewardAvailableKey(), 1);
  // Claiming the last entry sets the day index back to 0. It also clears the flag stored just
  // before, so the same day cannot be claimed twice, and puts 5 mechs into storage.
  ladder.Claim(29);
  EXPECT_EQ(ladder.get_DayIndex(), 0);
  EXPECT_FALSE(DailyRewardLadder::IsRewardAvailable());
  EXPECT_EQ(ladder.get_LastClaimed()->kind, RewardRecord::kMech);
  EXPECT_EQ(Storage::GetInt("gear_mech"), 5);
}

// Unhighlighted, the chest is given transparent black; that must leave its own colours as they are.
TEST(RewardBoxLobbyObject, AChestThatOffersNothingKeepsItsColours) {
  const Ref<GameObject> chest = SpawnObject("model: \"box 1 1 1 #808080\"\nRewardBoxLobbyObject: {}");
  // The shared material is the one being drawn, so a change made by Refresh would show up here.
  const Ref<Material> material = chest->GetComponentInChildren<Renderer>()->sharedMaterial();
  const Color authored = material->color;
  chest->GetComponent<RewardBoxLobbyObject>()->Refresh();
  EXPECT_EQ(material->color, authored);
  // The grey 0x80 is about 0.5. The bound shows that the chest was not black to begin with, in
  // which case the comparison above would prove nothing.
  EXPECT_GT(authored.r, 0.4f);
  EXPECT_EQ(material->emission, Color(0, 0, 0, 0));
}

// Every prize's caption, the longest included, shows whole inside its cell of the row, wrapped rather than shrunk
// past reading.
TEST(RewardPrizeCell, EveryCaptionFitsItsCellAtItsOwnSize) {
  const Ref<GameObject> cell = Instantiate(Resources::Load<GameObject>("menus/reward_box/prize_cell"));
  const Ref<UILabel> caption = cell->GetComponent<RewardPrizeCell>()->descriptionLabel;
  const Ref<UIWidget> card = cell->GetComponent<UIWidget>();
  // One letter gives the height of a single unshrunk line, the measure for all captions below. The
  // label is laid out during a frame, so a step must come between setting a text and measuring it.
  caption->set_text("A");
  FrameLoop::Step();
  const float line = caption->printedSize().y;
  for (const char* term : {"reward.coins", "reward.tierWeapon", "reward.nothing", "reward.upgrade", "reward.weaponSkin",
                           "reward.stickers", "reward.painter"}) {
    const std::string text = Localizer::Get(term);
    caption->set_text(text);
    FrameLoop::Step();
    const Vector2 printed = caption->printedSize();
    const float width = static_cast<float>(caption->width());
    EXPECT_LE(printed.x, width) << term;
    EXPECT_LE(printed.y, static_cast<float>(caption->height())) << term;
    EXPECT_LE(caption->width(), card->width()) << term;
    // A text 250 wide in a label 100 wide needs three lines, so it must print at least three line
    // heights tall. Less would mean a smaller font. The half pixel allows for rounding.
    const float linesNeeded = std::ceil(caption->MeasureWidth(text) / width);
    EXPECT_GE(printed.y, linesNeeded * line - 0.5f) << term << " is shrunk instead of wrapped";
  }
  Destroy(cell);
}

}  // namespace
}  // namespace quenzo
