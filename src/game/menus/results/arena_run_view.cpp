/*
 * Registers the arena panel's component and lists its labels and objects by name in the schema. It
 * has no behaviour of its own: whoever holds a reference to it fills the widgets through its
 * public fields.
 */
#include "game/menus/results/arena_run_view.h"

#include "engine/ui/ui_label.h"

namespace quenzo {

QUENZO_REGISTER(ArenaRunView);

void ArenaRunView::Describe(Schema<ArenaRunView>& schema) {
  schema.Field("pointsLabels", &ArenaRunView::pointsLabels)
      .Field("bestPointsLabels", &ArenaRunView::bestPointsLabels)
      .Field("bestKillsLabels", &ArenaRunView::bestKillsLabels)
      .Field("bestWavesLabels", &ArenaRunView::bestWavesLabels)
      .Field("recordMarker", &ArenaRunView::recordMarker)
      .Field("rewardRoot", &ArenaRunView::rewardRoot)
      .Field("experienceLabels", &ArenaRunView::experienceLabels)
      .Field("experienceHintLabels", &ArenaRunView::experienceHintLabels);
}

}  // namespace quenzo
