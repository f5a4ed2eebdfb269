#include "engine/base/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/log_watch.h"

namespace quenzo {
namespace {

// A described raise names itself in the error line of a handler that throws, builds that name only then, and still
// reaches the handlers after it.
TEST(Event, ADescribedRaiseNamesItselfOnlyWhenAHandlerFails) {
  Event<int> event;
  int described = 0;
  int sum = 0;
  const auto describe = [&] {
    ++described;
    return std::string("the test's raise");
  };
  event.Add([](int) { throw std::runtime_error("no"); });
  event.Add([&](int value) { sum += value; });
  {
    ExpectedErrors logged("in the test's raise: no");
    event.RaiseDescribed(describe, 2);
  }
  EXPECT_EQ(described, 1);
  EXPECT_EQ(sum, 2);

  Event<int> quiet;
  quiet.Add([&](int value) { sum += value; });
  quiet.RaiseDescribed(describe, 3);
  EXPECT_EQ(described, 1);
  EXPECT_EQ(sum, 5);
}

}  // namespace
}  // namespace quenzo
