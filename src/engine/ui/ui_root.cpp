/*
 * Keeps a root transform scaled so that its active height in interface units spans 2 world units.
 * That height comes from the screen's pixel size and `manualHeight`, and the pixel ratio and view
 * size are derived from it, so the three agree. The scale is set on waking and checked again in
 * each update, which is how a resized screen is followed.
 */
#include "engine/ui/ui_root.h"

#include "engine/render/screen.h"

namespace quenzo {
namespace {

// Before everything that is laid out under it.
constexpr int kExecutionOrder = -200;

}  // namespace

QUENZO_REGISTER(UIRoot);

void UIRoot::Describe(Schema<UIRoot>& schema) {
  schema.Field("manualHeight", &UIRoot::manualHeight).ExecutionOrder(kExecutionOrder);
}

float UIRoot::UnitsHigh(int screenWidth, int screenHeight, float reference) {
  const float width = static_cast<float>(std::max(1, screenWidth));
  const float height = static_cast<float>(std::max(1, screenHeight));
  const float leastWidth = kLeastWidth * reference / kReferenceHeight;
  // With the default reference, 1080x1920 pixels give 1024 * 1920 / 1080, about 1820 units;
  // 1920x1080 would need only 576, so 768 stands.
  return std::max(reference, leastWidth * height / width);
}

float UIRoot::UnitsHigh() {
  return UnitsHigh(Screen::width(), Screen::height());
}

float UIRoot::activeHeight() const {
  return UnitsHigh(Screen::width(), Screen::height(), static_cast<float>(manualHeight));
}

Vector2 UIRoot::viewSize() const {
  return Vector2(Screen::width(), Screen::height()) * pixelSizeAdjustment();
}

float UIRoot::pixelSizeAdjustment() const {
  return activeHeight() / static_cast<float>(std::max(1, Screen::height()));
}

float UIRoot::GetPixelSizeAdjustment(Ref<GameObject> object) {
  const Ref<UIRoot> root = object->GetComponentInParent<UIRoot>();
  return root ? root->pixelSizeAdjustment() : 1;
}

void UIRoot::Awake() {
  ApplyScale();
}

void UIRoot::Update() {
  ApplyScale();
}

void UIRoot::ApplyScale() {
  // Under another root it must not shrink a second time.
  const Ref<Transform> parent = transform()->parent();
  const float inherited = parent && parent->GetComponentInParent<UIRoot>() ? parent->lossyScale().y : 1;
  // An ancestor scaled to zero cannot be divided out, so the root keeps the scale it had.
  if (inherited <= 0) return;
  // With 768 units and an inherited scale of 2/768 this gives 1.
  const float scale = 2.0f / activeHeight() / inherited;
  if (transform()->localScale().y != scale) transform()->set_localScale(Vector3::one * scale);
}

}  // namespace quenzo
