/*
 * Measures the attack clip when the creature is set up and later derives the time between strikes
 * from it, or takes the fixed `attackInterval`; either way the wave rules adjust the result by the
 * enemy scaling level.
 */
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
  if (clips.Has(clips.names.attack)) {
    attackAnimationLength = clips.animation->GetState(clips.names.attack)->length();
  }
}

float MeleeCreature::GetAttackInterval() {
  float interval = attackInterval;
  if (animationSpeedMode && attackAnimationSpeed > 0) {
    if (clips.Has(clips.names.attack)) clips.animation->GetState(clips.names.attack)->speed = attackAnimationSpeed;
    // The clip's length at the speed it is now played: 1.5 seconds at speed 1.5 gives one strike a
    // second, before scaling.
    interval = attackAnimationLength / attackAnimationSpeed;
  }
  return WaveRules::Get().EnemyAttackInterval(interval, EnemyScaling::get_EnemyScalingLevel());
}

}  // namespace quenzo
