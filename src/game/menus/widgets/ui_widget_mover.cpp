/*
 * Slides a plate between its home position and a target below it. Show, ShowAt and Hide just set
 * the target; Update does the moving.
 */
#include "game/menus/widgets/ui_widget_mover.h"

#include "engine/ui/ui_widget.h"

namespace quenzo {

QUENZO_REGISTER(UiWidgetMover);

void UiWidgetMover::Describe(Schema<UiWidgetMover>& schema) {
  schema.Field("speed", &UiWidgetMover::speed);
}

void UiWidgetMover::Show() {
  gameObject()->SetActive(true);
  // From a home y of 400, a plate 100 high comes to rest at 300.
  targetPosition = homePosition + Vector3::down * GetComponent<UIWidget>()->localSize().y;
}

void UiWidgetMover::ShowAt(float x, float drop) {
  // It waits above the screen where it will come down.
  if (!gameObject()->activeSelf()) {
    Vector3 waiting = transform()->localPosition();
    waiting.x = x;
    transform()->set_localPosition(waiting);
    // Home takes the new x too, or Hide would send the plate off sideways.
    homePosition.x = x;
  }
  gameObject()->SetActive(true);
  targetPosition = homePosition + Vector3::down * (GetComponent<UIWidget>()->localSize().y + drop);
}

void UiWidgetMover::Hide() {
  targetPosition = homePosition;
}

void UiWidgetMover::Update() {
  const Vector3 position =
      Vector3::MoveTowards(transform()->localPosition(), targetPosition, speed * Time::unscaledDeltaTime());
  transform()->set_localPosition(position);
  // Both tests are needed: a plate just shown may still stand at home while its target is below.
  if (position == homePosition && targetPosition == homePosition) gameObject()->SetActive(false);
}

}  // namespace quenzo
