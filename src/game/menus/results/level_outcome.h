#pragma once

#include <optional>
#include <string>

namespace quenzo {

// A plain value in `ScreenController` (`screen->outcome`): what the finished level came to, as its evaluation found it
// on the screen's start, and what the panels, the stars, the offers and the ways out then read.
struct LevelOutcome {
  int stars = 0;
  // The stars the level was won with before, or 0.
  int previousStars = 0;
  bool failed = false;
  // More stars than before, and under the cap of the difficulty.
  bool improved = false;
  bool firstCompletion = false;
  bool lastLevelOfBox = false;
  bool boxCompletedNow = false;
  // Paid once, for the first win of a box's last level.
  std::optional<int> boxExperienceBonus;
  std::string nextLevelName;
  // Every star of the box won, or every hidden prize of it found, and not shared yet: the offers share it.
  bool allStarsInBox = false;
  bool allLevelsListed = false;
};

}  // namespace quenzo
