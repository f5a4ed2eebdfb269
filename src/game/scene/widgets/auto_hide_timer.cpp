/*
 * Counts the delay down and acts once as it drops below zero; the negative remainder then keeps
 * Update idle until another delay is written.
 */
#include "game/scene/widgets/auto_hide_timer.h"

namespace quenzo {

QUENZO_REGISTER(AutoHideTimer);

void AutoHideTimer::Describe(Schema<AutoHideTimer>& schema) {
  schema.Field("delay", &AutoHideTimer::delay).Field("destroyWhenDone", &AutoHideTimer::destroyWhenDone);
}

void AutoHideTimer::Update() {
  if (delay < 0) return;
  delay -= Time::deltaTime();
  if (delay >= 0) return;
  if (destroyWhenDone) {
    Destroy(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
}

}  // namespace quenzo
