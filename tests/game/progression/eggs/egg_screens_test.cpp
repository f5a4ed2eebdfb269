/*
 * Checks the text that tells a player what is left before an egg hatches. Each test pairs a
 * definition with a state in an Egg and passes it to EggScreens::TimeLeftText, while the hatch
 * rules come from the static ItemOverrides tables.
 */
#include "game/progression/eggs/egg_screens.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "game/localization/localizer.h"
#include "game/online/config/settings/item_overrides.h"
#include "game/progression/eggs/eggs_manager.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

// The device-clock egg keeps its own time, so the clock of the test decides what is left.
TEST(EggScreens, ATimedEggShowsItsClockUnderADayAndThenItsDays) {
  Clock::Simulate(DateTime::FromUnixSeconds(1'780'000'000));
  const EggDefinition definition{.id = EggsManager::kDeviceClockEggId, .hatchSeconds = 0};
  ItemOverrides::EggHatchMinutes.erase(definition.id);
  const std::string days = Localizer::Get(EggScreens::kDaysTerm);
  struct Case {
    int64_t left;
    std::string text;
  };
  // Whole days are rounded, with a half going down: 129600 seconds are 1.5 days and show 1, one
  // second more shows 2. Nothing is shown at zero or below.
  for (const Case& test : {Case{86399, "23:59:59"}, Case{59, "00:00:59"}, Case{0, ""}, Case{-5, ""},
                           Case{86400, days + " 1"}, Case{129600, days + " 1"}, Case{129601, days + " 2"}}) {
    // With zero hatch seconds the start time is also the end, so exactly the wanted seconds are
    // left.
    const Egg egg(&definition, {.id = definition.id, .startTime = 1'780'000'000 + test.left});
    EXPECT_EQ(EggScreens::TimeLeftText(&egg), test.text) << test.left;
  }
}

TEST(EggScreens, CountedEggsShowWhatIsLeftAndOthersNothing) {
  ItemOverrides::EggRequiredWins["wins"] = 10;
  const EggDefinition wins{.id = "wins"};
  // 3 of the 10 wins are done, which leaves 7.
  const Egg counted(&wins, {.id = "wins", .startTime = 1, .wins = 3});
  EXPECT_EQ(EggScreens::TimeLeftText(&counted), Localizer::Get(EggScreens::kWinsTerm) + "7");

  ItemOverrides::EggHatchMinutes["instant"] = 0;
  const EggDefinition instant{.id = "instant"};
  const Egg ready(&instant, {.id = "instant"});
  {
    ExpectedErrors errors("hatches by itself");
    EXPECT_EQ(EggScreens::TimeLeftText(&ready), "");
  }
  ExpectedErrors errors("without its definition");
  EXPECT_EQ(EggScreens::TimeLeftText(nullptr), "");
}

}  // namespace
}  // namespace quenzo
