/*
 * Passes each step of the spring on to the scroll view on the same object or, without one, to the
 * panel's clip offset.
 */
#include "engine/ui/layout/spring_panel.h"

#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_panel.h"

namespace quenzo {

QUENZO_REGISTER(SpringPanel);

void SpringPanel::Moving(Vector3 moved) {
  if (const Ref<UIScrollView> view = GetComponent<UIScrollView>()) {
    // Leftover momentum would move the content on top of the spring.
    view->currentMomentum = Vector3::zero;
    view->MoveRelative(moved);
  } else if (const Ref<UIPanel> panel = GetComponent<UIPanel>()) {
    panel->set_clipOffset(panel->clipOffset() - Vector2(moved));
  }
}

void SpringPanel::Arrived() {
  if (const Ref<UIScrollView> view = GetComponent<UIScrollView>()) view->onStoppedMoving.Raise();
}

}  // namespace quenzo
