/*
 * Registers the reward panel's view and binds each widget reference to a name in the schema. The
 * view has no behaviour of its own: the results code reads its references to switch, scale and
 * fill the widgets. Every entry is optional, so a reader has to test single references for null,
 * while an empty label list just gives its loop nothing to do.
 */
#include "game/menus/results/reward_panel_view.h"

#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {

QUENZO_REGISTER(RewardPanelView);

void RewardPanelView::Describe(Schema<RewardPanelView>& schema) {
  // A widget added to the class needs an entry here as well, under the name by which it is to be
  // bound.
  schema.Field("grid", &RewardPanelView::grid)
      .Field("coinMultiplierMarker", &RewardPanelView::coinMultiplierMarker)
      .Field("gemMultiplierMarker", &RewardPanelView::gemMultiplierMarker)
      .Field("experienceMultiplierMarker", &RewardPanelView::experienceMultiplierMarker)
      .Field("linkHint", &RewardPanelView::linkHint)
      .Field("linkedMark", &RewardPanelView::linkedMark)
      .Field("experienceHint", &RewardPanelView::experienceHint)
      .Field("boxRewardLabels", &RewardPanelView::boxRewardLabels)
      .Field("boxCompleteLabels", &RewardPanelView::boxCompleteLabels)
      .Field("ordinaryLabels", &RewardPanelView::ordinaryLabels)
      .Field("coinMultiplierLabels", &RewardPanelView::coinMultiplierLabels)
      .Field("gemMultiplierLabels", &RewardPanelView::gemMultiplierLabels)
      .Field("experienceMultiplierLabels", &RewardPanelView::experienceMultiplierLabels)
      .Field("coinAmountLabels", &RewardPanelView::coinAmountLabels)
      .Field("gemAmountLabels", &RewardPanelView::gemAmountLabels)
      .Field("experienceAmountLabels", &RewardPanelView::experienceAmountLabels)
      .Field("coinIcon", &RewardPanelView::coinIcon)
      .Field("boxThreeIcon", &RewardPanelView::boxThreeIcon)
      .Field("experienceIcon", &RewardPanelView::experienceIcon)
      .Field("gemIcon", &RewardPanelView::gemIcon);
}

}  // namespace quenzo
