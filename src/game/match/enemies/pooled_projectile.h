#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Rigidbody;

// What a throwing creature keeps in its pool: launched, it flies straight at a fixed speed or falls under gravity
// after a push, reports at most one hit, and goes back to the pool.
class PooledProjectile : public ScriptBehaviour {
 public:
  // Creatures' shots fly through one another unless told otherwise; they hit players, deployables and pets.
  static constexpr char kGuardedTag[] = "Enemy";

  static void Describe(Schema<PooledProjectile>& schema);

  void Launch(bool mayHitGuarded, bool reports, Vector3 start, Vector3 target, float flightSpeed);
  void LaunchPhysical(bool mayHitGuarded, bool reports, Vector3 start, Vector3 target, float force, Vector3 direction);
  bool get_IsFlying() const { return isFlying; }
  void set_IsFlying(bool flying) { isFlying = flying; }
  bool get_DestroyWhenDone() const { return destroyWhenDone; }
  void set_DestroyWhenDone(bool destroy) { destroyWhenDone = destroy; }

  // The root struck, or null for scenery, and where the projectile was.
  Event<Ref<GameObject>, Vector3> Hit;

  float lifetime = 2;  // Real seconds.
  float speed = 10;
  Vector3 startPoint;
  Vector3 targetPoint;
  bool canHitGuardedTag = false;
  // The creature that throws it, whose own body and head it passes: a head that leans into the throw is no target.
  Ref<GameObject> thrower;
  float launchTime = 0;
  bool reportHits = true;
  bool usesPhysics = false;
  bool destroyWhenDone = false;
  bool isFlying = false;

 private:
  void Update() override;
  void OnTriggerEnter(Ref<Collider> other) override;
  void OnCollisionEnter(const Collision& collision) override;

  void Touch(const Ref<GameObject>& other);
  void ReportHit(const Ref<GameObject>& target);
  void Finish();
  void SetVisible(bool on);
  void SetPhysical(bool on);
  Routine Push(Vector3 impulse);
};

}  // namespace quenzo
