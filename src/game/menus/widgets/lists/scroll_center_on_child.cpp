/*
 * Registers a carousel component that builds on UICenterOnChild, and a component that passes a tap
 * on an entry to its carousel.
 */
#include "game/menus/widgets/lists/scroll_center_on_child.h"

namespace quenzo {

QUENZO_REGISTER(ScrollCenterOnChild);
QUENZO_REGISTER(CenterOnClick);

void ScrollCenterOnChild::Describe(Schema<ScrollCenterOnChild>& schema) {
  schema.Extends<UICenterOnChild>();
}

void CenterOnClick::Describe(Schema<CenterOnClick>& schema) {
  schema.Field("center", &CenterOnClick::center);
}

void CenterOnClick::Start() {
  // An assigned carousel takes precedence over one found among the parents.
  if (!center) center = GetComponentInParent<ScrollCenterOnChild>();
}

void CenterOnClick::OnClick() {
  if (center) center->CenterOn(transform());
}

}  // namespace quenzo
