/*
 * Plays the exit as one coroutine, begun when the component starts. The squeeze sets the height
 * from the frames passed, and the shrink then takes a share of the remaining width each frame.
 * Both loops write the same transform's scale, so the second starts from the thin line the first
 * leaves.
 */
#include "game/startup/quit_screen_effect.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/render/screen.h"
#include "engine/scene/game_time.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {

QUENZO_REGISTER(QuitScreenEffect);

void QuitScreenEffect::Describe(Schema<QuitScreenEffect>& schema) {
  schema.Field("screenGraphic", &QuitScreenEffect::screenGraphic);
}

float QuitScreenEffect::SqueezedHeight(int framesPassed, float frameRate) {
  // The squeeze lasts half a second's worth of frames: at 60 a second, 15 frames give t = 0.5 and
  // height 0.5, and 30 give 0.
  const float t = static_cast<float>(framesPassed) / (frameRate * 0.5f);
  return 1 - std::clamp(t, 0.0f, 1.0f);
}

void QuitScreenEffect::Start() {
  StartCoroutine(&QuitScreenEffect::SwitchOff);
}

// The squeeze is timed in frames and the shrink in seconds, so a slow device still sees the whole squeeze.
Routine QuitScreenEffect::SwitchOff() {
  Log::Warning("The game is switching off");
  if (screenGraphic) {
    co_await WaitForSecondsRealtime(1);
    const Ref<Transform> rect = screenGraphic->transform();
    const int startFrame = Time::frameCount();
    const float frameRate = Application::isEditor()               ? kEditorFrameRate
                            : Application::targetFrameRate() >= 1 ? static_cast<float>(Application::targetFrameRate())
                                                                  : kDefaultFrameRate;
    // Two pixels as a share of the screen's height, so the line stays visible.
    const float minimumHeight = 2.0f / static_cast<float>(std::max(Screen::height(), 1));
    while (true) {
      const float height = SqueezedHeight(Time::frameCount() - startFrame, frameRate);
      rect->set_localScale(Vector3(1, std::max(minimumHeight, height), 1));
      // Tests the raw height, which reaches 0, and not the scale, which stops at minimumHeight.
      if (height < 0.01f) break;
      co_await NextFrame();
    }
    const Color target = screenGraphic->color().WithAlpha(kFadedAlpha);
    while (true) {
      // Capped at 1, so a frame longer than 0.25 seconds cannot turn the width negative.
      const float step = std::clamp(4 * Time::deltaTime(), 0.0f, 1.0f);
      const Vector3 scale = rect->localScale();
      const float width = scale.x - scale.x * step;
      rect->set_localScale(Vector3(width, scale.y, scale.z));
      screenGraphic->set_color(Color::Lerp(screenGraphic->color(), target, step));
      if (width < 0.001f) break;
      co_await NextFrame();
    }
  }
  Log::Warning("The game has switched off");
  if (!Application::isEditor()) Application::Quit();
}

}  // namespace quenzo
