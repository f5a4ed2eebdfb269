/*
 * Gives one on/off value over two kinds of widget. With a UIToggle among the children, that toggle
 * holds the value and its change event is passed on; without one, the value is held here and shown
 * by the pair of buttons.
 */
#include "game/menus/settings/option_toggle.h"

#include "engine/base/log.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_toggle.h"

namespace quenzo {

QUENZO_REGISTER(OptionToggle);

void OptionToggle::Describe(Schema<OptionToggle>& schema) {
  schema.Field("turnOffButton", &OptionToggle::turnOffButton)
      .Field("turnOnButton", &OptionToggle::turnOnButton)
      .Method("TurnOn", &OptionToggle::TurnOn)
      .Method("TurnOff", &OptionToggle::TurnOff);
}

Ref<UIToggle> OptionToggle::get_AttachedToggle() {
  // Returning early keeps the handler from being added twice. While no toggle is found, each call
  // searches again.
  if (attachedToggle) return attachedToggle;
  attachedToggle = GetComponentInChildren<UIToggle>(true);
  if (attachedToggle) attachedToggle->onChange.Add(this, [this] { OnAttachedToggleChanged(); });
  return attachedToggle;
}

bool OptionToggle::get_Value() {
  const Ref<UIToggle> toggle = get_AttachedToggle();
  return toggle ? toggle->value() : value;
}

void OptionToggle::Start() {
  get_AttachedToggle();
}

// A toggle that has not started only takes this as its first state, and says nothing.
void OptionToggle::SetValue(bool on) {
  if (const Ref<UIToggle> toggle = get_AttachedToggle()) return toggle->set_value(on);
  value = on;
  if (!turnOffButton || !turnOnButton) return Log::Error("An option toggle lacks a button: {}", gameObject()->name());
  turnOffButton->set_isEnabled(on);
  turnOnButton->set_isEnabled(!on);
  // The pair of buttons raises this even if the value was already the same, so listeners must
  // allow for repeats.
  ValueChanged.Raise(this, on);
}

void OptionToggle::OnAttachedToggleChanged() {
  ValueChanged.Raise(this, attachedToggle->value());
}

}  // namespace quenzo
