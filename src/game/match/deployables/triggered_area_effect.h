#pragma once

#include "engine/physics/collision.h"
#include "engine/scene/scene.h"
#include "game/match/deployables/area_effect_gadget.h"

namespace quenzo {

class Collider;

// A trap: it goes off once when a target touches it, at once or after a delay.
class TriggeredAreaEffect : public AreaEffectGadget {
 public:
  static void Describe(Schema<TriggeredAreaEffect>& schema);

  void SetColliderEnabled(bool on);

 private:
  void Awake() override { SetColliderEnabled(false); }
  void Init() override;
  void OnTriggerEnter(Ref<Collider> other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void HandleContact(const Ref<GameObject>& other);

  float detonateDelay = 0;
  bool triggered = false;
};

}  // namespace quenzo
