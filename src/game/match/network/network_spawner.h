#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/net/lan/local_network.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"

namespace quenzo {

class PooledBonusPickup;
enum class PickupKind;

// Places the pickups of a match, offline too, from a pool that every client has a copy of. The master decides what
// appears where; the others only apply its messages.
class NetworkSpawner : public ScriptBehaviour, public RoomListener, public LanListener {
 public:
  static constexpr char kZoneTag[] = "BonusZone";

  // Kind and weight, in the order in which the draw walks them.
  using Weights = std::vector<std::pair<PickupKind, int>>;

  static void Describe(Schema<NetworkSpawner>& schema);

  static inline Ref<NetworkSpawner> instance;

  // What a player drops on dying.
  void RequestBonusAt(Vector3 position);
  void RequestWeaponDrop(const std::string& itemName, Vector3 position);
  // What a crate held.
  void SpawnScripted(PickupKind kind, int zoneIndex, Vector3 position);

  // For a pickup that has expired, or been taken where nobody has to confirm that.
  void RemoveItemEverywhere(int slot);
  // In a ranked room: the local player has touched it, and the master confirms.
  void ClaimItem(int slot);
  // On this client only.
  void RemoveAllItems();

  // The gem, of which a room gets one in the rules' seconds at most.
  static bool IsSpecialBonusAvailable();
  static double DropExpiryTime();
  // When a room may have its next gem, if one is put out now.
  static double NextGemTime();
  // The gems that taking a pickup of that kind gives, once the master has confirmed it.
  static int PickupGems(PickupKind kind);
  // What a pickup put out in a zone may be in this match, on that map, from the rules of play.
  static Weights PickupWeights(std::string_view scene);

  const std::vector<Ref<PooledBonusPickup>>& get_Items() const { return items; }
  // Seconds between the pickups put out in zones, and how many may lie in them at once.
  float get_SpawnInterval() const { return spawnInterval; }
  int get_MaxItems() const { return maxItems; }

 private:
  static constexpr int kNoZone = -1;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPlayerJoined(NetworkPlayer player) override { SyncToLatecomer(player); }
  void OnPlayerConnected(NetworkPlayer player) override { SyncToLatecomer(player); }

  void CreatePool();
  void SyncToLatecomer(NetworkPlayer player);
  bool IsAuthority() const;
  Ref<PooledBonusPickup> ActiveItem(int slot) const;

  PickupKind PickKind() const;
  PickupKind PickKindWithGem() const;
  bool AreEnemiesGone();
  int FindFreeZone() const;
  void SpawnInZone();
  void SpawnCrate(int zone, Vector3 position);
  void Spawn(PickupKind kind, Vector3 position, double expiry, int zone);

  void DropBonusAt(Vector3 position);
  void DropWeapon(std::string itemName, Vector3 position);
  void ActivateSlot(int slot, int kindNumber, Vector3 position, float expiry, int zone);
  void BuildWeights();
  void RemoveItem(int slot);
  void MarkClaimed(NetworkPlayer claimant, int slot);
  void ConfirmPickup(int slot);

  Ref<GameObject> itemPrefab;
  float spawnInterval = 0;

  Ref<NetworkView> view;
  std::vector<Ref<PooledBonusPickup>> items;
  std::vector<Ref<GameObject>> zones;
  Weights weights;
  int totalWeight = 0;
  int activeZoneItems = 0;
  float spawnTimer = 0;
  int maxItems = 0;  // In zones; drops come on top.
  bool spawningStopped = false;
};

}  // namespace quenzo
