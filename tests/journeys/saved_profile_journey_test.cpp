// A profile as the previous release left it after a newcomer's first half hour: the training played, the name given,
// the Copper Carbine bought and carried, the first campaign level won, the first egg hatched and its pet named
// "Biscuit", and the settings changed (look speed, field of view, music volume, low frame rate, inverted look, and Jump
// on J). The folder saved_profile/ beside this file is what that game wrote, its lock files and analytics log left out.
// This release reads every one of those back, and what it saves again keeps every key that was there and adds none
// but those a launch writes anew: a key read under a new name comes back empty and is saved under that name.

#include <map>
#include <regex>

#include "engine/device/key_value_file.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/menus/armoury/worn_items.h"
#include "game/online/profile/profile_window.h"
#include "game/startup/training_state.h"
#include "game/storage/records/saved_stats_table.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/settings_steps.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

using SavedProfileJourney = Journey;

// The stores of a profile folder, each as a map from key to value.
using Stores = std::map<std::string, std::map<std::string, JsonValue>>;

Stores ReadStores(const std::filesystem::path& folder) {
  Stores stores;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename() != "journal") continue;
    const std::filesystem::path store = entry.path().parent_path();
    const KeyValueFile file(store);
    auto& values = stores[std::filesystem::relative(store, folder).string()];
    for (const std::string& key : file.Keys())
      values[key] = file.Get(key);
  }
  return stores;
}

// What a launch rightly writes again over what the last one left: its counts of visits and of time played, the
// quests and the achievement that count launches, the menu's badge row, which moves on by itself, and what the server
// sends anew. A test's server is new and knows no account, so it gives the player a new one. Each names its store.
// The secure key is the response cache's copy of the server's main document ("response.main_config.json" under the
// profile's cache key): the cache keeps the document only while its marker matches the one the server gives, so it
// holds whatever the shipped server now serves, which is no setting or progress of the player's.
bool IsRenewedByALaunch(const std::string& store, const std::string& key) {
  static const std::map<std::string, std::vector<std::string>> kRenewed = {
      {"preferences",
       {"visits.count", "menu.visits", "visits.playTimeToday", "achievements.launches", "menu.badgePosition",
        "leaderboards.requestedAt", "leaderboards.reply", "league.secondsLeft", "online.serverSettings",
        "secure.Nv/qko0sLz0MB6ObOuepkCRUSKXxfS5jOxki9Muy8vM="}},
      {"keychain/com.quenzo3d.keychainservice",
       {"stats.secondsPlayed", "rewardBox.freeStart", "online.accountId", "online.accountKey"}},
      {"cloud", {"quests.progress"}},
      {"game-service", {"achievements"}},
      {"notifications", {"local"}},
  };
  const auto renewed = kRenewed.find(store);
  return renewed != kRenewed.end() && std::ranges::find(renewed->second, key) != renewed->second.end();
}

// A launch notes the time of the player's visit in the quest that welcomes him back after days away: the quests'
// progress is kept whole but for that time, which it writes as a number where an earlier release wrote it as a text.
std::string WithoutTheLastVisit(const JsonValue& value) {
  static const std::regex kLastVisit(R"("lastCheck":"?[0-9]+"?)");
  return std::regex_replace(value.ToText(), kLastVisit, "\"lastCheck\"");
}

// What a launch writes that the saved profile did not hold yet: the friends' lists and caches that signing in to the
// server fills, the start-up's marks (among them the time from which the day's popups were let open), and the pets as
// the cloud keeps them. Any other new key is a key read under a name the previous release did not write it by, and so
// a player's setting or progress lost.
bool IsAddedByALaunch(const std::string& store, const std::string& key) {
  static const std::map<std::string, std::vector<std::string>> kAdded = {
      {"preferences",
       {"social.friendIds", "social.friendListRecords", "social.friendRecords", "social.joinTimes",
        "social.profileCache", "social.receivedRequestIds", "social.requestRecords", "visits.dailyWindowFrom"}},
      {"keychain/com.quenzo3d.keychainservice", {"startup.flags"}},
      {"cloud", {"pets.collection"}},
  };
  const auto added = kAdded.find(store);
  return added != kAdded.end() && std::ranges::find(added->second, key) != added->second.end();
}

