#include "game/match/enemies/melee_creature.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/match/enemies/enemy_scaling.h"

namespace quenzo {

QUENZO_REGISTER(MeleeCreature);
QUENZO_REGISTER(MeleeBoss);

void MeleeCreature::Describe(Schema<MeleeCreature>& schema) {
  schema.Extends<Creature>().Field("attackInterval", &MeleeCreature::attackInterval);
}

void MeleeCreature::Initialise() {
  Creature::Initialise();
  if (HasState(animationNames.attack)) {
    attackAnimationLength = animationComponent->GetState(animationNames.attack)->length();
  }
}

float MeleeCreature::GetAttackInterval() {
  float interval = attackInterval;
  if (animationSpeedMode && attackAnimationSpeed > 0) {
    if (HasState(animationNames.attack))
      animationComponent->GetState(animationNames.attack)->speed = attackAnimationSpeed;
    interval = attackAnimationLength / attackAnimationSpeed;
  }
  return WaveRules::Get().EnemyAttackInterval(interval, EnemyScaling::get_EnemyScalingLevel());
}

}  // namespace quenzo
