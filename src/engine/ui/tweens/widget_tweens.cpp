/*
 * Connects the value tweens to widgets: each Read supplies a starting value and each Write shows a
 * step. Alpha and colour look for their target among the children too, while width and height need
 * the widget on the object itself.
 */
#include "engine/ui/tweens/widget_tweens.h"

#include "engine/ui/ui_widget.h"

namespace quenzo {

QUENZO_REGISTER(TweenAlpha);
QUENZO_REGISTER(TweenColor);
QUENZO_REGISTER(TweenWidth);
QUENZO_REGISTER(TweenHeight);
QUENZO_REGISTER(TweenPosition);
QUENZO_REGISTER(TweenScale);
QUENZO_REGISTER(TweenRotation);

float TweenAlpha::Read(Ref<GameObject> object) {
  return object->GetComponentInChildren<UIRect>(true)->alpha();
}

void TweenAlpha::Write(Ref<GameObject> object, float alpha) {
  // An ease may overshoot, so 1.05 is written as 1.
  object->GetComponentInChildren<UIRect>(true)->set_alpha(Mathf::Clamp01(alpha));
}

Color TweenColor::Read(Ref<GameObject> object) {
  return object->GetComponentInChildren<UIWidget>(true)->color();
}

void TweenColor::Write(Ref<GameObject> object, Color color) {
  object->GetComponentInChildren<UIWidget>(true)->set_color(color);
}

float TweenWidth::Read(Ref<GameObject> object) {
  return object->GetComponent<UIWidget>()->localSize().x;
}

void TweenWidth::Write(Ref<GameObject> object, float width) {
  // Widgets take whole sizes: 99.6 becomes 100, and slow tweens advance in steps of one.
  object->GetComponent<UIWidget>()->set_width(Mathf::RoundToInt(width));
}

float TweenHeight::Read(Ref<GameObject> object) {
  return object->GetComponent<UIWidget>()->localSize().y;
}

void TweenHeight::Write(Ref<GameObject> object, float height) {
  object->GetComponent<UIWidget>()->set_height(Mathf::RoundToInt(height));
}

}  // namespace quenzo
