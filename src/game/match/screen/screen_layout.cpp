/*
 * Converts layout units into world positions and sizes. Awake derives a shared scale from the
 * screen's pixels, and the conversions read it, so they give zeros until a component has woken.
 */
#include "game/match/screen/screen_layout.h"

#include <algorithm>

#include "engine/render/screen.h"

namespace quenzo {

QUENZO_REGISTER(ScreenLayout);

void ScreenLayout::Describe(Schema<ScreenLayout>&) {}

float ScreenLayout::VirtualHeightFor(int width, int height) {
  if (width <= 0) return kMaxVirtualHeight;
  const float rounded =
      static_cast<float>(Mathf::RoundToInt(static_cast<float>(height) * kReferenceWidth / static_cast<float>(width)));
  // 1080 by 1920 pixels give 1365.33, rounded to 1365; 1080 by 2400 give 1707, cut to 1366.
  return std::min(kMaxVirtualHeight, rounded);
}

void ScreenLayout::Awake() {
  uiCamera = transform();
  virtualHeight = VirtualHeightFor(Screen::width(), Screen::height());
  // The whole virtual height spans 2 world units, so FromTopEdge gives cameraY + 1 at the top edge
  // and cameraY - 1 at the bottom.
  unitScale = 2 / virtualHeight;
  cameraY = uiCamera->position().y;
  uiCamera->set_localScale(Vector3::one * unitScale);
}

void ScreenLayout::OnDestroy() {
  if (uiCamera != transform()) return;
  uiCamera = nullptr;
  unitScale = 0;
  virtualHeight = 0;
  cameraY = 0;
}

float ScreenLayout::OffsetFromReferenceCentre(float x) {
  return (x - kHalfWidth) * unitScale;
}

float ScreenLayout::FromTopEdge(float y) {
  return cameraY + unitScale * (virtualHeight * 0.5f - y);
}

Vector3 ScreenLayout::ToWorld(float x, float y, float z) {
  return {OffsetFromReferenceCentre(x), FromTopEdge(y), z * unitScale};
}

Vector3 ScreenLayout::ScaleVector(float a, float b, float c) {
  return {a * unitScale, b * unitScale, c * unitScale};
}

float ScreenLayout::ScaleWidth(float v) {
  return v * unitScale;
}

float ScreenLayout::ScaleHeight(float v) {
  return v * unitScale;
}

void ScreenLayout::FitBackdrop(const Ref<GameObject>& backdrop) {
  // Sized in layout units, so it fits under a parent scaled by unitScale, as the camera is.
  backdrop->transform()->set_localScale({kReferenceWidth + 2, virtualHeight + 2, 1});
}

}  // namespace quenzo
