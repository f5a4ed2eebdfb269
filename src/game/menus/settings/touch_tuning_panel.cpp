/*
 * Shows the two static TouchControls values in input fields at start and writes each one back when
 * its field is submitted and its text parses.
 */
#include "game/menus/settings/touch_tuning_panel.h"

#include <fmt/format.h>

#include <optional>

#include "engine/base/text.h"
#include "engine/ui/controls/ui_input.h"
#include "game/match/touch/touch_controls.h"

namespace quenzo {

QUENZO_REGISTER(TouchTuningPanel);

void TouchTuningPanel::Describe(Schema<TouchTuningPanel>& schema) {
  schema.Required("holdDelayInput", &TouchTuningPanel::holdDelayInput)
      .Required("dragThresholdInput", &TouchTuningPanel::dragThresholdInput)
      .Method("OnHoldDelaySubmitted", &TouchTuningPanel::OnHoldDelaySubmitted)
      .Method("OnDragThresholdSubmitted", &TouchTuningPanel::OnDragThresholdSubmitted);
}

void TouchTuningPanel::Start() {
  // The fields are filled once, so a later change made to TouchControls elsewhere does not appear
  // in them.
  holdDelayInput->set_value(fmt::format("{}", TouchControls::holdDelay));
  dragThresholdInput->set_value(fmt::format("{}", TouchControls::dragThreshold));
}

void TouchTuningPanel::OnHoldDelaySubmitted() {
  // The delay is read as a float and may have a fraction; the drag threshold is read as an int. An
  // empty result leaves the running value as it was, while the field keeps its text.
  if (const std::optional<float> seconds = TryParse<float>(holdDelayInput->value())) {
    TouchControls::holdDelay = *seconds;
  }
}

void TouchTuningPanel::OnDragThresholdSubmitted() {
  if (const std::optional<int> units = TryParse<int>(dragThresholdInput->value())) {
    TouchControls::dragThreshold = *units;
  }
}

}  // namespace quenzo
