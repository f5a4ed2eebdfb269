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
      .Required("ringKind12", &EffectPoolsHolder::ringKind12)
      .Required("ringKind18", &EffectPoolsHolder::ringKind18)
      .Required("ringKind17", &EffectPoolsHolder::ringKind17);
}

Ref<EffectRing> EffectPoolsHolder::RingFor(HitKind kind) const {
  switch (kind) {
    case HitKind::Poison:
      return ringKind12;
    case HitKind::Bleeding:
      return ringKind17;
    case HitKind::Critical:
      return ringKind18;
    default:
      return ringDefault;
  }
}

}  // namespace quenzo
