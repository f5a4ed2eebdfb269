/*
 * Drives quests through their whole life: a JSON definition and a progress record make a quest,
 * gameplay events or stored values move its count, and the record goes back to storage or is
 * merged with a cloud copy. The first tests work on single quests and records, the middle ones on
 * a whole QuestBook fed through QuestMediator, and the later ones on the kinds that
 * QuestBook::CreateQuest builds. Storage, the cloud store and the mediator are shared statics, so
 * values must be stored before the quest or book that reads them exists, and listeners are
 * disposed or destroyed once they should stop counting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/cloud_key_value_store.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/json/json.h"
#include "game/progression/quests/pending_launch_record.h"
#include "game/progression/quests/quest_book.h"
#include "game/progression/quests/quest_kinds.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/progression/quests/quest_progress_sync.h"
#include "game/progression/quests/quest_row.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

QuestDefinition Definition(const std::string& json) {
  return QuestDefinition::FromObject(Json::ParseOrNull(json));
}

// Each pair is one Changed event: first whether the count moved, then whether the stage did.
struct Changes {
  std::vector<std::pair<bool, bool>> seen;
};

TEST(Quest, StagesCompleteInOrderAndAreNeverLost) {
  Quest quest(Definition(R"({"id": 4, "kind": "MatchWin", "displayMode": "Always", "title": "t", "description": "d",
                             "targets": [5, 15, 30], "sprite": "s"})"),
              std::make_shared<QuestProgressRecord>(4));
  Changes changes;
  quest.Changed.Add([&](bool count, bool stage) { changes.seen.emplace_back(count, stage); });

  // Adding nothing must stay silent, or listeners would redraw and save for no reason.
  quest.AddProgress(0);
  EXPECT_TRUE(changes.seen.empty());
  // One step of 20 passes both 5 and 15, so the stage goes from 0 to 2 with a single event. The
  // third target is 30, which leaves 30 - 20 = 10 to go in a stage of 30 - 15 = 15.
  quest.AddProgress(20);
  EXPECT_EQ(quest.get_Count(), 20);
  EXPECT_EQ(quest.get_Stage(), 2);
  EXPECT_EQ(quest.get_CurrentTarget(), 30);
  EXPECT_EQ(quest.get_LeftInStage(), 10);
  EXPECT_EQ(quest.get_StageSize(), 15);
  EXPECT_FALSE(quest.get_IsCompleted());  // Two stages of three, though the count is past half of the total.

  // A count may go down, but a stage once reached stays: 3 is below the first target of 5 and the
  // stage is still 2.
  quest.SetCount(3);
  EXPECT_EQ(quest.get_Count(), 3);
  EXPECT_EQ(quest.get_Stage(), 2);
  quest.SetCount(30);
  EXPECT_TRUE(quest.get_IsCompleted());
  // With all three targets reached there is no current one, and -1 says so.
  EXPECT_EQ(quest.get_CurrentTarget(), -1);
  // The jump to 20 moved count and stage, the drop to 3 the count alone, and the rise to 30 both
  // again.
  EXPECT_EQ(changes.seen, (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}, {true, true}}));

  // The index is that of the last target the count has met: 15 equals the second target and gives
  // 1, 4 is under the first and gives -1, and 100 stops at the last index, 2.
  EXPECT_EQ(quest.ReachedStageIndex(15), 1);
  EXPECT_EQ(quest.ReachedStageIndex(4), -1);
  EXPECT_EQ(quest.ReachedStageIndex(100), 2);

  // The record is the same object, brought up to date.
  const QuestRecordPtr record = quest.GetRecord();
  EXPECT_EQ(record->count, 30);
  EXPECT_EQ(record->stage, 3);

  // Applying a record with the same count and stage raises no event, and the quest keeps its own
  // id 4 instead of taking over 99.
  changes.seen.clear();
  auto higher = std::make_shared<QuestProgressRecord>(99);
  higher->count = 30;
  higher->stage = 3;
  quest.ApplyRecord(higher);
  EXPECT_TRUE(changes.seen.empty());
  EXPECT_EQ(quest.GetRecord()->id, 4);
}

TEST(Quest, ConditionsHoldProgressBack) {
  Quest quest(Definition(R"({"id": 1, "kind": "Jump", "displayMode": "Always", "title": "t", "description": "d",
                             "targets": [2], "sprite": "s"})"),
              std::make_shared<QuestProgressRecord>(1));
  // The flag stays false throughout. Progress resumes only because the condition is removed, which
  // needs the subscription returned when it was added.
  bool open = false;
  const Subscription condition = quest.add_ProgressCondition([&] { return open; });
  quest.AddProgress(1);
  // SetCount is held back just like AddProgress, so an absolute count is no way around a
  // condition.
  quest.SetCount(7);
  EXPECT_EQ(quest.get_Count(), 0);
  quest.remove_ProgressCondition(condition);
  quest.AddProgress(2);
  EXPECT_TRUE(quest.get_IsCompleted());
}

TEST(QuestDefinition, ReadsEveryPropertyAndFailsOnePropertyAtATime) {
  const QuestDefinition full = Definition(
      R"({"id": 7, "order": 2, "kind": "CategoryKill", "displayMode": "AfterCount", "title": "a", "description": "b",
          "targets": [1, "3"], "sprite": "c", "weaponCategory": "Sniper", "mode": "Duel", "currency": "GEMS",
          "valueKey": "v", "categories": ["Melee", "Nothing"]})");
  EXPECT_EQ(full.Id, 7);
  EXPECT_EQ(full.Order, 2);
  EXPECT_EQ(full.Kind, QuestKind::CategoryKill);
  EXPECT_EQ(full.DisplayMode, QuestDisplayMode::AfterCount);
  // The target written as the text "3" is read as a number.
  EXPECT_EQ(full.Targets, (std::vector<int>{1, 3}));
  EXPECT_EQ(full.WeaponCategory, 4);
  EXPECT_EQ(full.Mode, GameMode::kDuel);
  // The currency is matched without regard to case and kept in its canonical spelling, so "GEMS"
  // becomes "Gems".
  EXPECT_EQ(full.CurrencyKey, std::optional<std::string>("Gems"));
  ASSERT_TRUE(full.CategoryList);
  // An unknown category name keeps its place as an empty element, so the positions of the others
  // do not shift.
  EXPECT_EQ(full.CategoryList->size(), 2u);
  EXPECT_FALSE(full.CategoryList->at(1));

  ExpectedErrors errors("The member \"kind\" cannot be read");
  ToleratedErrors targets("The member \"targets\" cannot be read");
  // Two members are bad here, an unknown kind and targets that are no list. Each falls back on its
  // own, to None and to no value, and the id beside them is still read.
  const QuestDefinition broken = Definition(R"({"id": 8, "kind": "Nonsense", "displayMode": "Always", "title": "a",
                                               "description": "b", "targets": 5, "sprite": "c"})");
  EXPECT_EQ(broken.Kind, QuestKind::None);
  EXPECT_FALSE(broken.Targets);
  EXPECT_EQ(broken.Id, 8);
}

TEST(QuestProgressRecord, MergeKeepsTheFurtherRecordAndCombinesExtrasWithoutChangingEither) {
  const auto local = QuestProgressRecord::FromJson(R"({"id": 3, "count": 7, "stage": 1,
                                                       "extra": {"a": 3, "b": "xy", "f": false, "n": 2}})");
  const auto cloud = QuestProgressRecord::FromJson(R"({"id": 3, "count": 0, "stage": 2,
                                                       "extra": {"a": 5, "b": "x", "c": true, "f": true, "n": "2"}})");
  const QuestRecordPtr merged = QuestProgressRecord::Merge(local, cloud);
  // The stage decides before the count: stage 2 with count 0 beats stage 1 with count 7.
  EXPECT_EQ(merged->stage, 2);
  EXPECT_EQ(merged->count, 0);
  // Extras are joined key by key, whichever record won: 5 beats 3, "xy" beats "x" and true beats
  // false. For "n" the types differ, 2 against "2", and the first record's value stays. Keys keep
  // the first record's order, and "c", known only to the second, comes last.
  EXPECT_EQ(Json::Serialize(JsonValue(merged->extra)), R"({"a":5,"b":"xy","f":true,"n":2,"c":true})");
  // The result is a new object, so a caller may still compare it with its inputs to see which side
  // has to be saved.
  EXPECT_NE(merged, local);
  EXPECT_NE(merged, cloud);
  EXPECT_EQ(local->extra.size(), 4u);
  EXPECT_EQ(cloud->extra.at("a"), JsonValue(5));

  // Equal stage and count keep the first.
  const auto a = QuestProgressRecord::FromJson(R"({"id": 1, "count": 2, "stage": 0})");
  const auto b = QuestProgressRecord::FromJson(R"({"id": 1, "count": 2, "stage": 0, "extra": {"k": 1}})");
  a->extra.emplace("mine", true);
  EXPECT_TRUE(QuestProgressRecord::Merge(a, b)->extra.contains("mine"));
}

TEST(QuestProgressRecord, ArraysAndSetsReadBackWhatWasWritten) {
  // A record without extras reads as an empty map and is written without the "extra" member, so
  // the text does not grow.
  const auto plain = QuestProgressRecord::FromJson(R"({"id": 1, "count": 2, "stage": 1})");
  EXPECT_TRUE(plain->extra.empty());
  EXPECT_EQ(Json::Serialize(JsonValue(plain->ToDictionary())), R"({"id":1,"count":2,"stage":1})");

  // Empty text is the normal state before the first save and logs nothing, while an object in
  // place of the array logs an error. Both give an empty list.
  EXPECT_TRUE(QuestProgressRecord::ParseArray("").empty());
  {
    ExpectedErrors errors("The stored quest progress is not a list");
    EXPECT_TRUE(QuestProgressRecord::ParseArray("{}").empty());
  }
  // A set wants an object with "records"; empty text, a bare array, a missing member and text that
  // is no JSON each give an empty set.
  for (const char* text : {"", "[]", R"({"other": []})", "nonsense"})
    EXPECT_TRUE(QuestProgressSet::Parse(text).get_Records().empty()) << text;

  const QuestProgressSet first = QuestProgressSet::Parse(R"({"records": [{"id": 1, "count": 2, "stage": 0}]})");
  const QuestProgressSet second = QuestProgressSet::Parse(
      R"({"records": [{"id": 2, "count": 1, "stage": 0}, {"id": 2, "count": 9, "stage": 0}, 5]})");
  // Id 2 occurs twice and the first one wins, hence count 1 and not 9. The bare 5 is no record and
  // is dropped, so two records remain, those of the first set in front.
  const QuestProgressSet merged = QuestProgressRecord::MergeSets(first, second);
  ASSERT_EQ(merged.get_Records().size(), 2u);
  EXPECT_EQ(merged.get_Records()[1]->count, 1);
  // Equality depends on order: the same two records swapped make a different set.
  const QuestProgressSet reversed({merged.get_Records()[1], merged.get_Records()[0]});
  EXPECT_FALSE(merged.Equals(&reversed));
  const QuestProgressSet again = QuestProgressSet::Parse(QuestProgressSet::ToJson(&merged));
  EXPECT_TRUE(merged.Equals(&again));
}

// The book loads its quests and stored progress while the component is being added, so a test must
// write kProgressKey before calling this.
Ref<QuestBook> OpenBook() {
  return GameObject::Create("Quests")->AddComponent<QuestBook>();
}

// The pointer is borrowed from the book and dies with it. An id the book lacks gives null, which
// the tests below dereference unchecked, so they must ask for ids the quest file has.
Quest* Find(const QuestBook& book, int id) {
  for (const auto& quest : book.get_Quests()) {
    if (quest->get_Id() == id) return quest.get();
  }
  return nullptr;
}

std::vector<int> ShownIds(QuestBook& book) {
  std::vector<int> ids;
  for (Quest* quest : book.get_Shown())
    ids.push_back(quest->get_Id());
  return ids;
}

// The built-in file loads whole, its quests count what gameplay reports, and the book keeps their progress.
TEST(QuestBook, TheQuestFileLoadsCountsAndKeepsItsProgress) {
  // Stage 1 is stored for quest 10 before the book opens, which is what makes this hidden quest
  // part of the shown row from the start.
  Storage::SetString(QuestBook::kProgressKey, R"([{"id": 10, "count": 1, "stage": 1}])");
  Ref<QuestBook> book = OpenBook();
  ASSERT_TRUE(book->get_IsLoaded());
  EXPECT_EQ(book->get_Quests().size(), 34u);
  // The always-shown quests in order, then the hidden quest already reached.
  const std::vector<int> shown = {1, 2, 3, 4, 5, 6, 12, 13, 14, 20, 21, 23, 28, 30, 31, 34, 10};
  EXPECT_EQ(ShownIds(*book), shown);

  std::vector<int> inserted;
  book->get_Shown().ItemAdded = [&](int index, Quest* const&) { inserted.push_back(index); };
  // A quest shown once it counts appears at its sorted place, after those shown once a stage is reached.
  QuestMediator::NotifyOpponentKilled(GameMode::kTeamFight, 4, true, false, false, true);
  // One kill feeds several quests at once: 1, 3, 5 and 9 count it, while 6 has a requirement it
  // does not meet.
  EXPECT_EQ(Find(*book, 1)->get_Count(), 1);
  EXPECT_EQ(Find(*book, 3)->get_Count(), 1);
  EXPECT_EQ(Find(*book, 5)->get_Count(), 1);
  EXPECT_EQ(Find(*book, 6)->get_Count(), 0);
  EXPECT_EQ(Find(*book, 9)->get_Count(), 1);
  // Four quests counted but only quest 9 was not yet shown, so there is one insertion, at index
  // 17, right behind quest 10.
  EXPECT_EQ(inserted, (std::vector<int>{static_cast<int>(shown.size())}));
  std::vector<int> counted = shown;
  counted.push_back(9);
  EXPECT_EQ(ShownIds(*book), counted);

  // A completed stage appends a hidden quest at the end.
  QuestMediator::NotifyJetpackKill(true, true);
  EXPECT_EQ(Find(*book, 11)->get_Stage(), 1);
  EXPECT_EQ(ShownIds(*book).back(), 11);
  QuestMediator::NotifyMatchWon(GameMode::kDuel, "Arena");
  // A duel win completes a stage of quest 8 and leaves quest 7 alone. It also counts for quest 2,
  // which is checked after the reopening.
  EXPECT_EQ(Find(*book, 8)->get_Stage(), 1);
  EXPECT_EQ(Find(*book, 7)->get_Count(), 0);

  book->Save();
  // The book has to be gone at once, not at the end of the frame, or it would still hear the win
  // reported next.
  DestroyImmediate(book->gameObject());
  QuestMediator::NotifyMatchWon(GameMode::kDuel, "Arena");  // Nobody counts this one.

  Ref<QuestBook> reopened = OpenBook();
  // Quest 2 stands at 1, not 2: the win before Save came back from storage, and the one reported
  // while no book existed is lost.
  EXPECT_EQ(Find(*reopened, 2)->get_Count(), 1);
  EXPECT_EQ(Find(*reopened, 8)->get_Stage(), 1);
  EXPECT_EQ(Find(*reopened, 10)->get_Stage(), 1);
  EXPECT_EQ(Find(*reopened, 11)->get_Stage(), 1);
  // The picture depends on more than the stage: quests 11 and 8 are both at stage 1, yet one shows
  // the trophy and the other a star. Quest 1 has no stage yet and shows medal 0.
  EXPECT_EQ(QuestRow::GetStageImage(*Find(*reopened, 1)), "quest_medal_0");
  EXPECT_EQ(QuestRow::GetStageImage(*Find(*reopened, 11)), "quest_trophy");
  EXPECT_EQ(QuestRow::GetStageImage(*Find(*reopened, 8)), "quest_star_1");
  DestroyImmediate(reopened->gameObject());
}

// Equal stage and count on both sides: the extra values of both are combined, kept on the device and in the cloud.
TEST(QuestProgressSync, CombinedExtraValuesAreSavedOnBothSides) {
  Storage::set_CloudSyncEnabled(true);
  Storage::SetString(QuestBook::kProgressKey, R"([{"id": 12, "count": 3, "stage": 0, "extra": {"mine": 1}}])");
  CloudKeyValueStore::SetString(QuestProgressSync::kCloudKey,
                                R"({"records": [{"id": 12, "count": 3, "stage": 0, "extra": {"theirs": 2}}]})");
  // Both copies are in place before this call, which reads them, merges them and writes the result
  // to each side.
  QuestProgressSync::get_Instance().Sync();

  const auto find = [](const std::vector<QuestRecordPtr>& records) {
    // A list may hold null records, so the pointer is tested before its id is read.
    const auto found = std::find_if(records.begin(), records.end(), [](const auto& r) { return r && r->id == 12; });
    return found == records.end() ? nullptr : *found;
  };
  // Read back from storage instead of from the book, so the test fails if the merged record stays
  // in memory only.
  const QuestRecordPtr local = find(QuestProgressRecord::ParseArray(Storage::GetString(QuestBook::kProgressKey)));
  ASSERT_TRUE(local);
  EXPECT_TRUE(local->extra.contains("mine"));
  EXPECT_TRUE(local->extra.contains("theirs"));
  // Merging does not add counts up: 3 on both sides stays 3.
  EXPECT_EQ(local->count, 3);
  // The cloud holds an object with "records" where the device holds a bare array, hence the other
  // parser.
  const QuestProgressSet cloud = QuestProgressSet::Parse(CloudKeyValueStore::GetString(QuestProgressSync::kCloudKey));
  const QuestRecordPtr mirrored = find(cloud.get_Records());
  ASSERT_TRUE(mirrored);
  EXPECT_TRUE(mirrored->extra.contains("mine"));
  EXPECT_TRUE(mirrored->extra.contains("theirs"));
  // The book outlives the test body unless destroyed, and would go on counting the events that
  // later tests raise.
  DestroyImmediate(QuestBook::get_Instance()->gameObject());
}

TEST(QuestBook, KindsWithoutAClassGiveNoQuest) {
  ExpectedErrors errors("A quest of the quest file has no kind");
  // A default definition has no kind. CreateQuest logs that and returns null, so callers have to
  // check the result.
  EXPECT_FALSE(QuestBook::CreateQuest(QuestDefinition(), std::make_shared<QuestProgressRecord>()));
  QuestDefinition beyond;
  // A number past the known kinds fails differently from a missing kind: the message names the
  // number.
  beyond.Kind = static_cast<QuestKind>(40);
  ExpectedErrors named("The quest kind 40 has no class");
  EXPECT_FALSE(QuestBook::CreateQuest(beyond, std::make_shared<QuestProgressRecord>()));
}

TEST(QuestRoutineRunner, StepsEachRoutineOnceAFrameUntilItEnds) {
  struct Counting : QuestRoutine {
    int steps = 0;
    int length = 0;
    // The step is counted before the comparison, so a routine of length 3 returns true twice and
    // false on its third and last step.
    bool MoveNext() override { return ++steps < length; }
  };
  QuestRoutineRunner runner;
  auto once = std::make_shared<Counting>();
  once->length = 1;
  auto longer = std::make_shared<Counting>();
  longer->length = 3;
  runner.Register(once);
  runner.Register(longer);
  // A second registration of the same routine must change nothing, or it would advance two steps a
  // frame.
  runner.Register(longer);
  runner.Tick();
  // The routine of length 1 ended in the first tick and was removed; the longer one needs two more
  // ticks.
  EXPECT_EQ(runner.get_Count(), 1);
  runner.Tick();
  runner.Tick();
  EXPECT_EQ(runner.get_Count(), 0);
  EXPECT_EQ(longer->steps, 3);
  EXPECT_EQ(once->steps, 1);
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

// The texts are spliced into the JSON as they are: extra has to begin with a comma, and targets
// has to be a complete array. The default target of 1000 is high so that a test can watch the
// count without completing the quest by accident. The quest may be null, as CreateQuest returns
// it.
std::unique_ptr<Quest> Build(const std::string& kind, const std::string& extra, const std::string& targets = "[1000]") {
  const QuestDefinition definition = QuestDefinition::FromObject(
      Json::ParseOrNull(R"({"id": 50, "kind": ")" + kind +
                        R"(", "displayMode": "Always", "title": "t", "description": "d", "targets": )" + targets +
                        R"(, "sprite": "s")" + extra + "}"));
  return QuestBook::CreateQuest(definition, std::make_shared<QuestProgressRecord>(50));
}

TEST(QuestKinds, StoredValuesCountAsEachKindSays) {
  struct Case {
    const char* kind;
    const char* extra;
    std::vector<int> values;  // The first is stored before the quest is made.
    // The count expected once the value at the same index has been stored.
    std::vector<int> counts;
  };
  // StoredGain takes 100 as its base and adds rises only: 50 to 150, nothing for the fall to 120,
  // then 50 more to 170, in all 100. StoredLevel keeps the highest value seen, 1500. StoredCounter
  // begins with the stored 7, rises to 9, ignores the reset to 0 and adds the 4 that follow,
  // making 13.
  const Case cases[] = {
      {"StoredGain", R"(, "currency": "coins")", {100, 150, 120, 170}, {0, 50, 50, 100}},
      {"StoredLevel", R"(, "currency": "Gems")", {1500, 200}, {1500, 1500}},
      {"StoredCounter", R"(, "valueKey": "test.counter")", {7, 9, 0, 4}, {7, 9, 9, 13}},
  };
  for (const Case& c : cases) {
    const std::string key = std::string(c.kind) == "StoredCounter" ? "test.counter"
                            : std::string(c.kind) == "StoredGain"  ? CoinsCurrency::CoinsKey
                                                                   : GemsCurrency::GemsKey;
    // Has to come before Build, since the quest takes its starting value when it is made.
    Storage::SetInt(key, c.values[0]);
    const auto quest = Build(c.kind, c.extra);
    ASSERT_TRUE(quest) << c.kind;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      if (i > 0) Storage::SetInt(key, c.values[i]);
      EXPECT_EQ(quest->get_Count(), c.counts[i]) << c.kind << " step " << i;
    }
    quest->Dispose();
  }
  // An unknown currency is logged, but the quest is still made.
  const ExpectedErrors unknown("lacks a valid currency key");
  EXPECT_TRUE(Build("StoredGain", R"(, "currency": "tickets")"));
}

TEST(QuestKinds, AStoredValueNeverDropsBelowTheReachedTarget) {
  Storage::SetInt("test.value", 12);
  const auto quest = Build("StoredValue", R"(, "valueKey": "test.value")", "[10, 20]");
  EXPECT_EQ(quest->get_Stage(), 1);
  // 5 lies under the reached target of 10, so the value is ignored and the count stays at 12. The
  // later 14 is above it and is taken over.
  Storage::SetInt("test.value", 5);
  EXPECT_EQ(quest->get_Count(), 12);
  Storage::SetInt("test.value", 14);
  EXPECT_EQ(quest->get_Count(), 14);
}

// Targets [3, 7]: three days away complete the first stage, four more days the second.
TEST(QuestKinds, DaysAwayCompleteOneStageAtATime) {
  const auto quest = Build("ReturnAfterDays", "", "[3, 7]");
  // CheckAt belongs to this kind alone, hence the cast. It takes the time as an argument, so days
  // can pass without a clock; the pointer is borrowed from quest.
  auto* days = dynamic_cast<ReturnAfterDaysQuest*>(quest.get());
  ASSERT_TRUE(days);
  constexpr int64_t kDay = 86400;
  const int64_t start = 1700000000;
  // The first check has no earlier one to compare with and only sets the starting time.
  days->CheckAt(start);
  days->CheckAt(start + 2 * kDay);  // Two days: too few, but the time of the check moves on.
  EXPECT_EQ(quest->get_Count(), 0);
  // Counted from the check at day 2, not from the start: 5 - 2 = 3 days, just enough for the first
  // target.
  days->CheckAt(start + 5 * kDay);
  EXPECT_EQ(quest->get_Stage(), 1);
  EXPECT_EQ(quest->get_Count(), 3);
  days->CheckAt(start + 8 * kDay);  // Three days: the second stage asks four.
  EXPECT_EQ(quest->get_Stage(), 1);
  // The failed check at day 8 moved the time on as well, so this is 12 - 8 = 4 days, the 7 - 3
  // that the second stage asks.
  days->CheckAt(start + 12 * kDay);
  EXPECT_EQ(quest->get_Stage(), 2);
  EXPECT_TRUE(quest->get_IsCompleted());
  quest->Dispose();
}

TEST(QuestKinds, WavesAndCategoriesCountOnceEach) {
  const auto waves = Build("Wave", "", "[5, 10, 20]");
  QuestMediator::NotifyWaveStarted(10);
  // The count is the highest wave reached, not the number of waves: wave 10 alone meets the
  // targets 5 and 10.
  EXPECT_EQ(waves->get_Count(), 10);
  EXPECT_EQ(waves->get_Stage(), 2);
  QuestMediator::NotifyWaveStarted(7);
  QuestMediator::NotifyWaveStarted(5);
  EXPECT_EQ(waves->get_Count(), 10);

  const auto categories = Build("AllCategoriesKill", "", "[1]");
  // Six kills but only five different categories; the repeated 4 adds nothing, so the count waits
  // for the sixth category.
  for (int category : {0, 1, 2, 3, 4, 4})
    QuestMediator::NotifyOpponentKilled(0, category, false, false, false, false);
  EXPECT_EQ(categories->get_Count(), 0);
  QuestMediator::NotifyOpponentKilled(0, 5, false, false, false, false);
  EXPECT_EQ(categories->get_Count(), 1);
  EXPECT_TRUE(categories->get_Progress().HasExtra("Heavy"));

  categories->Dispose();
  waves->Dispose();
  // Wave 20 would meet the last target, but a disposed quest no longer listens.
  QuestMediator::NotifyWaveStarted(20);
  EXPECT_EQ(waves->get_Count(), 10);
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

TEST(PendingLaunchRecord, AbsentTextsAreEmptyAndTheRecordReadsBack) {
  const DateTime moment = DateTime::FromUnixSeconds(1700000000);
  const std::string empty;
  // The texts are passed as pointers, and null is stored as empty text. A record made from nulls
  // therefore equals one made from empty strings.
  const PendingLaunchRecord absent(nullptr, moment, nullptr);
  EXPECT_EQ(absent.get_LaunchText(), "");
  EXPECT_TRUE(absent.Equals(PendingLaunchRecord(&empty, moment, &empty)));
  EXPECT_TRUE(PendingLaunchRecord().Equals(PendingLaunchRecord()));
  // The moment is kept as text and must parse back to the same second.
  EXPECT_EQ(DateTime::Parse(absent.get_SavedAt()), moment);

  const std::string text = "open:quests";
  const std::string tag = "7";
  const PendingLaunchRecord record(&text, moment, &tag);
  const auto read = JsonUtility::FromJson<PendingLaunchRecord>(record.ToJson());
  EXPECT_TRUE(read.Equals(record));
  // Equal records must hash alike, also when one of them has been through JSON.
  EXPECT_EQ(read.GetHashCode(), record.GetHashCode());
  EXPECT_FALSE(read.Equals(absent));
}

}  // namespace
}  // namespace quenzo
