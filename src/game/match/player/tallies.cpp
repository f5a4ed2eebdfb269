#include "engine/base/guard.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/enemies/networked_enemy_host.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/waves/static_flag_table.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/startup/training_state.h"
#include "game/storage/records/two_list_store.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

using Tally = OrderedMap<std::string, int>;

// The announcer's event for each number of kills at capture points.
constexpr std::pair<int, int> kPointKillEvents[] = {{1, 66}, {3, 67}, {5, 68}, {10, 69}};

void CountIn(Tally& tally, const std::string& weaponName) {
  if (weaponName.empty()) return Log::Warning("A weapon without a name cannot be counted");
  ++tally[weaponName];
}

std::string GrenadeCountKey() {
  return GlobalDefinitions::InDesignatedScene ? TieredItemTags::kConfetti : TieredItemTags::kGrenade;
}

}  // namespace

void PlayerController::CountKill() {
  ++killStreak;
  for (const auto& [kills, event] : kPointKillEvents) {
    if (kills == killStreak) announcer->AddScoreEvent(event, 1);
  }
}

void PlayerController::ResetLifeCounters() {
  lifeShotCount = 0;
  eightCounters.fill(0);
}

void PlayerController::CountHitByWeapon(const std::string& weaponName) {
  CountIn(hitsTakenByWeapon, weaponName);
}

void PlayerController::CountDeathByWeapon(const std::string& weaponName) {
  CountIn(deathsByHeldWeapon, weaponName);
}

void PlayerController::SaveWeaponTallies() {
  if (!isMultiplayer || sessionMode3 || sessionScorePenaltyMode || sessionAlternateFlag) return;
  if (player_support::InTrainingStep(TrainingState::kTrainingLevelStep)) return;
  Guard(this, "saving the weapon tallies", [this] {
    for (const auto& [weapon, kills] : hitsTakenByWeapon)
      TwoListStore::get_FirstList()[weapon][levelTierPlusOne] += kills;
    for (const auto& [weapon, deaths] : deathsByHeldWeapon)
      TwoListStore::get_SecondList()[weapon][levelTierPlusOne] += deaths;
    TwoListStore::Save();
  });
}

// Nobody starts a life without a grenade.
void PlayerController::TopUpGrenades() {
  if (Storage::GetInt(GrenadeCountKey()) < 1) Storage::SetInt(GrenadeCountKey(), 1);
}

void PlayerController::LoadMatchTally() {
  const bool inTrainingLevel = player_support::InTrainingStep(TrainingState::kTrainingLevelStep);
  if (!inTrainingLevel) TopUpGrenades();
  matchTally = sessionMode3 || inTrainingLevel ? 0 : Storage::GetInt(GrenadeCountKey());
  savedMatchTally = matchTally;
}

void PlayerController::SaveMatchTally() {
  if (sessionMode3 || SceneLoader::get_ActiveSceneName().find(SceneNames::kTraining) != std::string::npos) return;
  if (std::exchange(savedMatchTally, matchTally) != matchTally) Storage::SetInt(GrenadeCountKey(), matchTally);
}

void PlayerController::CheckPlayTimeGoal() {
  const CampaignLevel* level = CampaignBoxes::TryFindLevel(StaticFlagTable::currentLevelName);
  if (level && level->threshold <= singlePlayerTime) StaticFlagTable::starConditionB = false;
}

void PlayerController::OnMatchTimeUp() {
  if (!enabled()) return;
  set_enabled(false);
  if (hud) hud->gameObject()->SetActive(false);

  if (sessionScorePenaltyMode) return NetworkedEnemyHost::instance->PickLeadingPlayer();
  const Ref<MatchNetworkPlayer> record = itemManager->myNetworkPlayer;
  if (!record) return;
  if (!sessionTeamMode) return record->EndMatch("", 0, 0, 0);
  int winningTeam = 0;
  if (roundScoreA != roundScoreB) winningTeam = roundScoreA > roundScoreB ? 1 : 2;
  record->EndMatch("", winningTeam, roundScoreA, roundScoreB);
}

}  // namespace quenzo
