#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ChildPrefabSpawner;
class NetworkView;

// A barrel or trap on a holder of the map that, when it goes off, hurts everything around it, less towards the edge,
// goes on every copy of the match and has its holder make a new one after a while. Its kinds decide when it goes off.
class AreaEffectGadget : public ScriptBehaviour {
 public:
  static void Describe(Schema<AreaEffectGadget>& schema);
  static constexpr char kEffectClip[] = "Explode";

  // Not its own transform; players, creatures and pets, and props whose first part is breakable.
  bool IsTarget(const Ref<Transform>& candidate) const;
  void Trigger();

  Ref<GameObject> model;  // Hidden on the copies that are not the master's.
  float radius = 5;
  float fullDamageRadius = 0;  // Inside it the whole amount applies.
  std::vector<float> damageByTier;
  Ref<GameObject> effectPrefab;
  bool isMultiplayer = false;
  Ref<ChildPrefabSpawner> holder;

 protected:
  virtual void Init();
  void Start() override;
  void OnDestroy() override;

 private:
  void AttachToHolder();
  void PlayEffect();
  void ApplyEffect();
  void DamageTarget(const Ref<Transform>& root, float distanceSquared, float radiusSquared, float fullSquared);
  void Remove();
  void PlayEffectRemote();
  void HideOrDestroy();
  void ReleaseHolder();

  Ref<NetworkView> networkView;
};

}  // namespace quenzo
