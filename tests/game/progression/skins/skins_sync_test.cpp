/*
 * Checks how the skins of this device are brought together with the cloud, by two routes. Sync
 * works on a text in the key-value store, and the SkinsCloudSync coroutine on a saved game. The
 * helpers write a record to one side, the sync runs, and LoadSkinsMemento or Cloud reads the
 * result back. Deleted skins travel as a list of ids, which has to survive on both sides or
 * another device would bring the skin back.
 */
#include "game/progression/skins/skins_sync.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/cloud_key_value_store.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/json_utility.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/json/json.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

// The preferences of this device, written as the skin store writes them.
void StoreLocally(const SkinsMemento& record) {
  // The record is spread over four preferences, with pictures and names in separate objects under
  // the same skin id. All four are overwritten, so nothing of an earlier record remains;
  // conflictMerged is not stored.
  JsonObject pngs;
  JsonObject names;
  for (const SkinMemento& skin : record.skins) {
    pngs[skin.id] = skin.png;
    names[skin.id] = skin.name;
  }
  JsonList removed;
  for (const std::string& id : record.removedSkinIds) {
    removed.push_back(id);
  }
  PlayerPrefs::SetString(SkinsStore::keySkinPngs, Json::Serialize(pngs));
  PlayerPrefs::SetString(SkinsStore::keySkinNames, Json::Serialize(names));
  PlayerPrefs::SetString(SkinsStore::keyRemovedSkins, Json::Serialize(removed));
  PlayerPrefs::SetString(SkinsStore::keyCape, JsonUtility::ToJson(record.cape));
}

// Unlike the device's side, the cloud holds the whole record as one JSON text, deletions and flag
// included.
void StoreInCloud(const SkinsMemento& record) {
  CloudKeyValueStore::SetString(SkinsSync::cloudKeySkins, JsonUtility::ToJson(record));
}

// Parses the stored text anew at each call, so it shows the cloud as it is at that moment.
SkinsMemento Cloud() {
  return JsonUtility::FromJson<SkinsMemento>(CloudKeyValueStore::GetString(SkinsSync::cloudKeySkins));
}

std::vector<std::string> IdsOf(const SkinsMemento& record) {
  std::vector<std::string> ids;
  for (const SkinMemento& skin : record.skins) {
    ids.push_back(skin.id);
  }
  return ids;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const SkinMemento kRed{"638400000000000001", "Red", "cmVk"};
const SkinMemento kBlue{"638400000000000002", "Blue", "Ymx1ZQ=="};

class SkinsSyncTest : public testing::Test {
 protected:
  SkinsSyncTest() {
    Storage::set_CloudSyncEnabled(true);
    // The sync is a single shared instance that outlives the fixture, so the destructor has to
    // remove this handler, or a later change would call a destroyed object.
    SkinsSync::get_Instance().Changed.Add(this, &SkinsSyncTest::OnChanged);
  }
  ~SkinsSyncTest() override { SkinsSync::get_Instance().Changed.RemoveAll(this); }
  void OnChanged() { ++changes; }

  int changes = 0;
};

// Two empty sides must not create a cloud entry, raise Changed or unlock the painter.
TEST_F(SkinsSyncTest, WithNothingOnEitherSideNothingIsWritten) {
  SkinsSync::get_Instance().Sync();
  EXPECT_FALSE(CloudKeyValueStore::HasKey(SkinsSync::cloudKeySkins));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Storage::GetInt(ProgressKeys::get_SkinPainterUnlockedKey()), 0);
}

