#pragma once

#include <vector>

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class PlayerController;

// A pickup of a networked match: ammunition, health, armour or the rare gem. The `NetworkSpawner` keeps a pool of them
// and moves them about; the local player takes one by walking within 2 m of it. (The coin of offline levels is the
// other kind of bonus, `BonusPickup`.)
class PooledBonusPickup : public ScriptBehaviour {
 public:
  // Kinds 4 to 8 go on appearing after the last enemy of an offline fight.
  enum Kind { kAmmunition = 0, kHealth = 1, kArmour = 2, kCrate = 3, kGem = 9, kKindCount = 10 };
  static constexpr float kNoExpiry = -1;

  static void Describe(Schema<PooledBonusPickup>& schema);

  void Show(int newKind, int newZone, int newSlot, Vector3 position, double expiry);
  void MarkTaken(NetworkPlayer player);
  void Release();
  void SetCurrentObjectActive(bool active);
  // Gives the player what this pickup holds, or match points where he has no room for it. False for a kind that this
  // pickup does not know, which then stays where it is.
  bool GrantTo(PlayerController& player) const;

  bool inUse = true;  // Until the spawner releases it.
  bool taken = false;
  NetworkPlayer taker;
  int kind = kAmmunition;
  double expiresAt = kNoExpiry;  // On the shared clock.
  bool expires = false;
  int zoneIndex = -1;  // Of the spawner's zones; -1 for a drop.
  int slot = 0;

 private:
  void Update() override;
  bool HasExpired() const;

  std::vector<Ref<GameObject>> kindObjects;  // By kind; empty for none.
  std::vector<Ref<AudioClip>> kindSounds;
  float reach = 2;  // Metres; a player just at it does not take it.
};

}  // namespace quenzo
