#include "game/core/definitions/frame_rate_option.h"

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/core/platform/device_class.h"

namespace quenzo {
namespace {

constexpr char kHighFrameRateKey[] = "option.highFrameRate";
constexpr int kHighFrameRate = 60;
constexpr int kLowFrameRate = 30;

}  // namespace

// Without a stored choice the device decides, and it is asked each time: the first scene asks before the launch has
// looked at the device, and a desktop must not keep the low frame rate that this early answer gives. The choice is
// read from the preferences each time, so that one deleted with them or another profile's is not kept.
bool FrameRateOption::get_HighFrameRate() {
  if (PlayerPrefs::HasKey(kHighFrameRateKey)) return PlayerPrefs::GetInt(kHighFrameRateKey, 1) == 1;
  return !DeviceClass::DetectLowEndDevice();
}

void FrameRateOption::set_HighFrameRate(bool on) {
  PlayerPrefs::SetInt(kHighFrameRateKey, on ? 1 : 0);
  Application::set_targetFrameRate(on ? kHighFrameRate : kLowFrameRate);
}

}  // namespace quenzo