TEST_F(SkinsSyncTest, TheCloudBringsASkinThatTheDeviceLacks) {
  StoreLocally({false, {}, {kRed}, {}});
  StoreInCloud({false, {}, {kRed, kBlue}, {}});
  SkinsSync::get_Instance().Sync();
  // Red is on both sides and appears once; blue, new from the cloud, follows it. The change is
  // raised once for the whole sync.
  EXPECT_EQ(IdsOf(SkinsSync::LoadSkinsMemento()), (std::vector<std::string>{kRed.id, kBlue.id}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Storage::GetInt(ProgressKeys::get_SkinPainterUnlockedKey()), 1);
}

TEST_F(SkinsSyncTest, ASkinDeletedOnTheDeviceLeavesTheCloudAndStaysDeleted) {
  StoreLocally({false, {}, {kBlue}, {kRed.id}});
  StoreInCloud({false, {}, {kRed, kBlue}, {}});
  SkinsSync::get_Instance().Sync();
  // The cloud still lists red as a skin, but the device's deletion outweighs that and is passed on
  // to the cloud.
  EXPECT_EQ(IdsOf(SkinsSync::LoadSkinsMemento()), (std::vector<std::string>{kBlue.id}));
  EXPECT_EQ(IdsOf(Cloud()), (std::vector<std::string>{kBlue.id}));
  EXPECT_EQ(Cloud().removedSkinIds, (std::vector<std::string>{kRed.id}));
}

// A second device deleted a skin: this one drops it, and keeps the deletion, so that what it writes to the cloud later
// does not bring the skin back.
TEST_F(SkinsSyncTest, ADeletionFromTheCloudIsKeptOnTheDevice) {
  StoreLocally({false, {}, {kRed, kBlue}, {}});
  StoreInCloud({false, {}, {kBlue}, {kRed.id}});
  SkinsSync::get_Instance().Sync();
  EXPECT_EQ(IdsOf(SkinsSync::LoadSkinsMemento()), (std::vector<std::string>{kBlue.id}));
  EXPECT_EQ(SkinsSync::LoadSkinsMemento().removedSkinIds, (std::vector<std::string>{kRed.id}));
  // The cloud, rewritten for the skin it lacked, still says that the skin was deleted, for the devices that hold it.
  EXPECT_EQ(Cloud().removedSkinIds, (std::vector<std::string>{kRed.id}));

  const SkinMemento green{"638400000000000003", "Green", "Z3JlZW4="};
  // The device gains green, so the cloud has to be written again; red's deletion must come through
  // this second write too.
  StoreLocally({false, {}, {kBlue, green}, {kRed.id}});
  SkinsSync::get_Instance().Sync();
  EXPECT_EQ(IdsOf(Cloud()), (std::vector<std::string>{kBlue.id, green.id}));
  EXPECT_EQ(Cloud().removedSkinIds, (std::vector<std::string>{kRed.id}));
}

TEST_F(SkinsSyncTest, ANewerCapeWinsAndATieKeepsBothAsTheyAre) {
  // The cape dated 20 in the cloud replaces the device's cape dated 10.
  StoreLocally({false, {10, "bG9jYWw="}, {}, {}});
  StoreInCloud({false, {20, "Y2xvdWQ="}, {}, {}});
  SkinsSync::get_Instance().Sync();
  EXPECT_EQ(SkinsSync::LoadSkinsMemento().cape.png, "Y2xvdWQ=");

  // Same date as the cloud's cape but another picture: neither side is rewritten, although
  // CapeMemento::Merge by itself gives a tie to its second cape.
  StoreLocally({false, {20, "b3RoZXI="}, {}, {}});
  SkinsSync::get_Instance().Sync();
  EXPECT_EQ(SkinsSync::LoadSkinsMemento().cape.png, "b3RoZXI=");
  EXPECT_EQ(Cloud().cape.png, "Y2xvdWQ=");
}

TEST_F(SkinsSyncTest, UnreadableCloudTextChangesNeitherSide) {
  StoreLocally({false, {}, {kRed}, {}});
  CloudKeyValueStore::SetString(SkinsSync::cloudKeySkins, "{not json");
  ExpectedErrors expected("The skins could not be synchronised");
  SkinsSync::get_Instance().Sync();
  EXPECT_EQ(IdsOf(SkinsSync::LoadSkinsMemento()), (std::vector<std::string>{kRed.id}));
  // The raw text is compared, as it cannot be parsed; the device's skins must not overwrite it.
  EXPECT_EQ(CloudKeyValueStore::GetString(SkinsSync::cloudKeySkins), "{not json");
}

}  // namespace
}  // namespace quenzo

