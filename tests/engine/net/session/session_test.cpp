#include "engine/net/session/session.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

// Keeps the thread busy for that much of its processor time.
void Spend(double milliseconds) {
  const double until = Clock::ThreadMilliseconds() + milliseconds;
  while (Clock::ThreadMilliseconds() < until) {
  }
}

// A frame takes another spawn only where one more, at the average cost of those it took, still ends within the
// budget: the last taken no longer runs past it by a whole object. Other messages are never held back, the spawn held
// is the first of the next frame, and a frame that spent its budget on an object of this client's takes none.
TEST(Session, AFrameTakesAnotherSpawnOnlyWhereItStillEndsWithinTheBudget) {
  const double budget = Session::spawnBudgetMilliseconds;
  Session::spawnBudgetMilliseconds = 30;
  Session& session = Session::Get();
  const protocol::Message spawn = protocol::Spawn{};
  const protocol::Message call = protocol::Call{};

  FrameLoop::Step();
  EXPECT_TRUE(session.TakesInThisFrame(spawn)) << "the frame's first";
  Spend(8);
  EXPECT_TRUE(session.TakesInThisFrame(spawn)) << "8 ms spent on one: a second ends near 16";
  Spend(8);
  EXPECT_TRUE(session.TakesInThisFrame(spawn)) << "16 ms spent on two: a third ends near 24";
  Spend(8);
  EXPECT_FALSE(session.TakesInThisFrame(spawn)) << "24 ms spent on three: a fourth would end near 32, past 30";
  EXPECT_TRUE(session.TakesInThisFrame(call));

  FrameLoop::Step();
  EXPECT_TRUE(session.TakesInThisFrame(spawn)) << "the spawn held back is the next frame's first";
  Spend(16);
  EXPECT_FALSE(session.TakesInThisFrame(spawn)) << "16 ms spent on one: a second would end near 32";

  FrameLoop::Step();
  session.SpendSpawnBudget();
  EXPECT_FALSE(session.TakesInThisFrame(spawn)) << "a frame that built an object of this client's";
  EXPECT_TRUE(session.TakesInThisFrame(call));
  FrameLoop::Step();
  EXPECT_TRUE(session.TakesInThisFrame(spawn));

  Session::spawnBudgetMilliseconds = budget;
}

}  // namespace
}  // namespace quenzo
