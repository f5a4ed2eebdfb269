#include "game/core/definitions/frame_rate_option.h"

#include <optional>

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/core/platform/device_class.h"

namespace quenzo {
namespace {

constexpr char kHighFrameRateKey[] = "option.highFrameRate";
constexpr int kHighFrameRate = 60;
constexpr int kLowFrameRate = 30;

std::optional<bool> highFrameRate;

}  // namespace

// Without a stored choice the device decides, and it is asked each time: the first scene asks before the launch has
// looked at the device, and a desktop must not keep the low frame rate that this early answer gives.
bool FrameRateOption::get_HighFrameRate() {
  if (!highFrameRate && PlayerPrefs::HasKey(kHighFrameRateKey))
    highFrameRate = PlayerPrefs::GetInt(kHighFrameRateKey, 1) == 1;
  return highFrameRate ? *highFrameRate : !DeviceClass::DetectLowEndDevice();
}

void FrameRateOption::set_HighFrameRate(bool on) {
  highFrameRate = on;
  PlayerPrefs::SetInt(kHighFrameRateKey, on ? 1 : 0);
  Application::set_targetFrameRate(on ? kHighFrameRate : kLowFrameRate);
}

}  // namespace quenzo
