/*
 * Publishes the effect pools assigned through Describe under one static instance, which Awake
 * sets, and maps a kind of hit to its ring.
 */
#include "game/scene/effects/effect_pools_holder.h"

#include "game/match/player/hit_kind.h"
#include "game/match/player_parts/game_object_stack_pool.h"
#include "game/scene/effects/effect_ring.h"

namespace quenzo {

QUENZO_REGISTER(EffectPoolsHolder);

void EffectPoolsHolder::Describe(Schema<EffectPoolsHolder>& schema) {
  schema.Required("stackPool", &EffectPoolsHolder::stackPool)
      .Required("burstPool", &EffectPoolsHolder::burstPool)
      .Field("fireSweepPrefab", &EffectPoolsHolder::fireSweepPrefab)
      .Required("ringDefault", &EffectPoolsHolder::ringDefault)
      .Required("poisonRing", &EffectPoolsHolder::poisonRing)
      .Required("criticalRing", &EffectPoolsHolder::criticalRing)
      .Required("bleedingRing", &EffectPoolsHolder::bleedingRing);
}

// Kinds without a ring of their own share ringDefault. The result may be empty, because a ring
// destroys its own object on a low-end device, so test it before use.
Ref<EffectRing> EffectPoolsHolder::RingFor(HitKind kind) const {
  switch (kind) {
    case HitKind::Poison:
      return poisonRing;
    case HitKind::Bleeding:
      return bleedingRing;
    case HitKind::Critical:
      return criticalRing;
    default:
      return ringDefault;
  }
}

}  // namespace quenzo
