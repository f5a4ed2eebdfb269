#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/base/clock.h"
#include "protocol/realtime/transport.h"

namespace quenzo::protocol {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A client whose simulated clock stands still, as a slow machine's stepped clock all but does while it loads, still
// polls its transport a few times a second; the listening end, on the real clock, keeps hearing it past its silence.
TEST(TransportHeartbeat, APeerOnTheRealClockKeepsAClientWhoseSimulatedClockStandsStill) {
  ASSERT_FALSE(Clock::IsSimulated());
  const auto server = Transport::Listen("127.0.0.1", 0, 4);
  const auto span = std::chrono::duration<double>(Transport::kSilenceSeconds + 1.5);

  const pid_t client = fork();
  ASSERT_GE(client, 0);
  if (client == 0) {
    Clock::Simulate(DateTime::UtcNow());
    const auto transport = Transport::Connect("127.0.0.1", server->port(), "127.0.0.1");
    bool closed = false;
    const auto end = SteadyClock::now() + span + std::chrono::seconds(1);
    while (SteadyClock::now() < end) {
      for (const TransportEvent& event : transport->Poll()) {
        closed = closed || event.kind == TransportEvent::Kind::Closed;
      }
      transport->Flush();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    _exit(closed ? 1 : 0);
  }

  bool connected = false;
  bool closed = false;
  const auto end = SteadyClock::now() + span;
  while (SteadyClock::now() < end) {
    for (const TransportEvent& event : server->Poll()) {
      connected = connected || event.kind == TransportEvent::Kind::Connected;
      closed = closed || event.kind == TransportEvent::Kind::Closed;
    }
    server->Flush();
    server->Wait(0.02);
  }
  int status = 0;
  waitpid(client, &status, 0);
  EXPECT_TRUE(connected);
  EXPECT_FALSE(closed) << "the listening end timed the client out";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the client lost its link";
}

}  // namespace
}  // namespace quenzo::protocol
