#pragma once

#include "engine/scene/scene.h"
#include "game/match/player/hit_kind.h"

namespace quenzo {

class Behaviour;
class Renderer;

// What a projectile does. Model 100 + N of projectiles/models is of kind N.
// clang-format off
QUENZO_ENUM(ProjectileKind,
            None = -1,  // No model yet.
            Rocket = 0,
            Plasma = 1,
            Bolt = 2,
            Bouncing = 3,  // Bounces off what it hits; bursts on a special target.
            Guided = 4,    // Steers to the thrower's aim.
            Grenade = 5,
            Dart = 6,      // Steers to the thrower's aim.
            Ghost = 7,     // Passes through walls.
            Shell = 8,
            Chain = 9,     // Leaps from enemy to enemy, each hit worth less.
            Homing = 10,
            Sticky = 11,   // Sticks where it lands.
            Skewer = 12,
            Orb = 13,      // Grows with the charge.
            Pylon = 14,    // Sticks where it lands and zaps; never a head shot.
            BulletBlast = 15,  // The blast of an explosive bullet.
            Vortex = 16,   // Passes through all it meets, and pulls.
            Gas = 17,      // Leaves a cloud that hurts a while.
            Tripwire = 18,
            Napalm = 19,   // Leaves a pool of fire that hurts a while.
            Drone = 20,    // Hovers and slows the enemies near it.
            Mine = 21,
            Curse = 22,    // Marks the nearest enemy.
            Hopper = 23,   // A floor mine that pops up.
            Critter = 24,  // Homes on its target, keeping level.
            Storm = 25);   // Leaves a cloud that hurts and slows a while.
// clang-format on

// The settings of one kind of projectile, on the root of its model. Data only.
class ProjectileModel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ProjectileModel>& schema);

  ProjectileKind kind = ProjectileKind::Rocket;
  int weaponId = 1;  // 10 tags players on the peaceful map.
  HitKind hitKind = HitKind::Explosion;
  float fuseTime = 7;
  float launchForce = 190;
  Ref<GameObject> flightVisual;
  Ref<Renderer> flightRenderer;
  Ref<Behaviour> deployEffect;
  Ref<GameObject> deployObject;
  Vector3 colliderSize = {0.15f, 0.15f, 0.75f};
  Vector3 colliderCenter;
  float speed = 15;
  float range = 5;
  float interval = 1;
  float damageFactor = 0.2f;
  Ref<GameObject> stuckVisual;
  int maxBounces = 2;
  float chainRange = 5;
  float chargeScaleMin = 0.7f;
  float chargeScaleMax = 1.2f;
};

}  // namespace quenzo
