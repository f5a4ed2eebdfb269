/*
 * Pins how the wait between retries grows from its first value to its cap.
 */
#include "game/online/services/server_request.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(ServerRequest, TheWaitBeforeARetryDoublesUpToItsCap) {
  const struct {
    int attempt;
    float wait;
  } cases[] = {{0, 10}, {1, 20}, {2, 40}, {5, 320}, {6, 600}, {7, 600}, {1'000'000, 600}};
  // From 10, two doublings give 40 and five give 320; six would give 640, so the cap of 600 holds
  // from there, even after a million attempts.
  for (const auto& [attempt, wait] : cases)
    EXPECT_EQ(GrowingWait(attempt, 10, 600), wait) << attempt;
  EXPECT_EQ(GrowingWait(3, 10, 25), 25);
}

}  // namespace
}  // namespace quenzo
