/*
 * The plus and minus buttons move a number by step and hold it within its bounds, and Update
 * writes it to the label.
 */
#include "game/match/matchmaking/number_stepper.h"

#include "engine/ui/ui_label.h"
#include "game/core/components/button_handler.h"

namespace quenzo {

QUENZO_REGISTER(NumberStepper);

void NumberStepper::Describe(Schema<NumberStepper>& schema) {
  schema.Field("step", &NumberStepper::step)
      .Required("plusButton", &NumberStepper::plusButton)
      .Required("minusButton", &NumberStepper::minusButton)
      .Field("valueLabel", &NumberStepper::valueLabel)
      .Method("Increase", &NumberStepper::Increase)
      .Method("Decrease", &NumberStepper::Decrease);
}

void NumberStepper::Awake() {
  // Awake runs before Start, so the bounds and the starting value are in place before a button can
  // be heard.
  minValue = 4;
  maxValue = 8;
  value = 4;
}

void NumberStepper::Start() {
  if (const Ref<ButtonHandler> plus = plusButton->GetComponent<ButtonHandler>())
    plus->Clicked.Add(this, [this] { Increase(); });
  if (const Ref<ButtonHandler> minus = minusButton->GetComponent<ButtonHandler>())
    minus->Clicked.Add(this, [this] { Decrease(); });
}

void NumberStepper::Increase() {
  value += step;
  // A step that overshoots lands on the bound: with a step of 3, 7 becomes 10 and then 8.
  if (value > maxValue) value = maxValue;
}

void NumberStepper::Decrease() {
  value -= step;
  if (value < minValue) value = minValue;
}

void NumberStepper::Update() {
  if (valueLabel) valueLabel->set_text(std::to_string(value));
}

}  // namespace quenzo
