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

Vector2 UIRoot::viewSize() const {
  return Vector2(Screen::width(), Screen::height()) * pixelSizeAdjustment();
}

float UIRoot::pixelSizeAdjustment() const {
  return static_cast<float>(manualHeight) / std::max(1, Screen::height());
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
  if (inherited <= 0) return;
  const float scale = 2.0f / manualHeight / inherited;
  if (transform()->localScale().y != scale) transform()->set_localScale(Vector3::one * scale);
}

}  // namespace quenzo
