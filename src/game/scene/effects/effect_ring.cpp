/*
 * Collects the PooledEffects found on a ring's children and lends them out in turn through
 * NextInRing. The ring for head hits builds on the same collection and may then give each effect
 * another material.
 */
#include "game/scene/effects/effect_ring.h"

#include "engine/render/effects/particle_system.h"
#include "engine/render/material.h"
#include "game/core/platform/device_class.h"
#include "game/match/network/match_network_player.h"
#include "game/match/state/mode_flags.h"
#include "game/scene/effects/pooled_effect.h"
#include "game/scene/effects/pooling.h"

namespace quenzo {

QUENZO_REGISTER(EffectRing);

QUENZO_REGISTER(EffectRingAlt);

void EffectRingAlt::Describe(Schema<EffectRingAlt>& schema) {
  schema.Extends<EffectRing>().Required("ringMaterial", &EffectRingAlt::ringMaterial);
}

bool EffectRing::Collect() {
  if (DeviceClass::IsLowEndDevice) {
    Destroy(gameObject());
    return false;
  }
  transform()->set_position(Vector3::zero);
  effects = ComponentsOfChildren<PooledEffect>(transform());
  return true;
}

Ref<PooledEffect> EffectRing::NextFree(bool includeBusy) {
  return NextInRing(effects, cursor, &PooledEffect::inUse, includeBusy);
}

void EffectRingAlt::Start() {
  if (!Collect()) return;
  // Set only after Collect succeeds, so it never names a ring that is removing itself.
  Instance = this;
  // In multiplayer outside co-op the effects keep the material they came with.
  if (MatchNetworkPlayer::IsMultiplayer() && !ModeFlags::Current().isCoop) return;
  for (const Ref<PooledEffect>& effect : effects) {
    // Entries are empty for children without a PooledEffect.
    if (effect) effect->particles->set_sharedMaterial(ringMaterial);
  }
}

}  // namespace quenzo
