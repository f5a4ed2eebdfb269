/*
 * Checks remapping, flattening and blank clean-up on small inputs.
 */
#include "game/scene/support/math_helpers.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(MathHelpers, RemapsFlattensAndCleans) {
  // 5 is halfway through 0 to 10, hence 150.
  EXPECT_FLOAT_EQ(MathHelpers::Remap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(MathHelpers::Remap(15, 0, 10, 100, 200), 250);  // Not clamped.
  // Flattening keeps x and z and drops y.
  EXPECT_EQ(MathHelpers::Flatten({{1, 2, 3}, {4, 5, 6}}), (std::vector<Vector2>{{1, 3}, {4, 6}}));
  EXPECT_EQ(MathHelpers::CleanText("  two\t\twords \n"), "two words");
  EXPECT_EQ(MathHelpers::CleanText(" \n "), "");
}

}  // namespace
}  // namespace quenzo
