/*
 * Chooses, bounds and shares the two damage factors. On the owner's device `Choose` picks the
 * source and `Set` stores the values and sends them to `Apply` on the copies, while `ShowTo`
 * repeats them to one newcomer. Each change of the fields passes through `Store`, which keeps both
 * between 0.01 and 10.
 */
#include "game/match/player/player_balance.h"

#include <algorithm>

#include "engine/net/network_view.h"
#include "game/match/player/player_controller.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"

namespace quenzo {

QUENZO_REGISTER(PlayerBalance);

namespace {

// Above zero because the defence factor is used as a divisor.
constexpr float kLeastFactor = 0.01f;
constexpr float kGreatestFactor = 10;

}  // namespace

void PlayerBalance::Describe(Schema<PlayerBalance>& schema) {
  schema.Required("player", &PlayerBalance::player).Remote("RpcSetBalanceFactors", &PlayerBalance::Apply);
}

void PlayerBalance::Choose() {
  if (ExperimentCohort::UseBalancer) return PerformanceBalancer::get_Instance()->Apply();
  const MatchRating& rating = MatchRating::get_Instance();
  if (rating.boostActive) {
    Set(rating.damageFactor, rating.defenceFactor);
  } else {
    // Set outright, so that factors from an earlier boost do not linger.
    Set(1, 1);
  }
}

void PlayerBalance::Set(float attack, float defence) {
  // Compared before `Store` overwrites the old values.
  const bool changed = attack != attackFactor || defence != defenceFactor;
  Store(attack, defence);
  if (changed && player->isMultiplayer && player->viaRoomService) {
    // Sends the stored fields and not the arguments, so the copies get the bounded values.
    player->get_NetworkView()->RPC(&PlayerBalance::Apply, RpcTarget::Others, attackFactor, defenceFactor);
  }
}

void PlayerBalance::Apply(float attack, float defence) {
  if (!player->isMine && player->IsCalledByOwner()) Store(attack, defence);
}

void PlayerBalance::ShowTo(NetworkPlayer newcomer) {
  // A new copy starts at 1 and 1, so plain factors need no message.
  if (player->viaRoomService && (attackFactor != 1 || defenceFactor != 1)) {
    player->get_NetworkView()->RPC(&PlayerBalance::Apply, newcomer, attackFactor, defenceFactor);
  }
}

void PlayerBalance::Store(float attack, float defence) {
  attackFactor = std::clamp(attack, kLeastFactor, kGreatestFactor);
  defenceFactor = std::clamp(defence, kLeastFactor, kGreatestFactor);
  Log::Info("Balance of {}: attack {}, defence {}", player->isMine ? "the local player" : player->appearance->nickname,
            attackFactor, defenceFactor);
}

}  // namespace quenzo
