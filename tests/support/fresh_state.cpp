#include "support/fresh_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/clock.h"
#include "engine/device/application.h"
#include "engine/device/profile.h"
#include "engine/device/settings.h"
#include "engine/device/store.h"
#include "engine/input/cursor.h"
#include "engine/input/input_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/game_time.h"
#include "engine/scene/lifetime.h"
#include "engine/ui/controls/pointer_router.h"
#include "engine/ui/ui_label.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/state/match_state.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

// What the device says of itself when the process starts, before any test pretends to be another.
struct Device {
  RuntimePlatform platform = Application::platform();
  bool editor = Application::isEditor();
  int targetFrameRate = Application::targetFrameRate();
  NetworkReachability reachability = Application::internetReachability();
  // How labels' terms become text, as the game sets it before anything runs.
  UILabel::Translator translator = UILabel::translator();
};

const Device& AtStart() {
  static const Device device;
  return device;
}

class StateReset : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { ForgetWhatTheTestLeft(); }
};

}  // namespace

void ForgetWhatTheTestLeft() {
  // Everything in the hierarchy, the objects that survive scene loads too.
  const std::vector<Ref<Transform>> roots = GameObject::Roots();
  for (const Ref<Transform>& root : roots) {
    if (root) DestroyImmediate(root->gameObject());
  }
  Lifetime::EndFrame();
  Time::set_timeScale(1);
  Clock::FollowMachine();
  InputState::Instance() = InputState{};
  // The interface's memory of fingers and of the pointer: where it rested, what lay there and since when.
  PointerRouter::Instance() = PointerRouter{};
  Cursor::lockState = CursorLockMode::None;
  Cursor::visible = true;
  const Device& device = AtStart();
  Application::set_platform(device.platform);
  Application::set_isEditor(device.editor);
  Application::set_targetFrameRate(device.targetFrameRate);
  Application::set_internetReachability(device.reachability);
  UILabel::SetTranslator(device.translator);
  // No match set up, and the menu's mode as the game starts.
  MatchState::Current() = MatchState{};
  MatchModeState::set_CurrentMode(GameMode::kFreeForAll);
  // A profile of its own, with nothing in its stores, and the settings of the content alone.
  Settings::ForgetWhatCodeSet();
  Store::Forget();
  Profile::Open(TestFolders::Temporary());
}

void ResetStateBetweenTests() {
  AtStart();
  testing::UnitTest::GetInstance()->listeners().Append(new StateReset);
}

}  // namespace quenzo
