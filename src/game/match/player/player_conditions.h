// The conditions that a player can be in: timed statuses, switched effects, and damage that is still ticking.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/game_time.h"
#include "game/match/player/status_hit_kind.h"

namespace quenzo {

class IDamageable;

// Some last for a time; others are started with no duration, only to be seen and heard on every device.
// clang-format off
QUENZO_ENUM(StatusKind,
            Burning = 1,
            GroundSlam = 2,
            Stunned = 3,
            Shielded = 4,  // Halves the damage taken.
            FireSweep = 5,
            Burst = 6,
            StunWave = 7,
            Revived = 8,
            Pulling = 9,  // Draws others to a point ahead of the player.
            Rewound = 10,
            Backfire = 11,
            Lifted = 12,  // Rises at a fixed speed.
            Cleansed = 13);

// Switched on and off by gadgets.
QUENZO_ENUM(EffectId,
            Reflect = 0,
            GroundMount = 1,  // The walker.
            Cloak = 2,
            Flight = 3,
            FlyingMount = 4,  // The drake.
            Marker = 5,  // Does nothing by itself.
            DamageAura = 6,
            PetBoost = 7);
// clang-format on

struct TimedStatus {
  TimedStatus(StatusKind statusKind, float duration) : kind(statusKind), endTime(Time::time() + duration) {}
  TimedStatus Renewed(float duration) const { return {kind, duration}; }

  StatusKind kind;
  float endTime;
};

struct ActiveEffect {
  EffectId id;
  // The tag of the gadget that granted it, or empty.
  std::string text;
};

// Damage in `count` ticks of `amount`, `interval` seconds apart.
struct ShotDamageInfo {
  float Duration() const { return interval * static_cast<float>(count); }

  StatusHitKind kind = StatusHitKind::None;
  float amount = 0;
  float interval = 0;
  int count = 0;
  std::string weaponName;
  int weaponId = kPlainWeaponId;
};

// A status hit that the local player is still dealing.
struct StatusEffectHit {
  void ReplaceInfo(const ShotDamageInfo& newInfo) {
    info = newInfo;
    remaining = newInfo.count;
  }

  Ref<IDamageable> target;
  int remaining = 0;
  float nextTickTime = 0;
  ShotDamageInfo info;
};

}  // namespace quenzo
