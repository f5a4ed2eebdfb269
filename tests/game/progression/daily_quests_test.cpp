/*
 * Checks a daily quest from the draw of its definition through counting, completion and claiming
 * to the saved text it is loaded from. Quests lie in lists by slot; the tracker shows one quest of
 * each list, and events sent through the static QuestMediator count only for the quests shown.
 * Many tests keep their own pointers to the quests they hand to a tracker, so they see counts
 * change in place and compare GetShownQuest by address.
 */
#include <gtest/gtest.h>

#include "game/core/json/json.h"
#include "game/progression/daily/counter_quest.h"
#include "game/progression/daily/daily_quest_builder.h"
#include "game/progression/daily/daily_quest_draws.h"
#include "game/progression/daily/quest_image.h"
#include "game/progression/daily/quest_progress_tracker.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

// The defaults make an open, unclaimed quest of day 100, so a test names only what it varies. The
// constructor takes the day before the slot and the required count before the current one; these
// are plain numbers, so a swap would still compile.
std::shared_ptr<PlainCounterQuest> Plain(const std::string& id, int slot, int required, int current = 0,
                                         bool rewarded = false, int64_t day = 100) {
  return std::make_shared<PlainCounterQuest>(id, day, slot, QuestDifficulty::Easy, RewardAmounts{10, 0, 5}, false,
                                             rewarded, required, current);
}

JsonObject Object(const std::string& json) {
  return Json::ParseOrNull(json).AsObject();
}

TEST(CounterQuest, ClampsItsCountAndTellsOnlyWhileOpen) {
  // The count is brought into the range from 0 to the required number: 5 of 3 becomes 3, and -2
  // becomes 0. A required number of 0 is refused, so the progress, current divided by required,
  // has a usable divisor.
  EXPECT_EQ(Plain(QuestCatalog::HeadShotKill, 1, 3, 5)->get_Current(), 3);
  EXPECT_EQ(Plain(QuestCatalog::HeadShotKill, 1, 3, -2)->get_Current(), 0);
  EXPECT_THROW(Plain(QuestCatalog::HeadShotKill, 1, 0), std::out_of_range);
  EXPECT_THROW(Plain("", 1, 1), std::invalid_argument);

  const auto quest = Plain(QuestCatalog::HeadShotKill, 1, 3, 1);
  int told = 0;
  quest->Changed.Add([&](TrackedQuest*, const QuestEventArgs&) { ++told; });
  // The first argument says whether the event fits the quest. When it is false, the count stays
  // and no listener is told.
  quest->AddProgress(false, 1);
  EXPECT_EQ(told, 0);
  quest->AddProgress(true, 0);  // Still open: tells, with the count unchanged.
  EXPECT_EQ(told, 1);
  // 1 + 5 is cut to 3, which completes the quest and is the second telling. The call after it
  // finds the quest complete and tells nobody, so the number of tellings stays 2.
  quest->AddProgress(true, 5);
  EXPECT_EQ(quest->get_Current(), 3);
  EXPECT_EQ(quest->get_Progress(), 1.0);
  quest->AddProgress(true, 1);
  EXPECT_EQ(told, 2);
  EXPECT_DOUBLE_EQ(Plain(QuestCatalog::HeadShotKill, 1, 3, 2)->get_Progress(), 2.0 / 3.0);
}

