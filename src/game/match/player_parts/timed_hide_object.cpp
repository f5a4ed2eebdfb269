#include "game/match/player_parts/timed_hide_object.h"

#include "game/match/player/player_support.h"

namespace quenzo {

QUENZO_REGISTER(TimedHideObject);

void TimedHideObject::Describe(Schema<TimedHideObject>& schema) {
  schema.Field("duration", &TimedHideObject::duration);
}

void TimedHideObject::Show() {
  gameObject()->SetActive(true);
  remaining = duration;
}

void TimedHideObject::Update() {
  if (player_support::RunDown(remaining)) gameObject()->SetActive(false);
}

}  // namespace quenzo
