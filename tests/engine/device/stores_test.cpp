/*
 * Tests what a profile keeps on disk: preferences, keychain, cloud store, settings and photo
 * album. Opening a profile again stands in for a restart, so later reads have to come from files.
 * Forked children play the part of other running games, which lets the tests check locking, sudden
 * death and concurrent writing. All files live under one scratch folder per test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <thread>

#include "engine/base/content_node.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/cloud_key_value_store.h"
#include "engine/device/key_value_file.h"
#include "engine/device/keychain.h"
#include "engine/device/photo_album.h"
#include "engine/device/player_prefs.h"
#include "engine/device/profile.h"
#include "engine/device/settings.h"
#include "engine/device/system_info.h"

namespace quenzo {
namespace {

namespace fs = std::filesystem;

class DeviceStores : public testing::Test {
 protected:
  // The destructor body runs before members are destroyed, so the profile is closed while its
  // folder still exists.
  ~DeviceStores() override { Profile::Close(); }

  fs::path Folder(const char* name) const { return scratch.path() / name; }
  void Launch(const char* profile = "one") const { Profile::Open(Folder(profile)); }

  // Runs `game` in a process of its own, which exits with 1 if it throws.
  static pid_t Fork(const std::function<void()>& game) {
    const pid_t child = fork();
    if (child != 0) return child;
    try {
      game();
    } catch (const Error&) {
      _exit(1);
    }
    // _exit skips destructors and exit handlers, so the child neither tears down the parent's
    // fixture nor goes on with the test run.
    _exit(0);
  }

  // Returns the raw wait status, which is 0 only for a normal exit with code 0. A kill by signal
  // gives another value.
  static int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }

  TemporaryFolder scratch;
};

TEST_F(DeviceStores, PreferencesKeepTheirTypesOverARestart) {
  Launch();
  PlayerPrefs::SetInt("level", 12);
  // A whole number stored as a float must stay one: GetInt below falls back to its default instead
  // of converting it.
  PlayerPrefs::SetFloat("sensitivity", 12);
  PlayerPrefs::SetString("name", "line\nbreak");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");

  Launch();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("sensitivity"), 12);
  EXPECT_EQ(PlayerPrefs::GetInt("sensitivity", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "line\nbreak");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

TEST_F(DeviceStores, TheKeychainIsPrivateAndOutlivesThePreferences) {
  Launch();
  const std::string device = SystemInfo::deviceUniqueIdentifier();
  // Update needs an existing entry and Add needs a free name. Each returns false otherwise and
  // leaves the store as it was.
  EXPECT_FALSE(Keychain::Update("coins", "1"));
  EXPECT_TRUE(Keychain::Add("coins", "15"));
  EXPECT_FALSE(Keychain::Add("coins", "0"));
  PlayerPrefs::DeleteAll();

  Launch();
  EXPECT_EQ(Keychain::Get("coins"), "15");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), device);
  Keychain::Reset();
  for (const auto& file : fs::directory_iterator(Folder("one") / "keychain" / Keychain::kService)) {
    EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
  }
  Launch();
  EXPECT_FALSE(Keychain::Get("coins"));
  Launch("two");
  EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), device);
}

TEST_F(DeviceStores, ASecondGameOnTheProfileIsRefused) {
  Launch();
  EXPECT_NE(Wait(Fork([&] { Launch(); })), 0);
  Profile::Close();
  // The same launch succeeds once the parent lets go, so the refusal above came from the profile
  // being in use.
  EXPECT_EQ(Wait(Fork([&] { Launch(); })), 0);
}

TEST_F(DeviceStores, KillingTheGameNeverLosesAnAcknowledgedWrite) {
  const std::string ballast(40'000, 'x');  // Enough to fold the journal every dozen writes.
  // The stored text is a number padded with x, such as "12xxx", and a missing entry counts as 0.
  const auto storedCount = [] { return Parse<int>(Text::TrimEnd(Keychain::Get("count").value_or("0"), "x")); };
  for (int round = 0; round < 30; ++round) {
    int acknowledgements[2];
    ASSERT_EQ(pipe(acknowledgements), 0);
    const pid_t game = Fork([&] {
      Launch();
      for (int count = storedCount() + 1;; ++count) {
        Keychain::Set("count", std::to_string(count) + ballast);
        // The count is sent only after Set returns, so a number in the pipe stands for a finished
        // write.
        if (write(acknowledgements[1], &count, sizeof count) < 0) return;
      }
    });
    // While the parent held this end open, the draining loop below would never see the end of the
    // pipe and would hang.
    close(acknowledgements[1]);

    int acknowledged = 0;
    const auto readOne = [&] { return read(acknowledgements[0], &acknowledged, sizeof acknowledged) > 0; };
    // Waiting for one acknowledgement ensures that the child has opened the profile and stored
    // something before it is killed.
    ASSERT_TRUE(readOne());
    // A random delay of up to 20 milliseconds makes the kill land at different points of a write
    // from round to round.
    std::this_thread::sleep_for(std::chrono::microseconds(Random::Range(0, 20'000)));
    kill(game, SIGKILL);
    Wait(game);
    // Drains what the child sent before dying, which leaves the last acknowledged count in the
    // variable.
    while (readOne()) {
    }
    close(acknowledgements[0]);

    Launch();
    // The stored count may be one ahead, when the kill falls between Set and its acknowledgement.
    EXPECT_GE(storedCount(), acknowledged);
    // The next round's child opens this profile and would be refused while the parent held it.
    Profile::Close();
  }
}

TEST_F(DeviceStores, DamagedFilesAreSetAsideAndTheRestIsUsed) {
  const fs::path folder = Folder("store");
  {
    KeyValueFile store(folder);
    store.Set("large", std::string(600'000, 'x'));
    store.Set("recent", 2);
  }
  // Both files are harmed: values.json becomes cut-off JSON, and the journal ends in a
  // half-written entry.
  Files::WriteAtomically(folder / "values.json", "{\"large\":");
  OpenFile(folder / "journal").Append("\n[\"torn\",");

  // The temporary store closes at the end of the statement, so the next line reads the keys back
  // from disk.
  KeyValueFile(folder).Set("later", 3);
  EXPECT_EQ(KeyValueFile(folder).Keys(), (std::vector<std::string>{"large", "later", "recent"}));
  EXPECT_EQ(Files::ReadText(folder / "values.json.damaged-1"), "{\"large\":");
  EXPECT_TRUE(fs::exists(folder / "journal.damaged-1"));
}

TEST_F(DeviceStores, RunningGamesShareACloudStoreWithoutLosingWrites) {
  constexpr int kKeys = 100;
  const auto play = [&](const char* profile) {
    Files::WriteAtomically(Folder(profile) / "settings.yaml", "device: {cloudFolder: ../shared}");
    Launch(profile);
    for (int i = 0; i < kKeys; ++i)
      CloudKeyValueStore::SetString(profile + std::to_string(i), std::string(8000, 'x'));
  };
  // Forking before the parent plays makes both write at once, and the child inherits no open
  // profile.
  const pid_t other = Fork([&] { play("two"); });
  play("one");
  EXPECT_EQ(Wait(other), 0);
  // A game that wrote back a stale copy of the shared store would drop the other's keys and miss
  // 200.
  EXPECT_EQ(std::ssize(CloudKeyValueStore::Keys()), 2 * kKeys);

  // This profile names no cloud folder, so it does not see the shared keys.
  Launch("three");
  EXPECT_FALSE(CloudKeyValueStore::HasKey("one0"));
}

TEST_F(DeviceStores, SettingsComeFromCodeThenTheProfileThenContent) {
  Files::WriteAtomically(Folder("one") / "settings.yaml", "server: {httpPort: 1, roomPort: 2}");
  Launch();
  Settings::Set("server.roomPort", 3);
  // Neither the profile nor the code sets the host, so the value comes from the content. The room
  // port shows code (3) winning over the profile (2).
  EXPECT_EQ(Settings::GetString("server.host"), "127.0.0.1");
  EXPECT_EQ(Settings::GetInt("server.httpPort"), 1);
  EXPECT_EQ(Settings::GetInt("server.roomPort"), 3);
  EXPECT_THROW(Settings::GetString("no.such.setting"), KeyNotFound);

  Files::WriteAtomically(Folder("two") / "settings.yaml", "server: {");
  EXPECT_THROW(Launch("two"), ContentError);
}

TEST_F(DeviceStores, TheAlbumNeverOverwritesAPictureOrLeavesTheProfile) {
  Launch();
  Files::WriteAtomically(Folder("skin.png"), "first");
  const fs::path first = PhotoAlbum::AddImage("Skins", Folder("skin.png"));
  Files::WriteAtomically(Folder("skin.png"), "second");
  // The same file name is added twice, and both pictures must remain readable under paths of their
  // own.
  EXPECT_EQ(Files::ReadText(PhotoAlbum::AddImage("Skins", Folder("skin.png"))), "second");
  EXPECT_EQ(Files::ReadText(first), "first");
  EXPECT_THROW(PhotoAlbum::AddImage("a/../../b", first), ArgumentError);
}

}  // namespace
}  // namespace quenzo
