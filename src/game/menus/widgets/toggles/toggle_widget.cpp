/*
 * Keeps a switch's state and shows one of two button objects for it. A click on either look goes
 * through SetValueAndNotify, which stores the state, swaps the looks and then raises Changed.
 */
#include "game/menus/widgets/toggles/toggle_widget.h"

#include "engine/ui/controls/ui_button_color.h"
#include "game/core/components/button_handler.h"

namespace quenzo {

QUENZO_REGISTER(ToggleWidget);

void ToggleWidget::Describe(Schema<ToggleWidget>& schema) {
  schema.Required("offVisual", &ToggleWidget::offVisual)
      .Required("onVisual", &ToggleWidget::onVisual)
      .Field("refreshOnVisual", &ToggleWidget::refreshOnVisual)
      .Field("isOn", &ToggleWidget::isOn);
}

void ToggleWidget::Awake() {
  onVisual->Clicked.Add(this, &ToggleWidget::OnOnVisualClicked);
  offVisual->Clicked.Add(this, &ToggleWidget::OnOffVisualClicked);
  // The looks start as the stored state says; the owner sets it properly when it starts.
  ShowState(isOn);
}

void ToggleWidget::SetValue(bool on) {
  isOn = on;
  ShowState(on);
}

void ToggleWidget::ShowState(bool on) {
  // The looks get opposite values from one flag, so they cannot both show.
  offVisual->gameObject()->SetActive(!on);
  onVisual->gameObject()->SetActive(on);
  if (refreshOnVisual) RefreshOnVisual(!onVisual->gameObject()->activeSelf());
}

void ToggleWidget::SetValueAndNotify(bool on) {
  SetValue(on);
  // The state is stored before the event, so a listener that reads get_IsOn already finds the new
  // value.
  if (!Changed.IsEmpty()) Changed.Raise(this, ToggleChangedArgs{.Value = isOn});
}

void ToggleWidget::RefreshOnVisual(bool) {
  if (const Ref<UIButtonColor> tint = onVisual->GetComponent<UIButtonColor>()) {
    tint->SetState(UIButtonColor::State::Normal, true);
  }
}

}  // namespace quenzo
