#include "support/skin_pixels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

constexpr int kChangedPixel = 30;      // of the three channels together, where the part is hidden
constexpr float kFairShare = 0.1f;     // of the part's pixels, for each colour of the pattern
constexpr float kHueDistance = 0.07f;  // between the proportions of the channels
constexpr float kLitAtLeast = 0.45f;   // of the texel's brightness, on the part's shaded sides
constexpr int kDarkMargin = 100;       // over the darkest texel, of the three channels together

int Sum(Color32 c) {
  return c.r + c.g + c.b;
}

// The proportions of red and green in a colour, apart from its brightness.
Vector2 Hue(Color32 c) {
  const float sum = static_cast<float>(std::max(Sum(c), 1));
  return {static_cast<float>(c.r) / sum, static_cast<float>(c.g) / sum};
}

}  // namespace

bool SkinOnScreen::ShowsThePattern() const {
  return pixels > 0 && static_cast<float>(light) >= kFairShare * static_cast<float>(pixels) &&
         static_cast<float>(dark) >= kFairShare * static_cast<float>(pixels);
}

std::string SkinOnScreen::Describe() const {
  return fmt::format("{} pixels of the part, {} of the skin's light colour and {} of its dark one", pixels, light,
                     dark);
}

SkinOnScreen LookAtSkinnedPart(const Ref<GameObject>& part, const Texture2D& skin) {
  const Image& texels = skin.image();
  Color32 lightest = texels.texels.front();
  Color32 darkest = lightest;
  for (const Color32 texel : texels.texels) {
    if (Sum(texel) > Sum(lightest)) lightest = texel;
    if (Sum(texel) < Sum(darkest)) darkest = texel;
  }
  const Image shown = Display::Capture();
  part->SetActive(false);
  const Image hidden = Display::Capture();
  part->SetActive(true);
  SkinOnScreen seen;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const Color32 a = shown.At(x, y);
      const Color32 b = hidden.At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= kChangedPixel) continue;
      ++seen.pixels;
      const Vector2 off = Hue(a) - Hue(lightest);
      if (std::hypot(off.x, off.y) < kHueDistance && Sum(a) >= kLitAtLeast * Sum(lightest)) ++seen.light;
      if (Sum(a) <= Sum(darkest) + kDarkMargin) ++seen.dark;
    }
  }
  return seen;
}

}  // namespace quenzo