TEST(TrackedQuest, ReadsBackWhatItWrote) {
  const std::string docks = "Docks";
  const auto map = std::make_shared<MapCounterQuest>(QuestCatalog::WinOnMap, 86400, 3, QuestDifficulty::Normal,
                                                     RewardAmounts{30, 1, 20}, false, false, 4, &docks, 2);
  // Only the first call returns true. It also has to come before ToDictionary, because the
  // restored quest is expected to know that it was shown.
  EXPECT_TRUE(map->MarkShown());
  EXPECT_FALSE(map->MarkShown());
  JsonObject saved;
  // The key is the slot number as text and the value is a list of quests. Parsing turns the key
  // back into the number 3.
  saved.emplace("3", JsonValue(JsonList{JsonValue(map->ToDictionary())}));
  const SlotQuests restored = DailyQuestBuilder::ParseSavedQuests(&saved);
  ASSERT_EQ(restored.size(), 1u);
  // The cast succeeds only if the parser rebuilt the map quest's own class, which the map name
  // depends on.
  const auto* quest = dynamic_cast<const MapCounterQuest*>(restored.find(3)->second.at(0).get());
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->ToJson(), map->ToJson());
  EXPECT_EQ(quest->get_MapName(), "Docks");
  EXPECT_EQ(quest->get_Difficulty(), QuestDifficulty::Normal);
  EXPECT_TRUE(quest->get_WasShown());
}

