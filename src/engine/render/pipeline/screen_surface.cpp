/*
 * Keeps one render texture for the screen and replaces it when the size or the sample count
 * differs. Its framebuffer can be made early by a task run while the window opens; that task
 * leaves it in a slot behind a mutex, and the next remake of the texture takes it from there if it
 * fits.
 */
#include "engine/render/pipeline/screen_surface.h"

#include <memory>
#include <mutex>

#include "engine/render/gl/objects.h"
#include "engine/render/gl/window.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"

namespace quenzo {
namespace {

struct MadeAhead {
  int width = 0;
  int height = 0;
  int samples = 0;
  std::unique_ptr<gl::Framebuffer> framebuffer;
};

std::mutex madeAheadLock;

// Never deleted, so no destructor touches a leftover framebuffer when the program exits.
MadeAhead& Ahead() {
  static auto* made = new MadeAhead;
  return *made;
}

int Samples(bool inSoftware, int antiAliasing) {
  return inSoftware ? 1 : antiAliasing;
}

}  // namespace

Ref<RenderTexture> ScreenSurface::Target() {
  static Ref<RenderTexture> target;
  const int samples = Samples(gl::Window::Require().drawsInSoftware(), QualitySettings::antiAliasing);
  if (!target || target->width() != width || target->height() != height || target->antiAliasing != samples) {
    if (target) target->Release();
    target = Create<RenderTexture>(width, height);
    target->antiAliasing = samples;
    std::unique_ptr<gl::Framebuffer> made;
    {
      const std::scoped_lock held(madeAheadLock);
      MadeAhead& ahead = Ahead();
      // All three must match; an empty slot has zeros, which match no real size.
      if (ahead.width == width && ahead.height == height && ahead.samples == samples) {
        made = std::move(ahead.framebuffer);
      }
      // One that does not fit the first picture never will.
      ahead.framebuffer.reset();
    }
    if (made) target->TakeFramebuffer(std::move(made));
  }
  return target;
}

void ScreenSurface::MakeAhead() {
  // The settings are captured by value, so the task works with the size at the time of this call
  // even if the statics change meanwhile.
  gl::Window::WhileOpening([width = width, height = height, antiAliasing = QualitySettings::antiAliasing] {
    const int samples = Samples(gl::Window::Require().drawsInSoftware(), antiAliasing);
    // With a depth buffer, as Target makes it.
    auto made = std::make_unique<gl::Framebuffer>(width, height, true, samples);
    gl::Framebuffer::BindNone();
    // Locked only once the framebuffer exists, so Target never waits for its making.
    const std::scoped_lock held(madeAheadLock);
    Ahead() = {width, height, samples, std::move(made)};
  });
}

}  // namespace quenzo
