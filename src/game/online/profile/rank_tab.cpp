#include "game/online/profile/rank_tab.h"

#include "game/items/rewards/tier_rewards_panel.h"
#include "game/progression/league/rank_progress.h"

namespace quenzo {

QUENZO_REGISTER(RankTab);

void RankTab::Describe(Schema<RankTab>& schema) {
  schema.Required("rank", &RankTab::rank).Required("currentMarker", &RankTab::currentMarker);
}

void RankTab::OnEnable() {
  currentMarker->SetActive(rank == RankProgress::get_CurrentRank());
}

void RankTab::OnClick() {
  GetComponentInParent<TierRewardsPanel>()->OnTabSelected(this);
}

}  // namespace quenzo
