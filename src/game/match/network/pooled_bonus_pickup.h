#pragma once

#include <optional>
#include <vector>

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class PlayerController;

// What a pickup holds. The numbers are on the wire, and are the places of each kind's object and sound in the
// pickup's lists. A crate is put out as an object of its own (`NetworkedCrate`), never as a pooled pickup. No kind has
// the numbers 4 to 8, which stay unused so that the gem keeps its number.
enum class PickupKind { Ammunition = 0, Health = 1, Armour = 2, Crate = 3, Gem = 9 };

// A pickup of a networked match: ammunition, health, armour or the rare gem. The `NetworkSpawner` keeps a pool of them
// and moves them about; the local player takes one by walking within 2 m of it. (The coin of offline levels is the
// other kind of bonus, `BonusPickup`.)
class PooledBonusPickup : public ScriptBehaviour {
 public:
  static constexpr float kNoExpiry = -1;

  // The kind that a number from the wire names, if any.
  static std::optional<PickupKind> KindOf(int number);

  static void Describe(Schema<PooledBonusPickup>& schema);

  void Show(PickupKind newKind, int newZone, int newSlot, Vector3 position, double expiry);
  void MarkTaken(NetworkPlayer player);
  void Release();
  void SetCurrentObjectActive(bool active);
  // Gives the player what this pickup holds, or match points where he has no room for it. False for a kind that this
  // pickup does not know, which then stays where it is.
  bool GrantTo(PlayerController& player) const;

  bool inUse = true;  // Until the spawner releases it.
  bool taken = false;
  NetworkPlayer taker;
  PickupKind kind = PickupKind::Ammunition;
  double expiresAt = kNoExpiry;  // On the shared clock.
  bool expires = false;
  int zoneIndex = -1;  // Of the spawner's zones; -1 for a drop.
  int slot = 0;

 private:
  void Update() override;
  bool HasExpired() const;

  // The place of this pickup's kind in the lists below.
  int KindPlace() const { return static_cast<int>(kind); }

  std::vector<Ref<GameObject>> kindObjects;  // By kind; empty for none.
  std::vector<Ref<AudioClip>> kindSounds;
  float reach = 2;  // Metres; a player just at it does not take it.
};

}  // namespace quenzo
