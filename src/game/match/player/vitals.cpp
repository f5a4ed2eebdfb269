/*
 * Sets the ceiling for a player's health, heals and regenerates him, and sends the results to his
 * peers. Heal caps the gain and sends a notice, while SendVitals sends health plus armour along
 * with the armour alone. UpdateLocalStatus runs one step in a fixed order: report a rise, look for
 * death, then regenerate.
 */
#include "engine/net/network_view.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

using namespace player_support;

namespace {

// A rise of the vitals that is worth telling the others of.
constexpr float kVitalsTolerance = 0.1f;

}  // namespace

float PlayerController::get_MaxHealth() const {
  const auto& table = PlayerExperience::maxHealthByLevel();
  // In a last-standing session every player gets the level 1 maximum, whatever his own level.
  if (isMultiplayer && sessionLastStanding) return At(table, 1);
  const int ownLevel = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
  const int level = isMultiplayer && networkLink->record ? networkLink->record->level : ownLevel;
  // Another player's level is that peer's word.
  return At(table, std::clamp(level, 1, static_cast<int>(std::size(table)) - 1));
}

bool PlayerController::Heal(float amount) {
  if (health >= get_MaxHealth()) return false;
  health = std::min(get_MaxHealth(), health + amount);
  SendHealNotice(amount);
  return true;
}

void PlayerController::SendHealNotice(float amount) {
  if (IsLocalOnline()) photonView->RPC(&PlayerController::AddSyncedLife, RpcTarget::All, amount);
}

void PlayerController::SendVitals(bool raise, NetworkPlayer target) {
  if (!IsLocalOnline()) return;
  const float total = armour.get_Total();
  if (target) {
    photonView->RPC(&PlayerController::SetSyncedLife, target, raise, health + total, total);
  } else {
    photonView->RPC(&PlayerController::SetSyncedLife, RpcTarget::All, raise, health + total, total);
  }
}

void PlayerController::UpdateLocalStatus() {
  // Health 50 and armour 20 against 69 last sent is a rise of 1, so it is sent; a fall in the sum
  // sends nothing from here.
  if (isMine && health + armour.get_Total() - lastSentVitals > kVitalsTolerance) SendVitals(true);
  // Death is looked for first, so that a step of regeneration cannot undo a fatal hit.
  if (health <= 0 && !isDead) RunDeathSequence();
  RegenerateHealth(healthRegenOn, healthRegenPeriod, healthRegenCountdown);
  armour.Regenerate();
  RegenerateHealth(healthRegen2On, healthRegen2Period, healthRegen2Countdown);
  for (float* marker : {&hitMarkerFrontTime, &hitMarkerLeftTime, &hitMarkerBackTime, &hitMarkerRightTime})
    RunDown(*marker);
}

// Adds one point each time the countdown runs out. While switched off the countdown is held at the
// full period, so switching on starts with a whole wait. A dead player gains nothing.
void PlayerController::RegenerateHealth(bool on, float period, float& countdown) {
  if (on && countdown > 0) {
    RunDown(countdown);
    return;
  }
  countdown = period;
  if (on && health > 0 && health < get_MaxHealth()) SetHealth(health + 1);
}

}  // namespace quenzo
