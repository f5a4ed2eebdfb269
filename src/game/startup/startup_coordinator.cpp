/*
 * On waking, sets the target frame rate to 60 or 30 by the option, then records whether the active
 * scene is the launch scene; the static flag reads false until the first waking.
 */
#include "game/startup/startup_coordinator.h"

#include "engine/device/application.h"
#include "game/core/definitions/frame_rate_option.h"
#include "game/core/flow/scene_loader.h"

namespace quenzo {
namespace {

constexpr char kLaunchScene[] = "DeveloperLaunch";
constexpr int kHighFrameRate = 60;
constexpr int kLowFrameRate = 30;

}  // namespace

QUENZO_REGISTER(StartupCoordinator);

void StartupCoordinator::ApplyFrameRate() {
  Application::set_targetFrameRate(FrameRateOption::get_HighFrameRate() ? kHighFrameRate : kLowFrameRate);
}

void StartupCoordinator::Awake() {
  ApplyFrameRate();
  isLaunchScene = SceneLoader::get_ActiveSceneName() == kLaunchScene;
}

}  // namespace quenzo
