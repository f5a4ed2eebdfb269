/*
 * Invokes the bound calls in the order of the list; with an empty list, firing does nothing.
 */
#include "game/core/components/event_relay.h"

namespace quenzo {

QUENZO_REGISTER(EventRelay);

void EventRelay::Describe(Schema<EventRelay>& schema) {
  schema.Field("calls", &EventRelay::calls).Method("Fire", &EventRelay::Fire);
}

void EventRelay::Fire() {
  for (const BoundCall& call : calls) {
    call.Invoke();
  }
}

}  // namespace quenzo
