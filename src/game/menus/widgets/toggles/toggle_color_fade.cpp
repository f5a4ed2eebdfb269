/*
 * Makes two widgets follow a toggle by setting their alpha on enabling and again at each update,
 * so no change event is needed.
 */
#include "game/menus/widgets/toggles/toggle_color_fade.h"

#include "engine/ui/controls/ui_button_color.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

void SetAlpha(const Ref<UIWidget>& widget, float alpha) {
  if (!widget) return;
  Color color = widget->color();
  color.a = alpha;
  widget->set_color(color);
}

}  // namespace

QUENZO_REGISTER(ToggleColorFade);

void ToggleColorFade::Describe(Schema<ToggleColorFade>& schema) {
  schema.Required("toggle", &ToggleColorFade::toggle)
      .Required("onWidget", &ToggleColorFade::onWidget)
      .Required("offWidget", &ToggleColorFade::offWidget);
}

void ToggleColorFade::Awake() {
  button = GetComponent<UIButtonColor>();
}

void ToggleColorFade::Refresh() {
  // While pressed, both alphas stay as they were, and the next update after the release sets them.
  if (button && button->state() == UIButtonColor::State::Pressed) return;
  const bool on = toggle->value();
  SetAlpha(onWidget, on ? 1 : 0);
  SetAlpha(offWidget, on ? 0 : 1);
}

// Leaves the off look whatever the toggle says; OnEnable puts the true one back.
void ToggleColorFade::Reset() {
  SetAlpha(onWidget, 0);
  SetAlpha(offWidget, 1);
}

}  // namespace quenzo
