/*
 * Shows the player's standing against a chosen league, along with that league's rewards. Start
 * picks the tab of the current rank, Open centres it once the layout is ready, and both it and
 * later choices go through OnTabSelected, which updates the texts and the showcase together.
 */
#include "game/items/rewards/tier_rewards_panel.h"

#include "engine/base/text.h"
#include "engine/ui/layout/ui_center_on_child.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/items/rewards/item_showcase.h"
#include "game/localization/localizer.h"
#include "game/online/profile/rank_tab.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/league/rank_progress.h"

namespace quenzo {

QUENZO_REGISTER(TierRewardsPanel);

void TierRewardsPanel::Describe(Schema<TierRewardsPanel>& schema) {
  schema.Required("centerOnChild", &TierRewardsPanel::centerOnChild)
      .Required("titleLabel", &TierRewardsPanel::titleLabel)
      .Field("subtitleLabel", &TierRewardsPanel::subtitleLabel)
      .Required("progressGroup", &TierRewardsPanel::progressGroup)
      .Required("progressLabel", &TierRewardsPanel::progressLabel)
      .Required("progressBar", &TierRewardsPanel::progressBar)
      .Required("statusLabel", &TierRewardsPanel::statusLabel)
      .Required("showcase", &TierRewardsPanel::showcase);
}

void TierRewardsPanel::Start() {
  for (const Ref<RankTab>& tab : GetComponentsInChildren<RankTab>(true)) {
    // Open uses this tab without a check, so there must be a tab for the current rank unless one
    // was assigned beforehand.
    if (tab->rank == RankProgress::get_CurrentRank()) selectedTab = tab;
  }
  StartCoroutine(&TierRewardsPanel::Open);
}

// The tabs need a frame to be laid out.
Routine TierRewardsPanel::Open() {
  co_await NextFrame();
  centerOnChild->CenterOn(selectedTab->transform());
  // A further frame passes between the centring and the filling of the panel.
  co_await NextFrame();
  OnTabSelected(selectedTab);
}

// Keeps the selection, the texts and the rewards on the same league; calling ShowTierInfo alone
// would leave the other two behind.
void TierRewardsPanel::OnTabSelected(Ref<RankTab> tab) {
  selectedTab = tab;
  ShowTierInfo(tab->rank);
  showcase->ShowTier(tab->rank);
}

void TierRewardsPanel::ShowTierInfo(int tier) {
  const std::string tierName = Localizer::Get(At(LeagueProgress::leagueNameTerms, tier));
  titleLabel->set_text(tierName);
  if (subtitleLabel) subtitleLabel->set_text(tierName);

  const int rank = RankProgress::get_CurrentRank();
  const int points = RankProgress::get_PointsInRank();
  // The bar is for the current league only, and not for the last one, which has no next league to
  // fill up to. The progress group and the status label replace each other.
  const bool isUnderWay = tier == rank && tier + 1 < std::ssize(LeagueProgress::leagueNameTerms);
  progressGroup->SetActive(isUnderWay);
  statusLabel->gameObject()->SetActive(!isUnderWay);
  if (isUnderWay) {
    const int needed = RankProgress::GetRankTableValue(tier);
    progressLabel->set_text(fmt::format("{}/{}", points, needed));
    // The casts avoid integer division, which would give 0 until the bar was full: 30 of 120
    // points fill a quarter.
    progressBar->set_fillAmount(static_cast<float>(points) / static_cast<float>(needed));
  } else if (tier > rank) {
    // The points that lead into a league are listed under the one before it. From rank 1, with 120
    // points and 300 listed for league 1, league 2 shows 180 missing. A tier above the rank is at
    // least 1, so the index doesn't fall below 0.
    const int missing = RankProgress::GetRankTableValue(tier - 1) - points;
    statusLabel->set_text(Text::Format(Localizer::Get("items.league.pointsNeeded"), missing));
  } else {
    // Reached for leagues already passed, and for the current one when it is the last.
    statusLabel->set_text(Localizer::Get(tier == rank ? "items.league.highest" : "items.league.completed"));
  }
}

}  // namespace quenzo
