#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/player/damageable.h"

namespace quenzo {

enum class HitKind;

class AudioClip;
class PlayerController;

// A loot crate of last player standing. Any hit breaks it for everyone; the master drops its loot and removes it.
class NetworkedCrate : public ScriptBehaviour, public IDamageable {
 public:
  static void Describe(Schema<NetworkedCrate>& schema);

  static constexpr char kPrefab[] = "props/loot_crate";

  // The numbers of the weapons that a crate may hold.
  static const std::vector<int>& lootIds();
  static std::string LootPrefabName(int lootId);
  // True three times in ten.
  static bool RollBonusLoot();

  // Wears it down, where a weapon's hit breaks it at once.
  void TakeDamage(float amount);
  void RequestRemoval();
  // Tells every copy, latecomers too, which spawn zone the crate stands in, so that a master who takes over knows it.
  void AnnounceZone(int zone);

  using IDamageable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                   int attackerId, float amount) override;
  bool CanBeHitBy(Ref<PlayerController>) override { return true; }
  bool IsDead() override { return broken; }
  bool IsLiving() override { return false; }

  // The crates on active objects, so that nobody has to search the scene for them.
  static inline std::vector<Ref<NetworkedCrate>> standing;

  bool dropsBonus = false;  // Mostly holds a bonus in place of a weapon.
  int zoneIndex = -1;       // The spawn zone of that bonus; -1 for a crate that stands in none.

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetHealth(float value) { health = value; }
  void ReceiveZone(int zone);
  void Break();
  void Remove();
  void DropLoot();

  float health = 5;
  Ref<AudioClip> breakSound;
  bool broken = false;
  bool wasMaster = false;
};

}  // namespace quenzo
