#include "engine/device/player_prefs.h"
#include "game/core/definitions/global_definitions.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

using StorageJourney = Journey;

TEST_F(StorageJourney, BalancesSurviveARestartAndTheLossOfThePreferences) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank");
  Play(profile, [](Game&) {
    Storage::SetInt(GlobalDefinitions::FirstCurrencyKey, 15);
    Storage::SetInt(GlobalDefinitions::SecondCurrencyKey, 10);
    GlobalDefinitions::set_FloatOption(7);
  });
  Play(profile, [](Game&) {
    EXPECT_EQ(GlobalDefinitions::get_FloatOption(), 7);
    PlayerPrefs::DeleteAll();
  });
  Play(profile, [](Game& game) {
    EXPECT_EQ(GlobalDefinitions::get_FloatOption(), 12);
    EXPECT_EQ(game.Coins(), 15);
    EXPECT_EQ(game.Gems(), 10);
  });
}

}  // namespace
}  // namespace quenzo