TEST_F(SavedProfileJourney, TheFirstHalfHoursProfileReadsBackWholeAndKeepsEveryKey) {
  const TestProfile profile;
  std::filesystem::copy(TestFolders::Project() / "tests/journeys/saved_profile", profile.folder(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const Stores before = ReadStores(profile.folder());
  ASSERT_EQ(before.size(), 7u) << "the saved profile's stores are not all there";

  Play(profile, [](Game& game) {
    AwaitMenu(game);
    // The test's server is new: it makes the player a new account, which the menu tells him of before anything else.
    game.WaitToSee("This server did not know your account", 10);
    game.Tap("OK");
    EXPECT_EQ(game.Scene(), "MainMenu") << "the training, played, started again";
    EXPECT_EQ(TrainingState::get_TrainingStep(), TrainingStep::FirstMatches);
    EXPECT_EQ(ProfileWindow::GetNickname(), "Newcomer");
    EXPECT_EQ(game.Coins(), 2);
    EXPECT_EQ(game.Gems(), 10);
    EXPECT_TRUE(game.Sees("XP 10 / 15"));

    EXPECT_TRUE(ItemRegistry::IsOwned("copper_carbine"));
    EXPECT_EQ(WornItems::GetWeaponSlotTags().at(0), "copper_carbine") << "the bought rifle is no longer carried";
    EXPECT_EQ((SavedStatsTable::table()["HarvestHollow"]["Farmyard"]), 2) << "the won level lost its stars";

    EXPECT_EQ(DefinitionCollection::GetSavedSelection(), "pet_puppy_0");
    const PetRecord* pet = DefinitionCollection::get_Instance()->FindPetById("pet_puppy_0");
    ASSERT_NE(pet, nullptr) << "the hatched pet is gone";
    EXPECT_EQ(pet->name, "Biscuit");

    EXPECT_NEAR(PlayerOptions::get_LookSensitivity(), 14.2535f, 0.001f) << "the look speed";
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::InvertLookPrefKey), 1);
    CheckTheSettingsKept(game);
  });

  const Stores after = ReadStores(profile.folder());
  for (const auto& [store, values] : before) {
    ASSERT_TRUE(after.contains(store)) << store;
    for (const auto& [key, value] : values) {
      const auto kept = after.at(store).find(key);
      if (kept == after.at(store).end()) {
        ADD_FAILURE() << store << ": the key " << key << " is gone";
      } else if (kept->second != value && !IsRenewedByALaunch(store, key) &&
                 WithoutTheLastVisit(kept->second) != WithoutTheLastVisit(value)) {
        ADD_FAILURE() << store << ": " << key << " was " << value.ToString() << ", now " << kept->second.ToString();
      }
    }
  }
  for (const auto& [store, values] : after) {
    for (const auto& [key, value] : values) {
      const bool wasThere = before.contains(store) && before.at(store).contains(key);
      if (!wasThere && !IsAddedByALaunch(store, key)) {
        ADD_FAILURE() << store << ": the new key " << key << " holds " << value.ToString()
                      << ", which the previous release kept under another name or not at all";
      }
    }
  }
}

// Before his first matches end in a level-up, a player's menu holds no offers: nor does it say that it looks for
// some, which it said for as long as he stayed.
TEST_F(SavedProfileJourney, BeforeTheFirstLevelUpTheMenuSaysNothingOfOffers) {
  const TestProfile profile;
  std::filesystem::copy(TestFolders::Project() / "tests/journeys/saved_profile", profile.folder(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    ASSERT_EQ(TrainingState::get_TrainingStep(), TrainingStep::FirstMatches);
    game.Wait(5);
    game.Screenshot("menu_before_the_first_level_up");
    EXPECT_FALSE(game.Sees("Looking for offers..."));
  });
}

}  // namespace
}  // namespace quenzo
