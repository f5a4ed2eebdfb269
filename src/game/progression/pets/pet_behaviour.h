#pragma once

#include "engine/scene/scene.h"
#include "game/match/player/hit_kind.h"

namespace quenzo {

class PlayerController;

struct DefinitionRecord;

// A player's pet in a match.
class PetBehaviour : public MonoBehaviour {
 public:
  float get_RemainingReviveTime() const;

  const DefinitionRecord* definition = nullptr;
  float health = 0;
  void AssignPet(const std::string& id);
  void SendOwner(int viewId);
  void Despawn();
  void AddHealth(float amount);
  void OnOwnerDamaged(HitKind hitKind, int attackerId);
  bool get_IsAlive() const;
  float get_MaxHealth() const;
  Ref<PlayerController> owner;
};

}  // namespace quenzo
