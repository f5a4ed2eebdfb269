/*
 * Invokes a call bound in the content when Trigger runs, and does nothing while none is bound.
 */
#include "game/scene/switches/event_trigger.h"

namespace quenzo {

QUENZO_REGISTER(EventTrigger);

void EventTrigger::Describe(Schema<EventTrigger>& schema) {
  schema.Field("onTrigger", &EventTrigger::onTrigger).Method("Trigger", &EventTrigger::Trigger);
}

void EventTrigger::Trigger() const {
  if (onTrigger) onTrigger.Invoke();
}

}  // namespace quenzo
