/*
 * Runs the lists of calls that content has bound to pointer messages; the flag of a press, hover
 * or select message picks one of two lists, and a drag's delta is not passed on.
 */
#include "engine/ui/controls/ui_event_trigger.h"

#include "engine/ui/controls/ui_hit_area.h"

namespace quenzo {

QUENZO_REGISTER(UIEventTrigger);

void UIEventTrigger::Describe(Schema<UIEventTrigger>& schema) {
  schema.Field("onClick", &UIEventTrigger::onClick)
      .Field("onDoubleClick", &UIEventTrigger::onDoubleClick)
      .Field("onPress", &UIEventTrigger::onPress)
      .Field("onRelease", &UIEventTrigger::onRelease)
      .Field("onHoverOver", &UIEventTrigger::onHoverOver)
      .Field("onHoverOut", &UIEventTrigger::onHoverOut)
      .Field("onSelect", &UIEventTrigger::onSelect)
      .Field("onDeselect", &UIEventTrigger::onDeselect)
      .Field("onDragStart", &UIEventTrigger::onDragStart)
      .Field("onDrag", &UIEventTrigger::onDrag)
      .Field("onDragEnd", &UIEventTrigger::onDragEnd);
}

void UIEventTrigger::Awake() {
  UIHitArea::Of(gameObject());
}

// Checked anew for each message: a trigger disabled between press and release has run onPress but
// does not run onRelease.
void UIEventTrigger::Run(EventDelegateList& handlers) {
  if (enabled()) handlers.ExecuteAs(current, this);
}

}  // namespace quenzo
