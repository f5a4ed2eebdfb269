/*
 * Settles a player's results: weapon tallies, the campaign's time star and the end of a match on
 * time. The three methods do not call each other; they read what the match gathered in `tallies`
 * and singlePlayerTime and pass it on to storage, the level's state or the network player.
 */
#include "engine/base/guard.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/enemies/networked_enemy_host.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/startup/training_state.h"
#include "game/storage/records/weapon_tier_tallies.h"

namespace quenzo {

void PlayerController::SaveWeaponTallies() {
  // Offline play, the last-standing mode, co-op and the arena add nothing to the lasting tallies,
  // and neither does the training level.
  if (!isMultiplayer || sessionLastStanding || sessionScorePenaltyMode || sessionIsArena) return;
  if (player_support::InTrainingStep(TrainingStep::TrainingLevel)) return;
  Guard(this, "saving the weapon tallies", [this] {
    // Adds to the stored totals, so it must run once per match: 120 kills and 5 new ones make 125,
    // and a second run would make 130.
    for (const auto& [weapon, kills] : tallies.get_KillsByWeapon())
      WeaponTierTallies::get_KillsTable()[weapon][tallyTier] += kills;
    for (const auto& [weapon, deaths] : tallies.get_DeathsByWeapon())
      WeaponTierTallies::get_DeathsTable()[weapon][tallyTier] += deaths;
    WeaponTierTallies::Save();
  });
}

void PlayerController::CheckPlayTimeGoal() {
  const CampaignLevel* level = CampaignBoxes::TryFindLevel(CampaignLevelState::currentLevelName);
  // Noted even when the level is not found; only the star needs its clock.
  CampaignLevelState::levelSeconds = singlePlayerTime;
  if (level)
    Log::Info("The level was won in {:.1f} s against its clock of {:.0f} s", singlePlayerTime, level->threshold);
  // Reaching the clock exactly already loses the star: against 60 s, 59.9 keeps it and 60 does
  // not. The star is taken away here, never given.
  if (level && level->threshold <= singlePlayerTime) CampaignLevelState::inTimeStar = false;
}

void PlayerController::OnMatchTimeUp() {
  // Disabling the player marks the end as handled, so a second call stops here.
  if (!enabled()) return;
  set_enabled(false);
  if (hud) hud->gameObject()->SetActive(false);

  if (sessionScorePenaltyMode) return NetworkedEnemyHost::instance->PickLeadingPlayer();
  const Ref<MatchNetworkPlayer> record = itemManager->myNetworkPlayer;
  if (!record) return;
  if (!sessionTeamMode) return record->EndMatch("", 0, 0, 0);
  // Stays at kNone on a draw: 3 to 2 gives kBlue, 2 to 3 kRed, and 2 to 2 kNone with both scores
  // still passed on.
  int winningTeam = TeamSide::kNone;
  const int teamAScore = tallies.roundScoreA;
  const int teamBScore = tallies.roundScoreB;
  if (teamAScore != teamBScore) winningTeam = teamAScore > teamBScore ? TeamSide::kBlue : TeamSide::kRed;
  record->EndMatch("", winningTeam, teamAScore, teamBScore);
}

}  // namespace quenzo
