#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/base/content_node.h"
#include "engine/base/loopback.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifetime.h"
#include "engine/ui/controls/ui_camera.h"
#include "support/log_watch.h"
#include "support/test_folders.h"

namespace {

// Each test leaves the scene as it found it, so that the tests pass in any order when they share a process: the
// objects a test made and left at the top of the hierarchy are destroyed as it ends, and the interface's gates go back
// to letting everything through.
class SceneTidier : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& /*test*/) override { before_ = quenzo::GameObject::Roots(); }

  void OnTestEnd(const testing::TestInfo& /*test*/) override {
    const std::vector<quenzo::Ref<quenzo::Transform>> roots = quenzo::GameObject::Roots();
    for (const quenzo::Ref<quenzo::Transform>& root : roots) {
      if (root && std::ranges::find(before_, root) == before_.end()) quenzo::DestroyImmediate(root->gameObject());
    }
    before_.clear();
    quenzo::UICamera::multiTouchGate = nullptr;
    quenzo::UICamera::pressureGate = nullptr;
  }

  std::vector<quenzo::Ref<quenzo::Transform>> before_;
};

}  // namespace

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
  testing::UnitTest::GetInstance()->listeners().Append(new SceneTidier());
  quenzo::ContentFiles::AddRoot(quenzo::TestFolders::Project() / "tests" / "content");
  quenzo::FailTestsOnErrorLines();
  quenzo::Loopback::SetOnly(true);
  return RUN_ALL_TESTS();
}
