#include <gtest/gtest.h>

#include "engine/base/content_node.h"
#include "engine/base/loopback.h"
#include "support/log_watch.h"
#include "support/test_folders.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  quenzo::ContentFiles::AddRoot(quenzo::TestFolders::Project() / "tests" / "content");
  quenzo::FailTestsOnErrorLines();
  quenzo::Loopback::SetOnly(true);
  return RUN_ALL_TESTS();
}
