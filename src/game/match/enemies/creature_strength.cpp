/*
 * Sets a creature's health and speeds by the kind of game it is in. Scale multiplies the
 * creature's fields in place, so a second call would multiply them again. A creature that is
 * neither networked nor in the offline arena takes the offline strength factor alone. The others
 * take the tier factor, in the offline arena on top of the wave factors once training is finished.
 */
#include "game/match/enemies/creature_strength.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/progression/levels/experience_controller.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// Health and speed factors of the arena's first waves, and of its late ones. A creature's health takes the first
// waves' factors but not the late waves' one, which is for enemies of the older kind alone.
struct WaveScaling {
  float health;
  float speed;
};

// A negative wave counts as 0. Health is held at the wave before arenaTougherAfterWaves: were that
// 10, wave 14 would take the health factor of wave 9 but its own speed factor.
WaveScaling ArenaScaling(int wave) {
  const WaveRules& rules = WaveRules::Get();
  wave = std::max(wave, 0);
  return {rules.ArenaWaveHealthFactor(std::min(wave, rules.arenaTougherAfterWaves - 1)),
          rules.ArenaWaveSpeedFactor(wave)};
}

}  // namespace

Vector3 CreatureStrength::OffsetRandomly(Vector3 point) {
  // An offset of 0.6 takes (1, 0, 2) to (1.6, 0.6, 2.6).
  const float offset = Random::Range(0.5f, 1.0f);
  return point + Vector3{offset, offset, offset};
}

int CreatureStrength::PlayerTier() {
  if (const Ref<Room> room = RoomNetwork::room()) {
    return room->customProperties().Get(ConnectScreenController::kTierKey, 0);
  }
  return ExperienceController::Instance ? ExperienceController::GetTierFromLiveLevel() : 0;
}

void CreatureStrength::Scale(Creature& creature) {
  // References, so that the products below land in whichever pair of speeds this creature uses.
  float& walk = creature.animationSpeedMode ? creature.walkAnimationSpeed : creature.walkSpeed;
  float& run = creature.animationSpeedMode ? creature.runAnimationSpeed : creature.runSpeed;
  bool tierStep = true;
  if (!creature.isNetworked && !WaveSpawner::InOfflineArena()) {
    const float factor = OfflinePlay::get_EnemyStrengthFactor();
    creature.health *= factor;
    walk *= factor;
    run *= factor;
    tierStep = false;
  } else if (!creature.isNetworked && TrainingState::get_IsTrainingFinished()) {
    const WaveScaling scaling = ArenaScaling(WaveSpawner::Instance ? WaveSpawner::Instance->waveIndex : 0);
    creature.health *= scaling.health;
    walk *= scaling.speed;
    run *= scaling.speed;
  }
  if (tierStep) {
    const float factor = WaveRules::Get().CreatureTierFactor(ExperienceController::GetCurrentTier());
    creature.health *= factor;
    walk *= factor;
  }
}

}  // namespace quenzo
