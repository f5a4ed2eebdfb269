#pragma once

#include "engine/scene/scene.h"
#include "game/match/weapons/target_tags.h"

namespace quenzo {

class WeaponProjectile;

// A trigger on a part of a projectile that hands what it touches to the projectile it belongs to, whose hit then
// strikes it: a part of a model that reaches further than the projectile's own box, or that hurts where the box
// passes through. The child is given a kinematic body of its own when it has none, so that its contacts are told to
// it alone: left in the projectile's body, the projectile would hear the same contact too and strike a second time.
class TriggerRelay : public ScriptBehaviour {
 public:
  // Objects whose parent carries this tag, or that carry it themselves at the top of the scene, are left alone: the
  // pets, which walk beside their owners and take no hits.
  static constexpr const char* kIgnoredParentTag = TargetTags::kPet;

  static void Describe(Schema<TriggerRelay>& schema);

  // Whether a contact with `other` is handed on; the handler's own state aside.
  bool Passes(const Ref<GameObject>& other) const;

 private:
  void Awake() override;
  void OnTriggerEnter(Ref<Collider> other) override;
  void FindHandler();

  Ref<WeaponProjectile> handler;
};

}  // namespace quenzo
