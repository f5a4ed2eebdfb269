/*
 * Checks how ParseServerAddress splits a host from an optional back-end port, and which texts it
 * refuses.
 */
#include <gtest/gtest.h>

#include "apps/launch/launch.h"
#include "engine/base/errors.h"

namespace quenzo {
namespace {

TEST(ServerAddress, TheGamesServerOptionTakesAHostAndMaybeItsBackendsPort) {
  struct Case {
    std::string_view text;
    std::string host;
    int httpPort;
  };
  // A bare IPv6 address has colons of its own, so 2001:db8::1 is taken whole as the host, with the
  // default 5080; brackets let a port follow, as [::1]:6000 gives ::1 and 6000.
  for (const Case& c : std::vector<Case>{
           {"play.example.org", "play.example.org", 5080},
           {"127.0.0.1:5180", "127.0.0.1", 5180},
           {"play.example.org:443", "play.example.org", 443},
           {"2001:db8::1", "2001:db8::1", 5080},
           {"[2001:db8::1]", "2001:db8::1", 5080},
           {"[::1]:6000", "::1", 6000},
       }) {
    const ServerAddress address = ParseServerAddress(c.text, 5080, 5055);
    EXPECT_EQ(address.host, c.host) << c.text;
    EXPECT_EQ(address.httpPort, c.httpPort) << c.text;
    EXPECT_EQ(address.roomPort, 5055) << c.text;
  }
  for (const std::string_view bad :
       {"", ":5080", "host:", "host:0", "host:65536", "host:http", "[::1", "[::1]5080", "[]:5080"}) {
    EXPECT_THROW(ParseServerAddress(bad, 5080, 5055), ArgumentError) << bad;
  }
}

}  // namespace
}  // namespace quenzo
