/*
 * Drives a widget's alpha from its own running clock, leaving the rest of the colour as it is.
 */
#include "game/match/indicators/alpha_pulse.h"

#include <cmath>

#include "engine/ui/ui_widget.h"

namespace quenzo {

QUENZO_REGISTER(AlphaPulse);

void AlphaPulse::Describe(Schema<AlphaPulse>& schema) {
  schema.Field("period", &AlphaPulse::period);
}

float AlphaPulse::AlphaAt(float elapsed, float period) {
  if (period <= 0) return 1;
  // The time within the period, scaled to run from 0 to 2: at 2.5 seconds with a period of 2, x is
  // 0.5.
  const float x = (elapsed - std::floor(elapsed / period) * period) * 2 / period;
  return x <= 1 ? x : 2 - x;
}

void AlphaPulse::Awake() {
  widget = GetComponent<UIWidget>();
}

void AlphaPulse::Update() {
  if (!widget) return;
  elapsed += Time::deltaTime();
  widget->set_color(widget->color().WithAlpha(AlphaAt(elapsed, period)));
}

}  // namespace quenzo
