/*
 * Asks for the object's hit area on waking, as UI cameras hit those.
 */
#include "engine/ui/controls/ui_event_listener.h"

#include "engine/ui/controls/ui_hit_area.h"

namespace quenzo {

QUENZO_REGISTER(UIEventListener);

void UIEventListener::Awake() {
  UIHitArea::Of(gameObject());
}

}  // namespace quenzo
