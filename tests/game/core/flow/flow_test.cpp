/*
 * Plays key presses and frame steps against three process-wide objects reached through
 * get_Instance: the back-button stack, the scene loader and the coroutine host. Callbacks append
 * to local strings or counters, so the order of calls can be compared as text. Nothing moves on by
 * itself here; FrameLoop has to be stepped before input is handled, a load finishes or a coroutine
 * advances.
 */
#include "engine/base/content_node.h"
#include "engine/base/files.h"
#include "engine/input/input_feed.h"
#include "engine/scene/frame_loop.h"
#include "game/core/flow/back_button_stack.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/flow/scene_loader.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

// The second step lets the release take effect, so a following KeyDown counts as a new press.
void PressBack() {
  InputFeed::KeyDown(KeyCode::Escape);
  FrameLoop::Step();
  InputFeed::KeyUp(KeyCode::Escape);
  FrameLoop::Step();
}

TEST(BackButtonStack, EachPressGoesToTheNewestOpenScreen) {
  std::string calls;
  const Ref<BackButtonStack> stack = BackButtonStack::get_Instance();
  const BackButtonHandle menu = stack->Register([&] { calls += "menu "; });
  BackButtonHandle shop = stack->Register([&] { calls += "shop "; });
  // The callback disposes its own handle while it runs, so popup is captured by reference: the
  // handle is assigned after Register returns.
  BackButtonHandle popup = stack->Register([&] {
    popup.Dispose();
    calls += "popup ";
  });
  shop.Dispose();
  for (int press = 0; press < 3; ++press) {
    PressBack();
  }
  EXPECT_EQ(calls, "popup menu menu ");
}

TEST(SceneLoader, LoadsAnySceneOfTheContentAndTellsOfIt) {
  const std::filesystem::path content = TestFolders::Temporary();
  Files::WriteAtomically(content / "scenes/deep/TestYard.scene.yaml", "children: [{name: Fence}]");
  ContentFiles::AddRoot(content);
  std::string events;
  const Ref<SceneLoader> loader = SceneLoader::get_Instance();
  loader->BeforeLoad.Add([&](const SceneLoadArgs& args) { events += "before " + args.sceneName + " "; });
  loader->AfterLoad.Add([&] { events += "after " + SceneLoader::get_ActiveSceneName(); });

  // A name that can't be found throws before BeforeLoad fires, so events stays empty.
  EXPECT_THROW(loader->LoadScene("Nowhere"), ArgumentError);
  loader->LoadSceneAsync("scenes/deep/TestYard");
  EXPECT_EQ(events, "before TestYard ");
  FrameLoop::StepFor(0.2f);
  EXPECT_EQ(events, "before TestYard after TestYard");
  EXPECT_EQ(loader->History.size(), 1u);
}

TEST(CoroutineHost, KeepsRealTimeWhileTheGameIsPaused) {
  FrameLoop::Step();
  // Scaled time stands still at 0, so the repeats below can finish on real time alone.
  Time::set_timeScale(0);
  int repeats = 0;
  bool done = false;
  bool followed = false;
  CoroutineHost::get_Instance()->StartCoroutine(CoroutineHost::WithCompletion(
      CoroutineHost::RepeatForRealtime([&] { ++repeats; }, 3, 0.95f), [&](bool result) { done = result; }));
  CoroutineHost::InvokeWhen([&] { return done; }, [&] { followed = true; });
  for (int frame = 1; frame <= 12; ++frame) {
    FrameLoop::Step(0.1f);
    // The 0.95 s cover the whole run of three repeats: nine steps make 0.9 s, the tenth makes 1.0
    // s and completes it.
    EXPECT_EQ(done, frame >= 10) << frame;
  }
  EXPECT_EQ(repeats, 3);
  EXPECT_TRUE(followed);
}

}  // namespace
}  // namespace quenzo
