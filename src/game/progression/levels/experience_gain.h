#pragma once

namespace quenzo {

// An award of experience as it was stored: where the player stood before it and what it added, so that the level's
// display can show it after the fact.
struct ExperienceGain {
  int levelBefore = 1;
  int experienceBefore = 0;
  int amount = 0;
};

}  // namespace quenzo
