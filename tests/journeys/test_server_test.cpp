#include "support/test_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/log.h"

namespace quenzo {
namespace {

// A journey's server tells what it refused, but a test that is refused on purpose a thousand times keeps its output
// readable: a few lines, none of them long, and a word that more were left out.
TEST(TestServerRefusals, AreToldFirstAndCutShortAndTheRestLeftOut) {
  const TestServer server;
  testing::internal::CaptureStderr();
  const std::string field(5000, 'x');
  for (int i = 0; i < 1000; ++i)
    Log::Info("refused \"/players\" \"register\": the field {} is missing", field);
  Log::Info("served, not refused");
  const std::string printed = testing::internal::GetCapturedStderr();

  std::size_t longest = 0;
  int lines = 0;
  for (std::size_t at = 0, end; (end = printed.find('\n', at)) != std::string::npos; at = end + 1, ++lines) {
    longest = std::max(longest, end - at);
  }
  EXPECT_GE(lines, 2);
  EXPECT_LE(lines, 50);
  EXPECT_LE(longest, 400u);
  EXPECT_NE(printed.find("[server] refused \"/players\""), std::string::npos);
  EXPECT_NE(printed.find("more refusals, not printed"), std::string::npos);
  EXPECT_EQ(printed.find("served"), std::string::npos);
}

}  // namespace
}  // namespace quenzo
