/*
 * Launches the game several times on one test profile, so that each launch reads back what the
 * earlier ones stored. The order of the launches therefore matters in every test. Between launches
 * the tests wipe the preferences, share a cloud between two devices, or change a balance without
 * going through Storage.
 */
#include "engine/device/player_prefs.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/player_options.h"
#include "game/startup/startup_loader.h"
#include "game/storage/keychain_bridge.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"
#include "support/journey.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

using StorageJourney = Journey;

TEST_F(StorageJourney, BalancesSurviveARestartAndTheLossOfThePreferences) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank");
  Play(profile, [](Game&) {
    Storage::SetInt(CoinsCurrency::CoinsKey, 15);
    Storage::SetInt(GemsCurrency::GemsKey, 10);
    PlayerOptions::set_LookSensitivity(7);
  });
  Play(profile, [](Game&) {
    EXPECT_EQ(PlayerOptions::get_LookSensitivity(), 7);
    // Wiped only after the 7 was read back, so the 12 in the next launch shows the preferences are
    // gone, and the coins and gems must come from elsewhere.
    PlayerPrefs::DeleteAll();
  });
  Play(profile, [](Game& game) {
    EXPECT_EQ(PlayerOptions::get_LookSensitivity(), 12);
    EXPECT_EQ(game.Coins(), 15);
    EXPECT_EQ(game.Gems(), 10);
  });
}

TEST_F(StorageJourney, TwoDevicesOnOneCloudLoseNoStarAndNoFind) {
  const TestProfile phone = TrainedProfile().StartingIn("Blank").Prepared([] {
    SavedStatsTable::table()["HarvestHollow"] = {{"Farmyard", 3}};
    SavedStatsTable::Save();
    StoredJsonLists::Save(CampaignBonus::Coin, {"Farmyard"});
  });
  const TestProfile tablet = TrainedProfile().StartingIn("Blank").WithCloudOf(phone).Prepared([] {
    SavedStatsTable::table()["HarvestHollow"] = {{"Farmyard", 1}, {"Orchard", 2}};
    SavedStatsTable::Save();
    StoredJsonLists::Save(CampaignBonus::Gem, {"Orchard"});
  });
  const Script hasEverything = [](Game&) {
    // The higher star count wins: 3 on the phone against 1 on the tablet gives 3.
    EXPECT_EQ(SavedStatsTable::table()["HarvestHollow"]["Farmyard"], 3);
    EXPECT_EQ(SavedStatsTable::table()["HarvestHollow"]["Orchard"], 2);
    EXPECT_EQ(StoredJsonLists::Load(CampaignBonus::Coin), std::vector<std::string>{"Farmyard"});
    EXPECT_EQ(StoredJsonLists::Load(CampaignBonus::Gem), std::vector<std::string>{"Orchard"});
  };
  // The phone goes first to put its progress in the cloud; its second launch must find the
  // tablet's Orchard.
  Play(phone, [](Game&) {});
  Play(tablet, hasEverything);
  Play(phone, hasEverything);
}

TEST_F(StorageJourney, AnEditedBalanceIsNoticed) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank").WithCoins(10);
  Play(profile, [](Game&) {
    EXPECT_EQ(StartupLoader::GetTamperMarks(), 0);
    // Takes the value first and the key second, the reverse of Storage::SetInt. The mark is
    // expected at the next launch.
    KeychainBridge::SetInt(9999, CoinsCurrency::CoinsKey);
  });
  const ToleratedErrors mismatch("do not match their signature");
  Play(profile, [](Game&) { EXPECT_EQ(StartupLoader::GetTamperMarks(), StartupLoader::kCoinsEditedFlag); });
}

}  // namespace
}  // namespace quenzo