TEST(QuestSlot, ReplacesOnlyAnOpenQuest) {
  const auto open = Plain(QuestCatalog::HeadShotKill, 1, 3);
  const auto done = Plain(QuestCatalog::HeadShotKill, 1, 3, 3);
  const auto claimed = Plain(QuestCatalog::HeadShotKill, 1, 3, 3, true);
  const auto source = [] { return std::vector<TrackedQuest*>{}; };
  struct Case {
    std::vector<TrackedQuest*> quests;
    bool canFetch;
    bool expected;
  };
  // An empty slot can be replaced only if it can fetch. Otherwise the first quest must be open,
  // with either a second quest waiting or a fetch possible: two open quests pass without a fetch,
  // a single one does not. A complete or claimed quest in front blocks the replacement even when a
  // fetch is allowed.
  const Case cases[] = {{{}, true, true},
                        {{}, false, false},
                        {{claimed.get(), open.get()}, true, false},
                        {{done.get(), open.get()}, true, false},
                        {{open.get(), open.get()}, false, true},
                        {{open.get()}, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(QuestSlot(c.quests, source, c.canFetch).CanReplace(), c.expected) << c.quests.size();
  }
  // Permission to fetch is not enough; without a source there is nothing to fetch from.
  EXPECT_FALSE(QuestSlot({open.get()}, nullptr, true).CanReplace());
  QuestSlot slot({open.get(), open.get()}, [] { return std::vector<TrackedQuest*>{}; }, false);
  // The source returns an empty list, and after the replacement the slot has no current quest.
  slot.Replace();
  EXPECT_EQ(slot.get_Current(), nullptr);
}

TEST(QuestProgressTracker, CountsWhatTheSlotsShowAndTellsOfCompletion) {
  // The arguments are the configuration id, the day, the server time, an earlier tracker to follow
  // (none here) and the seconds value.
  QuestProgressTracker tracker("1.28", 100, DateTime::UnixEpoch, nullptr, 86400);
  const std::string docks = "Docks";
  const auto map = std::make_shared<MapCounterQuest>(QuestCatalog::WinOnMap, 100, 1, QuestDifficulty::Easy,
                                                     RewardAmounts{}, false, false, 2, &docks, 0);
  const auto mode = std::make_shared<ModeCounterQuest>(QuestCatalog::WinInMode, 100, 2, QuestDifficulty::Easy,
                                                       RewardAmounts{}, false, false, 1, 2, 0);
  const auto hidden = Plain(QuestCatalog::WaveCount, 2, 1);  // Behind the mode quest of slot 2.
  const auto head = Plain(QuestCatalog::HeadShotKill, 3, 1);
  SlotQuests current;
  current.emplace(1, QuestList{map});
  current.emplace(2, QuestList{mode, hidden});
  current.emplace(3, QuestList{head});
  tracker.FillQuests(&current, nullptr);
  std::vector<std::string> completed;
  tracker.QuestCompleted.Add(
      [&](QuestProgressTracker*, const QuestEventArgs& args) { completed.push_back(args.Quest->get_Id()); });

  // The win is on the right map, so the map quest goes to 1 of 2, but it is in mode 3 while the
  // mode quest wants 2. The kill leaves the third argument false, the one that the later kill sets
  // to count as a head shot.
  QuestMediator::NotifyMatchWon(3, "Docks");
  QuestMediator::NotifyWaveStarted(1);
  QuestMediator::NotifyOpponentKilled(0, 1, false, false, true, false);
  EXPECT_EQ(map->get_Current(), 1);
  EXPECT_EQ(mode->get_Current(), 0);
  EXPECT_EQ(hidden->get_Current(), 0);
  EXPECT_EQ(head->get_Current(), 0);
  // One win now serves both quests: the map quest reaches 2 of 2 and the mode quest 1 of 1. The
  // ids are collected as they complete, so the comparison checks the order as well.
  QuestMediator::NotifyMatchWon(2, "Docks");
  QuestMediator::NotifyOpponentKilled(0, 1, true, false, false, false);
  EXPECT_EQ(completed,
            (std::vector<std::string>{QuestCatalog::WinOnMap, QuestCatalog::WinInMode, QuestCatalog::HeadShotKill}));
  EXPECT_TRUE(tracker.HasClaimableQuest());
  EXPECT_TRUE(tracker.HasUnsavedChanges());
  tracker.ClearChangeMarks();
  EXPECT_FALSE(tracker.HasUnsavedChanges());

  tracker.Dispose();
  QuestMediator::NotifyWaveStarted(1);
  EXPECT_EQ(hidden->get_Current(), 0);
}

TEST(QuestProgressTracker, AChainQuestTakesItsSlotUntilClaimed) {
  QuestProgressTracker tracker("1.28", 100, DateTime::UnixEpoch, nullptr, 86400);
  SlotQuests current;
  const auto daily = Plain(QuestCatalog::HeadShotKill, 2, 3);
  current.emplace(2, QuestList{daily});
  tracker.FillQuests(&current, nullptr);
  const JsonList chain = {JsonValue(Object(R"({"id": "addFriend", "slot": 2, "easy": {"required": 1}})"))};
  tracker.RestoreChainQuests(&chain);
  // The chain quest now stands in front of the daily one, which keeps its place in the slot behind
  // it.
  ASSERT_NE(tracker.GetShownQuest(2), daily.get());
  QuestMediator::NotifySocialInteraction("addFriend");
  TrackedQuest* task = tracker.GetShownQuest(2);
  EXPECT_TRUE(task->get_IsComplete());
  // Completion alone does not free the slot. Only the claimed reward brings the daily quest back.
  task->MarkRewarded();
  EXPECT_EQ(tracker.GetShownQuest(2), daily.get());

  QuestProgressTracker successor("2.28", 200, DateTime::UnixEpoch, &tracker, 86400);
  const std::string id = "addFriend";
  EXPECT_TRUE(successor.RemoveChainQuest(&id));
  EXPECT_EQ(tracker.GetFirstUnrewardedChainQuest(), nullptr);  // One list, shared.
}

TEST(QuestProgressTracker, AHalfDoneQuestOutlivesItsDayAndBlocksTheNewOne) {
  QuestProgressTracker tracker("1.28", 100, DateTime::UnixEpoch, nullptr, 86400);
  // The three slots cover the cases of a day change: begun at 1 of 2, complete but unclaimed, and
  // claimed. Only the claimed quest gives way at once.
  const auto halfDone = Plain(QuestCatalog::HeadShotKill, 1, 2, 1);
  const auto unclaimed = Plain(QuestCatalog::KillStreakCount, 2, 1, 1);
  const auto claimed = Plain(QuestCatalog::WaveCount, 3, 1, 1, true);
  SlotQuests current;
  current.emplace(1, QuestList{halfDone});
  current.emplace(2, QuestList{unclaimed});
  current.emplace(3, QuestList{claimed});
  tracker.FillQuests(&current, nullptr);
  // Clears the marks here so that the later check for unsaved changes sees only what happens from
  // the day change on.
  tracker.ClearChangeMarks();

  SlotQuests generated;
  for (int slot : {1, 2, 3})
    generated.emplace(slot, QuestList{Plain(QuestCatalog::OfflineEnemyKill, slot, 5, 0, false, 200)});
  tracker.StartNewDay(200, nullptr, &generated);
  EXPECT_EQ(tracker.get_Day(), 200);
  EXPECT_EQ(tracker.GetShownQuest(1), halfDone.get());
  EXPECT_EQ(tracker.GetShownQuest(2), unclaimed.get());
  EXPECT_EQ(tracker.GetShownQuest(3), generated.find(3)->second[0].get());
  // The new quest was already waiting behind the old one, so claiming shows it without another day
  // change.
  unclaimed->MarkRewarded();
  EXPECT_EQ(tracker.GetShownQuest(2), generated.find(2)->second[0].get());
  EXPECT_TRUE(tracker.HasUnsavedChanges());

  // With neither a configuration nor generated quests there is nothing to start a day from, so the
  // day stays 200.
  tracker.StartNewDay(300, nullptr, nullptr);
  EXPECT_EQ(tracker.get_Day(), 200);
}

// The fresh quests that a day change adds behind the carried-over ones tell of their completion like any other.
TEST(QuestProgressTracker, QuestsAddedAtADayChangeTellOfTheirCompletion) {
  QuestProgressTracker tracker("1.28", 100, DateTime::UnixEpoch, nullptr, 86400);
  SlotQuests current;
  // Already claimed, so it does not hold back the fresh quest of its slot.
  current.emplace(1, QuestList{Plain(QuestCatalog::HeadShotKill, 1, 1, 1, true)});
  tracker.FillQuests(&current, nullptr);
  std::vector<std::string> completed;
  tracker.QuestCompleted.Add(
      [&](QuestProgressTracker*, const QuestEventArgs& args) { completed.push_back(args.Quest->get_Id()); });

  // Each difficulty requires 1, so a single wave completes the quest whichever difficulty is
  // drawn.
  const JsonObject configuration = Object(R"({"arenaWaves": {"slot": 1, "easy": {"required": 1},
                                                            "normal": {"required": 1}, "hard": {"required": 1}}})");
  // Empty but not null: the fresh quest can only come from the configuration.
  const SlotQuests generated;
  tracker.StartNewDay(200, &configuration, &generated);
  TrackedQuest* fresh = tracker.GetShownQuest(1);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->get_Id(), QuestCatalog::WaveCount);
  EXPECT_EQ(fresh->get_Day(), 200);
  QuestMediator::NotifyWaveStarted(1);
  EXPECT_TRUE(fresh->get_IsComplete());
  EXPECT_EQ(completed, (std::vector<std::string>{QuestCatalog::WaveCount}));
  tracker.Dispose();
}

