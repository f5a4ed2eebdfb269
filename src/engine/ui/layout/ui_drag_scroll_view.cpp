/*
 * Picks the scroll view that input over an object moves: the one linked on the object if set,
 * otherwise the one found through its parents, and none if that view is inactive.
 */
#include "engine/ui/layout/ui_drag_scroll_view.h"

#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/layout/ui_scroll_view.h"

namespace quenzo {

QUENZO_REGISTER(UIDragScrollView);

void UIDragScrollView::Describe(Schema<UIDragScrollView>& schema) {
  schema.Field("scrollView", &UIDragScrollView::scrollView);
}

Ref<UIScrollView> UIDragScrollView::TargetOf(Ref<GameObject> object) {
  if (!object) return {};
  const Ref<UIDragScrollView> link = object->GetComponent<UIDragScrollView>();
  // Returning here keeps a disabled link from falling back to the surrounding view.
  if (link && !link->enabled()) return {};
  const Ref<UIScrollView> view =
      link && link->scrollView ? link->scrollView : object->GetComponentInParent<UIScrollView>();
  return view && view->isActiveAndEnabled() ? view : Ref<UIScrollView>();
}

void UIDragScrollView::Awake() {
  UIHitArea::Of(gameObject());
}

}  // namespace quenzo
