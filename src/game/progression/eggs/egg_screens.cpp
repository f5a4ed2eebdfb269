/*
 * Picks the line of text for an egg by its hatch kind. Timed eggs go through `TimedText`, league
 * eggs show the points at which their league begins, and win and point eggs show what is left to
 * collect. Instant eggs, and exceptions caught on the way, end in `NoText`.
 */
#include "game/progression/eggs/egg_screens.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/league/rank_progress.h"

namespace quenzo {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

std::string NoText() {
  Log::Error("An egg that hatches by itself has no text to show");
  return "";
}

std::string TimedText(const Egg& egg) {
  const std::optional<int64_t> left = egg.GetTimeLeft();
  if (!left) return Localizer::Get(EggScreens::kUnknownTimeTerm);
  // Under a day the wait is shown as a clock, from a day on as a number of days: 86399 s still
  // takes the clock, 86400 s the days.
  if (*left < kSecondsPerDay) return CommonUtils::FormatClock(*left, EggScreens::kClockSeparator);
  return Text::Format(EggScreens::kDaysFormat, Localizer::Get(EggScreens::kDaysTerm),
                      CommonUtils::FormatDurationOrDays(*left));
}

}  // namespace

std::string EggScreens::TimeLeftText(const Egg* egg) {
  if (!egg || !egg->get_Definition()) {
    Log::Error("An egg without its definition has no text to show");
    return "";
  }
  try {
    switch (egg->get_HatchKind()) {
      case EggHatchKind::Timed:
        return TimedText(*egg);
      case EggHatchKind::League: {
        const Ref<LeagueProgress> league = RankProgress::get_Instance();
        // Shows 0 as long as there is no league object to ask.
        return std::to_string(league ? league->GetThreshold(egg->get_Definition()->league) : 0);
      }
      case EggHatchKind::Wins:
        return Localizer::Get(kWinsTerm) + std::to_string(egg->GetWinsLeft());
      case EggHatchKind::Points:
        return Localizer::Get(kPointsTerm) + std::to_string(std::clamp(egg->GetPointsLeft(), 0, INT_MAX));
      case EggHatchKind::Instant:
        break;
    }
  } catch (const std::exception& error) {
    Log::Error("The egg's text failed: {}", error.what());
  }
  return NoText();
}

}  // namespace quenzo