TEST(QuestProgressTracker, EachSlotGetsItsOwnDifficultyAndOnlyItsBlock) {
  JsonObject definitions = Object(R"({
    "headShots": {"slot": 1, "easy": {"required": 1}, "normal": {"required": 2}, "hard": {"required": 3}},
    "killStreaks": {"slot": 2, "easy": {"required": 1}, "normal": {"required": 2}, "hard": {"required": 3}},
    "arenaWaves": {"slot": 3, "easy": {"required": 1}, "normal": {"required": 2}, "hard": {"required": 3}},
    "revengeKills": {"slot": 3, "easy": {"required": 1}, "normal": {"required": 2}, "hard": {"required": 3}},
    "spareUnknown": {"slot": 1, "easy": {"required": 1}}})");
  // No seed is set, so the checks below have to hold for whatever is drawn. Slot 2 has a single
  // definition and still gets two choices.
  const auto chosen = DailyQuestDraws::ChooseDefinitionsAtRandom(definitions, {1, 2, 3}, nullptr);
  ASSERT_EQ(chosen.size(), 3u);
  std::set<std::string> difficulties;
  for (const auto& [slot, list] : chosen) {
    ASSERT_EQ(list.size(), 2u);  // No earlier quest: a first and a second choice.
    int blocks = 0;
    for (const char* name : {"easy", "normal", "hard"}) {
      if (list[0].contains(name)) {
        ++blocks;
        difficulties.insert(name);
      }
    }
    // A chosen definition keeps one difficulty block of the three and gains its id, which the
    // source holds only as the key.
    EXPECT_EQ(blocks, 1);
    EXPECT_TRUE(list[0].contains(TrackedQuest::kIdKey));
  }
  // Three slots and three different names mean that no difficulty was given twice among the first
  // choices.
  EXPECT_EQ(difficulties.size(), 3u);
  EXPECT_TRUE(definitions.find("headShots")->second.Has("hard"));  // The source keeps every block.

  const SlotQuests built = DailyQuestBuilder::GenerateQuests(&definitions, 500, nullptr);
  for (const auto& [slot, list] : built) {
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0]->get_Day(), 500);
    EXPECT_EQ(list[0]->get_Slot(), slot);
  }
}

