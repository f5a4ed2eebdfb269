#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/content_check.h"

namespace quenzo {
namespace {

// QUENZO_CONTENT_PREFIX narrows the check while one folder is being written.
TEST(Content, EveryFileLoads) {
  const char* prefix = std::getenv("QUENZO_CONTENT_PREFIX");
  for (const std::string& problem : ContentCheck::Run(prefix ? prefix : "")) {
    ADD_FAILURE() << problem;
  }
}

}  // namespace
}  // namespace quenzo
