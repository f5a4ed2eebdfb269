/*
 * Polls the device orientation in a coroutine that runs while the component is enabled, and raises
 * an event when a new landscape side appears.
 */
#include "game/core/platform/orientation_watcher.h"

#include "engine/input/input.h"

namespace quenzo {
namespace {

constexpr float kPollSeconds = 0.5f;

}  // namespace

QUENZO_REGISTER(OrientationWatcher);

Routine OrientationWatcher::Poll() {
  lastOrientation = Input::deviceOrientation;
  while (true) {
    const DeviceOrientation now = Input::deviceOrientation;
    const bool landscape = now == DeviceOrientation::LandscapeLeft || now == DeviceOrientation::LandscapeRight;
    // Other orientations leave lastOrientation alone, so going from left to portrait and back to
    // left raises nothing.
    if (landscape && now != lastOrientation) {
      // Stored before the event, so that listeners asking for the last orientation get the new
      // one.
      lastOrientation = now;
      OrientationChanged.Raise(now);
    }
    co_await WaitForSecondsRealtime(kPollSeconds);
  }
}

}  // namespace quenzo
