#include "engine/net/lan/host_link.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/loopback.h"
#include "engine/net/addresses.h"
#include "engine/net/network_settings.h"
#include "engine/net/session/remote_link.h"

namespace quenzo {
namespace {

constexpr double kFrameSeconds = 0.05;

// The joiner's copy of the clock wraps with the room service's, so the host's must wrap at the same point.
TEST(HostLink, TheHostAndItsJoinerReadOneClockAlsoPastItsWrap) {
  Loopback::SetOnly(true);
  Clock::Simulate(DateTime::UtcNow());
  HostLink host(2, NetworkSettings::lanPort);
  RemoteLink joiner(OwnAddress(), NetworkSettings::lanPort, "1");
  for (int frame = 0; frame < 100 && joiner.time() == 0; ++frame) {
    Clock::Advance(kFrameSeconds);
    host.Receive();
    joiner.Receive();
    host.Flush();
    joiner.Flush();
  }
  ASSERT_GT(joiner.time(), 0) << "the joiner was never admitted";

  for (const double step : {1000.0, protocol::kClockWrapSeconds - 2000, 1500.0, 0.5, protocol::kClockWrapSeconds}) {
    Clock::Advance(step);
    EXPECT_NEAR(host.time(), joiner.time(), 0.1) << "after a step of " << step << " s";
    EXPECT_LT(host.time(), protocol::kClockWrapSeconds);
  }
}

}  // namespace
}  // namespace quenzo
