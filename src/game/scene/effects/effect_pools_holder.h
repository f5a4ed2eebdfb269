#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

enum class HitKind;

class EffectRing;

class GameObjectStackPool;

// The match's shared pools of effects. The rings are gone on a low-end device.
class EffectPoolsHolder : public ScriptBehaviour {
 public:
  static void Describe(Schema<EffectPoolsHolder>& schema);

  static inline Ref<EffectPoolsHolder> instance;

  // The ring for a hit of that kind, head hits aside.
  Ref<EffectRing> RingFor(HitKind kind) const;

  Ref<GameObjectStackPool> stackPool;  // Flames.
  Ref<GameObjectStackPool> burstPool;
  Ref<GameObject> fireSweepPrefab;
  Ref<EffectRing> ringDefault;
  Ref<EffectRing> poisonRing;
  Ref<EffectRing> criticalRing;
  Ref<EffectRing> bleedingRing;

 private:
  void Awake() override { instance = this; }
};

}  // namespace quenzo