TEST(SavedLists, LoadsTheTrackerOfTheHighestVersion) {
  // The two trackers differ in day, server time and seconds as well, so each value read back shows
  // which of them was loaded.
  QuestProgressTracker older("1.28", 100, DateTime::UnixEpoch, nullptr, 86400);
  QuestProgressTracker newer("2.28", 200, DateTime::FromUnixSeconds(1700000000), nullptr, 43200);
  SlotQuests current;
  current.emplace(1, QuestList{Plain(QuestCatalog::HeadShotKill, 1, 3, 2)});
  newer.FillQuests(&current, nullptr);
  JsonObject document;
  document.emplace("2.28", JsonValue(newer.ToDictionary()));
  document.emplace("1.28", JsonValue(older.ToDictionary()));
  Storage::SetString(SavedLists::kProgressKey, Json::Serialize(JsonValue(document)));

  const auto loaded = SavedLists::LoadTracker();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->get_ConfigurationId(), "2.28");
  EXPECT_EQ(loaded->get_Day(), 200);
  EXPECT_EQ(loaded->get_SecondsValue(), 43200);
  EXPECT_EQ(loaded->get_ServerTime(), DateTime::FromUnixSeconds(1700000000));
  ASSERT_NE(loaded->GetShownQuest(1), nullptr);
  EXPECT_EQ(dynamic_cast<CounterQuest*>(loaded->GetShownQuest(1))->get_Current(), 2);

  // Empty text, an object without trackers, a list and broken JSON all give no tracker.
  for (const char* text : {"", "{}", "[1]", "not json"}) {
    Storage::SetString(SavedLists::kProgressKey, text);
    EXPECT_FALSE(SavedLists::LoadTracker()) << text;
  }
}

// Each mode that a daily quest counts has its own picture; the duel, a number no mode has and an unknown mode fall
// back to the plain one.
TEST(QuestImage, AModeQuestShowsItsModesPicture) {
  const std::vector<std::pair<int, std::string>> cases = {
      {GameMode::kFreeForAll, "daily_mode_ffa"},
      {GameMode::kCoop, "daily_mode_coop"},
      {GameMode::kTeamFight, "daily_mode_team"},
      {GameMode::kLastStanding, "daily_mode_last"},
      {GameMode::kCaptureTheFlag, "daily_mode_flag"},
      {GameMode::kCapturePoints, "daily_mode_points"},
      {GameMode::kDuel, QuestImage::get_DefaultSprite()},
      {6, QuestImage::get_DefaultSprite()},
      {-1, QuestImage::get_DefaultSprite()},
  };
  QuestImage image;
  for (const auto& [mode, sprite] : cases)
    EXPECT_EQ(image.GetModeSprite(mode), sprite) << mode;
}

}  // namespace
}  // namespace quenzo
