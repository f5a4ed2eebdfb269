/*
 * Keeps a player's health and armour on his own device and an estimate of them on the copies. The
 * owner's changes go out through SendVitals and SendHealNotice and arrive in SetSyncedLife and
 * AddSyncedLife, while PredictRemoteDamage lowers a copy's estimate at once. The estimate
 * syncedLife is health and armour together, so syncedArmour must be sent along with it. The owner
 * keeps syncedLife too, as the value last told, and SendRise compares against it.
 */
#include "game/match/player/player_vitals.h"

#include <algorithm>

#include "engine/net/network_view.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/player_state_sync.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_support.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/startup_loader.h"

namespace quenzo {

using namespace player_support;

QUENZO_REGISTER(PlayerVitals);

namespace {

// A rise of the vitals that is worth telling the others of.
constexpr float kVitalsTolerance = 0.1f;
// No honest player has this much health.
constexpr float kSuspiciousHealth = 50;
constexpr int kSuspiciousHealthFlag = 64;

}  // namespace

void PlayerVitals::Describe(Schema<PlayerVitals>& schema) {
  schema.Required("player", &PlayerVitals::player)
      .Field("slowRegenerationOn", &PlayerVitals::slowRegenerationOn)
      .Field("slowRegenerationPeriod", &PlayerVitals::slowRegenerationPeriod)
      .Field("quickRegenerationOn", &PlayerVitals::quickRegenerationOn)
      .Field("quickRegenerationPeriod", &PlayerVitals::quickRegenerationPeriod)
      .Remote("SetSyncedLife", &PlayerVitals::SetSyncedLife)
      .Remote("AddSyncedLife", &PlayerVitals::AddSyncedLife);
}

float PlayerVitals::get_MaxHealth() const {
  const auto& table = PlayerExperience::maxHealthByLevel();
  // In a last-standing match everyone has the health of level 1, whatever his own level.
  if (player->isMultiplayer && player->sessionLastStanding) return At(table, 1);
  const int ownLevel = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
  const Ref<MatchNetworkPlayer>& record = player->networkLink->record;
  const int level = player->isMultiplayer && record ? record->level : ownLevel;
  // Another player's level is that peer's word.
  return At(table, std::clamp(level, 1, static_cast<int>(std::size(table)) - 1));
}

bool PlayerVitals::Heal(float amount) {
  if (health >= get_MaxHealth()) return false;
  health = std::min(get_MaxHealth(), health + amount);
  // The full amount is sent, even if the maximum cut it short here; AddSyncedLife makes its own
  // cut on arrival.
  SendHealNotice(amount);
  return true;
}

void PlayerVitals::SendHealNotice(float amount) {
  if (player->IsLocalOnline()) player->networkView->RPC(&PlayerVitals::AddSyncedLife, RpcTarget::All, amount);
}

void PlayerVitals::SendVitals(bool raise, NetworkPlayer target) {
  if (!player->IsLocalOnline()) return;
  const float total = armour.get_Total();
  if (target) {
    player->networkView->RPC(&PlayerVitals::SetSyncedLife, target, raise, health + total, total);
  } else {
    // All includes the sender, whose own syncedLife is brought up to date by the same call.
    player->networkView->RPC(&PlayerVitals::SetSyncedLife, RpcTarget::All, raise, health + total, total);
  }
}

bool PlayerVitals::PredictRemoteDamage(float amount) {
  if (player->IsLocalAuthority()) return false;
  syncedLife = std::max(syncedLife - amount, 0.f);
  // The armour part falls by the full hit as well: 5 of life with 2 of armour, hit for 3, leaves 2
  // and 0. A further hit of 2 brings the life to 0 and the answer is true.
  syncedArmour = std::max(syncedArmour - amount, 0.f);
  return syncedLife <= 0;
}

void PlayerVitals::SetSyncedLife(bool force, float life, float armourPart) {
  if (player->isMine) {
    syncedLife = life;
  } else if (!player->IsCalledByOwner()) {
    return;
  } else if (force) {
    syncedLife = life;
    syncedArmour = armourPart;
    player->killCredit->hitOnShootersPoint = false;
  } else {
    // If a hit dealt here has brought the estimate to 2 and an older message says 5, it stays at
    // 2.
    syncedLife = std::min(syncedLife, life);
    syncedArmour = std::min(syncedArmour, armourPart);
  }
  // Any life left means the player is back, so his next death may show its effect again and his
  // body is no longer hidden.
  if (syncedLife <= 0) return;
  player->death->deathEffectShown = false;
  if (player->stateSync) player->stateSync->hidden = false;
}

void PlayerVitals::AddSyncedLife(float amount) {
  // A gain has to pass as forced, or the minimum in SetSyncedLife would swallow it. On a copy with
  // 8.5 of life, 1 of it armour, and a maximum health of 9, a gain of 2 stops at 10.
  SetSyncedLife(amount > 0, std::min(syncedLife + amount, get_MaxHealth() + syncedArmour), syncedArmour);
}

void PlayerVitals::WatchForTampering() {
  if (player->IsLocalOnline() && !tamperingMarked && health > kSuspiciousHealth) {
    tamperingMarked = true;
    StartupLoader::AddTamperMarks(kSuspiciousHealthFlag);
  }
}

void PlayerVitals::SendRise() {
  // A fall makes the difference negative and sends nothing. The starting value of syncedLife lies
  // so far down that the first check made before any word was sent counts as a rise.
  if (player->isMine && health + armour.get_Total() - syncedLife > kVitalsTolerance) SendVitals(true);
}

void PlayerVitals::Regenerate() {
  RegenerateHealth(slowRegenerationOn, slowRegenerationPeriod, slowRegenerationCountdown);
  armour.Regenerate();
  RegenerateHealth(quickRegenerationOn, quickRegenerationPeriod, quickRegenerationCountdown);
}

// Fills both countdowns, so a whole period passes before the next point of health.
void PlayerVitals::RestartRegeneration() {
  slowRegenerationCountdown = slowRegenerationPeriod;
  quickRegenerationCountdown = quickRegenerationPeriod;
  armour.RestartRegeneration();
}

void PlayerVitals::RegenerateHealth(bool on, float period, float& countdown) {
  if (on && countdown > 0) {
    // The frame that ends the countdown gives nothing yet; the next call finds it at 0 or below,
    // starts a new period and gives the point.
    RunDown(countdown);
    return;
  }
  countdown = period;
  // Health of 0 is left alone, so regeneration cannot bring back a dead player. The period runs on
  // at full health too.
  if (on && health > 0 && health < get_MaxHealth()) SetHealth(health + 1);
}

}  // namespace quenzo
