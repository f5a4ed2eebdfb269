#include "game/core/definitions/global_definitions.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

class StartupJourney : public Journey {};

TEST_F(StartupJourney, TheGameStartsWithTheServerUpDownOrAbsent) {
  const Script arrive = [](Game& game) { EXPECT_EQ(game.Scene(), "Blank"); };
  Play(FreshProfile().StartingIn("Blank"), arrive);
  Play(FreshProfile().StartingIn("Blank").Offline(), arrive);
  server.Stop();
  Play(FreshProfile().StartingIn("Blank"), arrive);
}

TEST_F(StartupJourney, AnAcknowledgedWriteSurvivesACrash) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank").WithCoins(7);
  Play(profile, [](Game& game) {
    EXPECT_EQ(game.Coins(), 7);
    Storage::SetInt(GlobalDefinitions::FirstCurrencyKey, 12);
    game.OnServer([](TestServer& server) { server.Stop(); });
    game.Kill();
  });
  EXPECT_THROW(server.backend(), InvalidOperation);
  Play(profile, [](Game& game) { EXPECT_EQ(game.Coins(), 12); });
}

}  // namespace
}  // namespace quenzo
