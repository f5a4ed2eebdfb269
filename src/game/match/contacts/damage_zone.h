#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A hazard that hurts the local player while it is switched on: once at once, then every `interval` seconds. The
// player's figure switches it on when it walks into the zone's trigger and off when it walks out.
class DamageZone : public ScriptBehaviour {
 public:
  // The name of a zone's object, by which the figure knows it.
  static constexpr char kZoneName[] = "DamageZone";

  static void Describe(Schema<DamageZone>& schema);

  void Activate();
  void Deactivate() { active = false; }
  bool get_IsActive() const { return active; }

  float damage = 1;
  float interval = 1;  // Seconds.

 private:
  void Update() override;
  void DealDamage();

  bool active = false;
  float timer = 0;
};

}  // namespace quenzo
