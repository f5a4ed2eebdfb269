/*
 * Hits add up here by kind and amount; attacker and weapon are ignored.
 */
#include "support/hit_recorder.h"

#include "game/match/player/hit_kind.h"

namespace quenzo {

QUENZO_REGISTER(HitRecorder);

void HitRecorder::ApplyDamage(Ref<IDamageable>, HitKind kind, int, const std::string&, int, float amount) {
  kinds.push_back(kind);
  // Hits of 10 and 5 leave 15.
  total += amount;
}

}  // namespace quenzo
