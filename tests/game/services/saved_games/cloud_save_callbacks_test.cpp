/*
 * Tests how progress kept in the cloud is merged, parsed and handed back through tasks. The
 * adapter combines a cloud copy with the local one, quest by quest, and turns saved text into a
 * record. The callback objects each own or share a task, which a refused sign-in ends with an
 * answer and a failure ends with an exception. Successful intermediate answers do not end it.
 */
#include "game/services/saved_games/cloud_save_callbacks.h"

#include <gtest/gtest.h>

#include "support/log_watch.h"

namespace quenzo {
namespace {

QuestRecordPtr Quest(int id, int stage, int count) {
  auto record = std::make_shared<QuestProgressRecord>(id);
  record->stage = stage;
  record->count = count;
  return record;
}

TEST(QuestCloudSaveAdapter, MergesTheCloudCopyWithTheLocalOneSoThatTheFurtherProgressWins) {
  // Quest 1 is further on locally by stage, quest 2 is further on in the cloud by count (7 against
  // 5), and quest 3 exists only in the cloud. The merge must therefore take from both sides.
  const QuestProgressSet local({Quest(1, 2, 0), Quest(2, 0, 5)});
  const QuestProgressSet cloud({Quest(1, 1, 9), Quest(2, 0, 7), Quest(3, 1, 1)});

  const QuestProgressSet merged = QuestCloudSaveAdapter(local).MergeWithLocal(cloud, true);
  ASSERT_EQ(merged.get_Records().size(), 3u);
  // A later stage beats a higher count of an earlier one; at one stage the higher count wins.
  EXPECT_EQ(merged.get_Records()[0]->stage, 2);
  EXPECT_EQ(merged.get_Records()[1]->count, 7);
  EXPECT_EQ(merged.get_Records()[2]->id, 3);
  EXPECT_TRUE(merged.get_SaveRequested());

  // With no local record to merge, the result equals the cloud copy and asks for no save.
  const QuestProgressSet untouched = QuestCloudSaveAdapter().MergeWithLocal(cloud, false);
  EXPECT_TRUE(untouched.Equals(&cloud));
  EXPECT_FALSE(untouched.get_SaveRequested());
}

TEST(QuestCloudSaveAdapter, UnreadableBytesBecomeAnEmptyRecord) {
  EXPECT_TRUE(QuestCloudSaveAdapter::ParseSavedData({}).get_Records().empty());
  const QuestProgressSet set({Quest(4, 1, 3)});
  const std::string json = QuestProgressSet::ToJson(&set);
  EXPECT_EQ(QuestCloudSaveAdapter::ParseSavedData(json).get_Records().at(0)->count, 3);

  // Broken text is expected to log an error, so the expectation must be in place before the parse.
  const ExpectedErrors errors("QuestProgressSet");
  EXPECT_TRUE(QuestCloudSaveAdapter::ParseSavedData("{not json").get_Records().empty());
}

TEST(CloudSaveCallbacks, ASignedOutPlayerGetsCodeMinus3AndAMergeableRecord) {
  QuestCloudLoadCallbacks questLoad;
  // A successful sign-in is only a step on the way and leaves the task open; a refused one
  // completes it.
  questLoad.OnAuthenticated(true);
  EXPECT_FALSE(questLoad.get_Task().IsCompleted());
  questLoad.OnAuthenticated(false);
  EXPECT_EQ(questLoad.get_Task().Result().status, -3);
  EXPECT_TRUE(questLoad.get_Task().Result().record->get_Records().empty());

  CampaignCloudLoadCallbacks campaignLoad;
  campaignLoad.OnAuthenticated(false);
  EXPECT_TRUE(campaignLoad.get_Task().Result().record->levels.empty());

  QuestCloudSaveCallbacks questSave(std::make_shared<QuestProgressSet>());
  questSave.OnAuthenticated(false);
  // A refused save answers without a record, whereas a refused load gives an empty one that can
  // still be merged.
  EXPECT_FALSE(questSave.get_Task().Result().record);
  EXPECT_THROW(QuestCloudSaveCallbacks(nullptr), ArgumentError);
}

TEST(CloudSaveCallbacks, AFailureEndsTheTaskAsOneAggregateFailure) {
  // The save is given a source made outside it, and its failure must show on that source's task.
  TaskCompletionSource<CloudSaveAnswer<CampaignProgressMemento>> shared;
  CampaignCloudSaveCallbacks save(CampaignProgressMemento(), shared);
  save.OnFailed(std::make_exception_ptr(IoError("no network")));
  EXPECT_TRUE(shared.task().IsFaulted());
  EXPECT_THROW(shared.task().Result(), AggregateError);

  CampaignCloudLoadCallbacks load;
  const auto already = std::make_exception_ptr(AggregateError(std::make_exception_ptr(IoError("x"))));
  load.OnFailed(already);
  // The very same exception comes back: a failure that is already an aggregate is not wrapped a
  // second time.
  EXPECT_EQ(load.get_Task().Exception(), already);
  // The open, read and write answers only mark their scope.
  load.OnOpened(SavedGameStatus::Success, nullptr);
  load.OnDataRead(SavedGameStatus::Success, nullptr);
  EXPECT_TRUE(load.get_IsReady());
}

}  // namespace
}  // namespace quenzo
