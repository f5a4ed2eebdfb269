#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/content_node.h"
#include "engine/base/loopback.h"
#include "support/fresh_state.h"
#include "support/log_watch.h"
#include "support/test_folders.h"

int main(int argc, char** argv) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  // The software renderer starts a thread per processor to draw with, and a picture is finished when each of them has
  // said so. One that it could not start never says so, and the first picture read back or finished waits for ever:
  // a game may be refused threads when many tests run at once under the sanitizers. Here the renderer draws on the
  // game's own thread, which it always has; that is a few per cent slower.
  setenv("LP_NUM_THREADS", "0", 0);
#endif
#endif
  testing::InitGoogleTest(&argc, argv);
  quenzo::ContentFiles::AddRoot(quenzo::TestFolders::Project() / "tests" / "content");
  quenzo::FailTestsOnErrorLines();
  quenzo::ResetStateBetweenTests();
  quenzo::Loopback::SetOnly(true);
  return RUN_ALL_TESTS();
}
