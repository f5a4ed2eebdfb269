#include "engine/net/session/session.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

// Spends this much of the thread's processor time, as building a spawned object and its calls would.
void Spend(double milliseconds) {
  const double end = Clock::ThreadMilliseconds() + milliseconds;
  while (Clock::ThreadMilliseconds() < end) {
  }
}

struct BudgetScope {
  explicit BudgetScope(double milliseconds) : before(Session::spawnBudgetMilliseconds) {
    Session::spawnBudgetMilliseconds = milliseconds;
  }
  ~BudgetScope() { Session::spawnBudgetMilliseconds = before; }
  double before;
};

// A frame builds another spawned object only if, at the cost of the costliest one built in it so far, it still ends
// within the budget; other messages are never held back, and the next frame takes the one that waited.
TEST(Session, AFrameBuildsSpawnedObjectsOnlyWhileTheNextStillFitsItsBudget) {
  const BudgetScope budget(40);
  Session& session = Session::Get();
  const protocol::Message spawn = protocol::Spawn{};
  const protocol::Message call = protocol::Call{};
  FrameLoop::Step();
  EXPECT_TRUE(session.TakesInThisFrame(spawn));
  Spend(15);
  EXPECT_TRUE(session.TakesInThisFrame(call));
  // 15 ms spent, and one like the first still ends by 30 ms.
  EXPECT_TRUE(session.TakesInThisFrame(spawn));
  Spend(15);
  // 30 ms spent: another of 15 ms would end past the budget, though the frame has not yet spent it.
  EXPECT_FALSE(session.TakesInThisFrame(spawn));
  EXPECT_TRUE(session.TakesInThisFrame(call));
  FrameLoop::Step();
  EXPECT_TRUE(session.TakesInThisFrame(spawn)) << "each frame builds at least one";
  Spend(5);
  EXPECT_TRUE(session.TakesInThisFrame(spawn));
  Spend(30);
  // The second cost 30 ms, so a third would end at 65.
  EXPECT_FALSE(session.TakesInThisFrame(spawn));
}

TEST(Session, ABudgetOfNothingTakesOneSpawnAFrame) {
  const BudgetScope budget(0);
  Session& session = Session::Get();
  const protocol::Message spawn = protocol::Spawn{};
  for (int frame = 0; frame < 3; ++frame) {
    FrameLoop::Step();
    EXPECT_TRUE(session.TakesInThisFrame(spawn));
    EXPECT_FALSE(session.TakesInThisFrame(spawn));
  }
}

}  // namespace
}  // namespace quenzo
