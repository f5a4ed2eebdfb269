#include "engine/render/pipeline/screen_surface.h"

#include "engine/render/gl/window.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"

namespace quenzo {

Ref<RenderTexture> ScreenSurface::Target() {
  static Ref<RenderTexture> target;
  const int samples = gl::Window::Require().drawsInSoftware() ? 1 : QualitySettings::antiAliasing;
  if (!target || target->width() != width || target->height() != height || target->antiAliasing != samples) {
    if (target) target->Release();
    target = Create<RenderTexture>(width, height);
    target->antiAliasing = samples;
  }
  return target;
}

}  // namespace quenzo