namespace quenzo {
namespace {

TEST(SkinsSavedGames, TheCloudEntryTakesWhatTheDeviceHasAndABadEntryReadsAsNone) {
  StoreLocally({false, {}, {kRed}, {}});
  const Coroutine run = CoroutineHost::get_Instance()->StartCoroutine(SkinsSync::get_Instance().SkinsCloudSync(false));
  // The handle turns false when the coroutine ends. The limit of ten frames keeps a sync that
  // never ends from hanging the test.
  for (int frame = 0; frame < 10 && run; ++frame) {
    FrameLoop::Step();
  }
  const Task<SkinsLoadResult> load = SkinsSync::LoadSkinsFromCloud();
  FrameLoop::Step();
  // The result may be read only after the task has completed, hence the assertion first.
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_EQ(IdsOf(load.Result().record), (std::vector<std::string>{kRed.id}));

  ExpectedErrors expected("The saved skins could not be read");
  const std::string bad = "{not json";
  // Broken text is reported and read as an empty record; no bytes at all also give an empty
  // record.
  EXPECT_EQ(SkinsConflictResolver::Parse({bad.begin(), bad.end()}), SkinsMemento());
  EXPECT_EQ(SkinsConflictResolver::Parse({}), SkinsMemento());
}

// A load or an upload that fails is tried again after half a minute, the upload also when the sync runs it.
TEST(SkinsSavedGames, FailuresAreTriedAgainAfterAWait) {
  StoreLocally({false, {}, {kRed}, {}});
  const std::filesystem::path entry =
      std::filesystem::path(Application::persistentDataPath()) / "saved_games" / SkinsSync::kSavedGameName;
  // The new entry is written under this name first, so a folder in its place makes the save fail
  // while the entry itself stays readable.
  const std::filesystem::path written = entry.string() + ".new";
  int loads = 0;
  int saves = 0;
  // Failures are counted by the text of their warnings. The handler refers to the local counters,
  // so it must be removed before the test returns.
  const int handler = Log::AddHandler([&](LogLevel level, std::string_view line) {
    if (level != LogLevel::Warning) return;
    if (line.find("could not be loaded") != std::string_view::npos) ++loads;
    if (line.find("could not be saved") != std::string_view::npos) ++saves;
  });
  // A folder where the entry belongs cannot be read.
  std::filesystem::create_directories(entry / "in_the_way");
  const Coroutine run = CoroutineHost::get_Instance()->StartCoroutine(SkinsSync::get_Instance().SkinsCloudSync(false));
  FrameLoop::StepFor(10);
  EXPECT_EQ(loads, 1);
  // Readable now, but the new entry cannot be written.
  std::filesystem::remove_all(entry);
  std::filesystem::create_directories(written / "in_the_way");
  // Now at 35 seconds: the load that failed at the start was tried again at about 30 and
  // succeeded, but the upload after it failed.
  FrameLoop::StepFor(25);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(saves, 1);
  // At 45 seconds the upload is still waiting for its next try, at about 60, so there is no second
  // warning.
  FrameLoop::StepFor(10);
  EXPECT_EQ(saves, 1);
  std::filesystem::remove_all(written);
  // At 65 seconds the second upload has gone through and the coroutine has ended.
  FrameLoop::StepFor(20);
  EXPECT_FALSE(run);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(IdsOf(SkinsConflictResolver::Parse(ReadBytes(entry))), (std::vector<std::string>{kRed.id}));
  Log::RemoveHandler(handler);
}

TEST(SkinsSavedGames, AConflictResolvesToTheMergeAndIsMarkedForWritingBack) {
  const SkinsConflictResolver resolver(SkinsMemento{false, {}, {kRed}, {}});
  // Red is dropped because the other side deleted it, which leaves blue. Neither record had the
  // flag; resolving the conflict sets it.
  const SkinsMemento resolved = resolver.Resolve({false, {}, {kBlue}, {kRed.id}}, true);
  EXPECT_TRUE(resolved.conflictMerged);
  EXPECT_EQ(IdsOf(resolved), (std::vector<std::string>{kBlue.id}));
}

}  // namespace
}  // namespace quenzo
