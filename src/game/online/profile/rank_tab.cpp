/*
 * Shows one league's tab from the shared rank progress, read afresh at each enabling or Refresh,
 * and passes a click up to the panel.
 */
#include "game/online/profile/rank_tab.h"

#include "engine/ui/ui_label.h"
#include "game/items/rewards/tier_rewards_panel.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/league/rank_progress.h"

namespace quenzo {

QUENZO_REGISTER(RankTab);

void RankTab::Describe(Schema<RankTab>& schema) {
  schema.Required("rank", &RankTab::rank).Required("currentMarker", &RankTab::currentMarker);
}

void RankTab::OnEnable() {
  Refresh();
}

void RankTab::Refresh() {
  const Ref<LeagueProgress> progress = RankProgress::get_Instance();
  currentMarker->SetActive(rank == progress->league);
  if (!captionLabel) captionLabel = GetComponentInChildren<UILabel>(true);
  if (captionLabel) captionLabel->set_text(LeagueProgress::GetTitle(rank, progress->GetStepInLeague(rank)));
}

void RankTab::OnClick() {
  // The panel is looked up at each click and used unchecked, so a tab must sit beneath a
  // TierRewardsPanel.
  GetComponentInParent<TierRewardsPanel>()->OnTabSelected(this);
}

}  // namespace quenzo
