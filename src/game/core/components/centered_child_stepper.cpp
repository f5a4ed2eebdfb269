/*
 * Centres the sibling that lies a given number of places from the child now centred. While no
 * child is centred there is nothing to count from, and a step is ignored.
 */
#include "game/core/components/centered_child_stepper.h"

#include "engine/ui/layout/ui_center_on_child.h"

namespace quenzo {

QUENZO_REGISTER(CenteredChildStepper);

void CenteredChildStepper::Describe(Schema<CenteredChildStepper>& schema) {
  schema.Required("list", &CenteredChildStepper::list).Method("Step", &CenteredChildStepper::Step);
}

void CenteredChildStepper::Step(int offset) {
  if (!list->centeredObject()) return;
  // With five children and index 4 centred, an offset of 1 gives 5, which fails the range check.
  const int index = list->centeredObject()->transform()->GetSiblingIndex() + offset;
  if (index >= 0 && index < list->transform()->childCount()) list->CenterOn(list->transform()->GetChild(index));
}

}  // namespace quenzo
