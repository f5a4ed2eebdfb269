#include "game/progression/appearance/player_appearance.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(PlayerAppearance, AMotionGivesItsPoseAndATieGoesForwardOrBack) {
  struct Case {
    Vector2 input;
    bool flying;
    int mode;
  };
  for (const Case& c : {Case{{0, 1}, false, 1}, Case{{0, -1}, false, 4}, Case{{-1, 0}, false, 5},
                        Case{{1, 0}, false, 6}, Case{{1, 1}, false, 1}, Case{{-1, -1}, false, 4}, Case{{0, 1}, true, 7},
                        Case{{0, -1}, true, 8}, Case{{-1, 0.5f}, true, 9}, Case{{1, 0}, true, 10}}) {
    EXPECT_EQ(PlayerAppearance::ModeOfMotion(c.input, c.flying), c.mode) << c.input.x << "," << c.input.y;
  }
}

}  // namespace
}  // namespace quenzo
