/*
 * Checks what Storage keeps on disk, in memory and in the cloud, across runs and profiles. Most
 * tests play each run in a forked child through InRun, so that a later run on the same folder sees
 * only what the earlier one left outside its memory. The children report failed expectations
 * through their exit status. The remaining tests stay in the test process, where caches live on.
 */
#include "game/storage/storage.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/device/keychain.h"
#include "engine/device/player_prefs.h"
#include "engine/device/profile.h"
#include "engine/device/settings.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/storage/records/weapon_tier_tallies.h"
#include "support/log_watch.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

// One run of the game on a profile, in a process of its own, so that no cache outlives it.
void InRun(const std::filesystem::path& profile, const std::function<void()>& play) {
  // Output still buffered at the fork would be copied into the child and printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    Profile::Open(profile);
    // An exception that escaped here would unwind into the child's copy of the test runner and go
    // on running tests there.
    EXPECT_NO_THROW(play());
    std::fflush(nullptr);
    // Leaves without the exit handlers and static destructors inherited from the parent, which is
    // why the output is flushed by hand just before.
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The status is also nonzero when a signal ended the child, so a crash counts as a failure.
  EXPECT_EQ(status, 0);
}

TEST(Storage, HasKeyIsFalseOnlyOnceForAProfile) {
  const std::filesystem::path profile = TestFolders::Temporary();
  InRun(profile, [] {
    // Asking for an absent key stores "0" under it, so the second question is answered with true.
    // GetString alone stores nothing: "text" reads as empty until HasKey has been called on it.
    EXPECT_FALSE(Storage::HasKey("marker"));
    EXPECT_TRUE(Storage::HasKey("marker"));
    EXPECT_EQ(Storage::GetString("marker"), "0");
    EXPECT_EQ(Storage::GetString("text"), "");
    EXPECT_FALSE(Storage::HasKey("text"));
    EXPECT_EQ(Storage::GetString("text"), "0");
  });
  InRun(profile, [] { EXPECT_TRUE(Storage::HasKey("marker")); });
}

TEST(Storage, BalancesOutlastThePreferences) {
  const std::filesystem::path profile = TestFolders::Temporary();
  InRun(profile, [] {
    Storage::SetInt(CoinsCurrency::CoinsKey, 15);
    // Wipes the preferences only, so the 15 read by the next run must come from another store.
    PlayerPrefs::DeleteAll();
  });
  InRun(profile, [] { EXPECT_EQ(Storage::GetInt(CoinsCurrency::CoinsKey), 15); });
}

TEST(Storage, RepairsItemsThatAreNoCount) {
  // Each text serves as both key and value. 99999999999 does not fit an int, and a negative count
  // becomes 0.
  const std::pair<const char*, int> cases[] = {{"12a", 0}, {"99999999999", 0}, {"-7", 0}, {"+5", 5}};
  for (const auto& [text, value] : cases) {
    Keychain::Set(text, text);
    EXPECT_EQ(Storage::GetInt(text), value);
    // Reading also rewrites the item: std::stoi would take 12 from "12a", so a 0 here means that
    // the text was replaced.
    EXPECT_EQ(std::stoi(Keychain::Get(text).value()), value);
  }
}

TEST(Storage, ReportsAWriteThatTheDiskRefuses) {
  const std::filesystem::path profile = TestFolders::Temporary();
  InRun(profile, [] {
    EXPECT_TRUE(Storage::SetInt("score", 1));
    // By default this signal ends the process when a file passes its size limit; ignored, it lets
    // the write fail with an error instead. Signal and limit are set in the child, so they end
    // with it.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    const ExpectedErrors errors("could not be saved");
    EXPECT_FALSE(Storage::SetInt("score", 2));
    // The refused value still holds in memory for this run, while the disk keeps the 1 that the
    // next run finds.
    EXPECT_EQ(Storage::GetInt("score"), 2);
  });
  InRun(profile, [] { EXPECT_EQ(Storage::GetInt("score"), 1); });
}

