/*
 * Runs the static helpers of three overlay widgets through tables of inputs and expected results.
 */
#include "game/scene/overlays/immediate_overlays.h"

#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "game/core/definitions/preference_keys.h"

namespace quenzo {
namespace {

TEST(ProgressBarGui, ThePercentageRoundsHalvesToEvenAndStaysWithinTheBar) {
  // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to the even
  // neighbours 12 and 38.
  const struct {
    float progress;
    std::string text;
  } cases[] = {{0.125f, "12%"}, {0.375f, "38%"}, {-1, "0%"}, {2, "100%"}, {0.5f, "50%"}};
  for (const auto& [progress, text] : cases)
    EXPECT_EQ(ProgressBarGui::PercentText(progress), text) << progress;
}

// A stored choice outside the three options would pick a missing icon; it falls back to the default.
TEST(CornerOptionSelector, AStoredChoiceOutOfRangeFallsBackToTheDefault) {
  const struct {
    int stored;
    int read;
  } cases[] = {{0, 0}, {2, 2}, {3, 1}, {-1, 1}, {1000, 1}};
  for (const auto& [stored, read] : cases) {
    // Each case overwrites the same preference key, so the read below sees this case's value
    // alone.
    PlayerPrefs::SetInt(PreferenceKeys::get_DifficultyPrefKey(), stored);
    EXPECT_EQ(CornerOptionSelector::ReadStoredChoice(), read) << stored;
  }
}

TEST(ConnectionStatusBox, TheDotsRunFromNoneToThreeThreeTimesASecond) {
  // A dot lasts a third of a second: 1.34 is just past four thirds, so the count wraps to none.
  const struct {
    float seconds;
    std::string dots;
  } cases[] = {{0, ""}, {0.34f, "."}, {0.67f, ".."}, {1.0f, "..."}, {1.34f, ""}};
  for (const auto& [seconds, dots] : cases)
    EXPECT_EQ(ConnectionStatusBox::Dots(seconds), dots) << seconds;
}

}  // namespace
}  // namespace quenzo
