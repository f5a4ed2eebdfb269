/*
 * Begin pairs each widget with its present colour, Update blends every pair towards green and
 * back, and Clear returns the colours before it forgets the pairs.
 */
#include "game/scene/hints/widget_pulse.h"

#include "engine/ui/ui_widget.h"

namespace quenzo {

QUENZO_REGISTER(WidgetPulse);

void WidgetPulse::Begin(const std::vector<Ref<UIWidget>>& widgets) {
  // Colours go back first; otherwise a widget still tinted by an earlier Begin would have its tint
  // saved as its own colour.
  Clear();
  for (const Ref<UIWidget>& widget : widgets) {
    if (widget) saved.emplace_back(widget, widget->color());
  }
}

void WidgetPulse::RestoreColours() {
  Tint(0);
}

void WidgetPulse::Clear() {
  RestoreColours();
  saved.clear();
}

void WidgetPulse::Finish() {
  Clear();
  Destroy(Ref<WidgetPulse>(this));
}

void WidgetPulse::Update() {
  const float phase = Mathf::Repeat(Time::time(), 1);
  Tint(1 - phase * phase);
}

void WidgetPulse::Tint(float greenShare) {
  for (const auto& [widget, ownColour] : saved) {
    if (widget) widget->set_color(Color::Lerp(ownColour, Color::green, greenShare));
  }
}

}  // namespace quenzo