struct Watcher : ScriptBehaviour {
  // Reads the value back inside the notice, so the text collected shows both how often it was
  // called and that the write came first.
  void OnChanged() { seen += Storage::GetString("watched"); }
  std::string seen;
};

TEST(Storage, ListenersSeeEachWriteOfTheirKey) {
  const Ref<Watcher> watcher = GameObject::Create()->AddComponent<Watcher>();
  Storage::AddKeyListener("watched", watcher.Get(), &Watcher::OnChanged);
  Storage::SetInt("watched", 1);
  Storage::SetInt("other", 2);
  Storage::SetString("watched", "a");
  Storage::RemoveKeyListener("watched", watcher.Get(), &Watcher::OnChanged);
  Storage::SetInt("watched", 3);
  EXPECT_EQ(watcher->seen, "1a");
}

TEST(Storage, TwoProfilesOnOneCloudKeepTheHigherOfEachTrackedValue) {
  const std::filesystem::path folder = TestFolders::Temporary();
  // Each name is a profile folder of its own, and both share one cloud folder.
  const auto onDevice = [&](const char* name, const std::function<void()>& play) {
    InRun(folder / name, [&] {
      Settings::Set("device.cloudFolder", (folder / "cloud").string());
      Storage::set_CloudSyncEnabled(true);
      play();
    });
  };
  const auto sync = [] {
    std::vector<std::string> items;
    bool noviceArmour = false;
    Storage::SyncWithCloud(items, noviceArmour);
    return items;
  };

  onDevice("phone", [] {
    // The third argument marks the value as tracked. This run never calls SyncWithCloud, so
    // tracked writes must reach the cloud by themselves.
    Storage::SetInt("points", 30, true);
    Storage::SetInt("wins", 1, true);
    Storage::SetInt(SocialRewardKeys::SocialRewardTakenKey, 1, true);
    Storage::SetInt("untracked", 5);
  });
  onDevice("tablet", [&] {
    Storage::SetInt("points", 10, true);
    // Written without the mark, yet the phone later gets this 4 over its own 1.
    Storage::SetInt("wins", 4);
    int notices = 0;
    Storage::CountersSynced.Add([&] { ++notices; });
    EXPECT_EQ(sync(), std::vector<std::string>{SocialRewardKeys::SocialRewardTakenKey});
    // A second sync brings no item and gives no further notice, so the count stays at one.
    EXPECT_TRUE(sync().empty());
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Storage::GetInt("points"), 30);
    EXPECT_EQ(Storage::GetInt("untracked"), 0);
  });
  onDevice("phone", [&] {
    sync();
    EXPECT_EQ(Storage::GetInt("wins"), 4);
    EXPECT_EQ(Storage::GetInt("points"), 30);
  });
}

// Within one run, another profile's values are not this one's, and the first profile, opened again, has its own.
TEST(Storage, WhatIsReadFollowsTheOpenProfile) {
  const std::filesystem::path first = TestFolders::Temporary();
  const std::filesystem::path second = TestFolders::Temporary();
  // No fork here: the caches must follow the profile within one process.
  Profile::Open(first);
  Storage::SetInt(CoinsCurrency::CoinsKey, 15);
  WeaponTierTallies::get_KillsTable()["rifle"][2] = 9;
  WeaponTierTallies::Save();

  Profile::Open(second);
  EXPECT_EQ(Storage::GetInt(CoinsCurrency::CoinsKey), 0);
  EXPECT_TRUE(WeaponTierTallies::get_KillsTable().empty());

  Profile::Open(first);
  EXPECT_EQ(Storage::GetInt(CoinsCurrency::CoinsKey), 15);
  EXPECT_EQ(WeaponTierTallies::get_KillsTable()["rifle"][2], 9);
}

}  // namespace
}  // namespace quenzo
