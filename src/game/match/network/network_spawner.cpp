/*
 * Keeps a pool of reusable pickups whose slot numbers mean the same on all clients, so messages
 * name a slot and not an object. The authority's Update times the spawns; a spawn picks a kind and
 * a zone, fills a free slot locally and sends the same activation to the others. In ranked rooms a
 * pickup is first claimed through ClaimItem, then the authority answers with ConfirmPickup, which
 * pays gems and frees the slot. RemoveItemEverywhere frees one without a claim. Awake sets the
 * limits that Start needs to size the pool.
 */
#include "game/match/network/network_spawner.h"

#include "engine/base/random.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/collider.h"
#include "game/core/definitions/rules/pickup_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/weapon_pickup.h"
#include "game/items/registry/item_registry.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/pooled_bonus_pickup.h"
#include "game/match/waves/scene_kill_goals.h"
#include "game/menus/shop/currency_shop.h"
#include "game/scene/props/networked_crate.h"
#include "game/startup/training_state.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(NetworkSpawner);

namespace {

constexpr int kSpareSlots = 6;
constexpr float kWeaponDropDepth = 0.5f;
const Vector3 kHidden(0, -100, 0);
// The two maps whose pickups differ from the others'.
constexpr char kHealingScene[] = "SunnyCommons";
constexpr char kSparseScene[] = "LastIsle";

// What the draw gives when a match puts out one kind only.
constexpr int kWholeWeight = 100;

// The weights of the rules of play, which give ammunition, health and armour in that order; a kind of no weight is
// left out of the draw.
NetworkSpawner::Weights OfRefills(const std::vector<int>& weights) {
  constexpr PickupKind kRefills[] = {PickupKind::Ammunition, PickupKind::Health, PickupKind::Armour};
  NetworkSpawner::Weights draw;
  // Stops at the shorter of the two lists. Weights of 50, 0 and 20 give ammunition 50 and armour
  // 20, with health left out.
  for (size_t index = 0; index < std::size(kRefills) && index < weights.size(); ++index) {
    if (weights[index] > 0) draw.emplace_back(kRefills[index], weights[index]);
  }
  return draw;
}

bool InRoom() {
  return MatchNetworkPlayer::IsMultiplayer() && MatchNetworkPlayer::IsInternetMatch();
}

}  // namespace

// The first test that fits decides, so their order is the order of precedence: the mode of the
// last one standing goes before any map, and a map with its own weights may go before the mode.
NetworkSpawner::Weights NetworkSpawner::PickupWeights(std::string_view scene) {
  const PickupRules& rules = PickupRules::Get();
  const bool training = TrainingState::get_IsTrainingRunning();
  const Weights onlyAmmunition = {{PickupKind::Ammunition, kWholeWeight}};
  if (!MatchNetworkPlayer::IsMultiplayer()) return training ? onlyAmmunition : OfRefills(rules.offlinePickupWeights);
  if (MatchNetworkPlayer::MatchMode() == GameMode::kLastStanding) return {{PickupKind::Crate, kWholeWeight}};
  // Asked before the peaceful and training test, so this map's own weights win over ammunition
  // alone.
  if (scene == kHealingScene) return OfRefills(rules.healingMapPickupWeights);
  if (MatchNetworkPlayer::OnPeacefulMap() || training) return onlyAmmunition;
  if (MatchNetworkPlayer::MatchMode() == GameMode::kCoop) return OfRefills(rules.coopPickupWeights);
  if (MatchNetworkPlayer::MatchMode() == GameMode::kDuel) return OfRefills(rules.duelPickupWeights);
  if (scene == kSparseScene) return OfRefills(rules.sparseMapPickupWeights);
  return OfRefills(rules.pickupWeights);
}

void NetworkSpawner::Describe(Schema<NetworkSpawner>& schema) {
  schema.Required("itemPrefab", &NetworkSpawner::itemPrefab)
      .Remote("DropBonusAt", &NetworkSpawner::DropBonusAt)
      .Remote("DropWeapon", &NetworkSpawner::DropWeapon)
      .Remote("ActivateSlot", &NetworkSpawner::ActivateSlot)
      .Remote("RemoveItem", &NetworkSpawner::RemoveItem)
      .Remote("MarkClaimed", &NetworkSpawner::MarkClaimed)
      .Remote("ConfirmPickup", &NetworkSpawner::ConfirmPickup);
}

void NetworkSpawner::Awake() {
  if (instance) return Destroy(gameObject());
  instance = this;
  const PickupRules& rules = PickupRules::Get();
  spawnInterval = MatchNetworkPlayer::InOfflineArena()                 ? rules.wavePickupSeconds
                  : MatchNetworkPlayer::MatchMode() == GameMode::kDuel ? rules.duelPickupSeconds
                                                                       : rules.pickupSeconds;
  // The first pickup appears after a full interval, not at the start.
  spawnTimer = spawnInterval;
  maxItems = MatchNetworkPlayer::MatchMode() == GameMode::kDuel ? rules.duelPickups
             : MatchNetworkPlayer::InOfflineArena()             ? rules.wavePickups
                                                                : rules.zonePickups;
}

void NetworkSpawner::Start() {
  view = GetComponent<NetworkView>();
  RoomNetwork::AddCallbackTarget(gameObject());
  zones = GameObject::FindGameObjectsWithTag(kZoneTag);
  // A zone holds one pickup at a time, so more than the number of zones could never be placed.
  // This has to come before CreatePool, which sizes the pool by it.
  maxItems = std::min(maxItems, static_cast<int>(zones.size()));
  BuildWeights();
  CreatePool();
}

void NetworkSpawner::BuildWeights() {
  weights = PickupWeights(SceneLoader::get_ActiveSceneName());
  // Begins at zero so that building again does not add to the old sum, which PickKind uses as the
  // range of its draw.
  totalWeight = 0;
  for (const auto& [kind, weight] : weights)
    totalWeight += weight;
}

// Pickups are made once and moved about; each starts hidden and free.
void NetworkSpawner::CreatePool() {
  items.clear();
  // The spare slots leave room for dropped pickups while the zones are full: a limit of 5 makes a
  // pool of 11.
  for (int slot = 0; slot < maxItems + kSpareSlots; ++slot) {
    const Ref<GameObject> item = Instantiate(itemPrefab, kHidden, Quaternion::identity, transform());
    const Ref<PooledBonusPickup> pickup = item->GetComponent<PooledBonusPickup>();
    pickup->Release();
    items.push_back(pickup);
  }
}

// Asked anew each time and not stored, because the master of a room can change during a match.
bool NetworkSpawner::IsAuthority() const {
  if (!MatchNetworkPlayer::IsMultiplayer()) return true;
  if (MatchNetworkPlayer::IsInternetMatch()) return RoomNetwork::isMasterClient();
  return Network::isServer();
}

PickupKind NetworkSpawner::PickKind() const {
  // With nothing to draw from, ammunition is the fallback.
  if (totalWeight <= 0) return PickupKind::Ammunition;
  int draw = Random::Range(0, totalWeight);
  for (const auto& [kind, weight] : weights) {
    // Each weight is a stretch of the range: with 60, 30 and 10, a draw of 75 passes the first,
    // becomes 15 and falls into the second.
    if (draw < weight) return kind;
    draw -= weight;
  }
  return PickupKind::Ammunition;
}

PickupKind NetworkSpawner::PickKindWithGem() const {
  // The gem is tried first and on its own chance; if it fails, the ordinary weights decide as
  // usual.
  if (IsSpecialBonusAvailable() && Random::Range(0, 100) < PickupRules::Get().deathDropGemPercent)
    return PickupKind::Gem;
  return PickKind();
}

bool NetworkSpawner::IsSpecialBonusAvailable() {
  if (MatchNetworkPlayer::MatchMode() == GameMode::kLastStanding || !InRoom() || MatchNetworkPlayer::IsUnrankedMatch())
    return false;
  const Ref<Room> room = RoomNetwork::room();
  if (!room) return false;
  const std::optional<double> since =
      room->customProperties().Find<double>(ConnectScreenController::SpecialBonusTimeKey);
  // Compared on the room's clock, which its clients share. With 500 stored, gems are open from 500
  // on; a room without the property gives none.
  return since && *since <= RoomNetwork::time();
}

double NetworkSpawner::DropExpiryTime() {
  return Multiplayer::time() + PickupRules::Get().dropSeconds;
}

int NetworkSpawner::PickupGems(PickupKind kind) {
  return kind == PickupKind::Gem ? PickupRules::Get().matchPickupGems : 0;
}

double NetworkSpawner::NextGemTime() {
  return RoomNetwork::time() + PickupRules::Get().gemSeconds;
}

void NetworkSpawner::RequestBonusAt(Vector3 position) {
  if (!MatchNetworkPlayer::IsMultiplayer()) return DropBonusAt(position);
  // Any client may ask, but the kind is drawn by the receiver, so the clients cannot disagree
  // about it.
  view->RPC(&NetworkSpawner::DropBonusAt, RpcTarget::MasterClient, position);
}

void NetworkSpawner::RequestWeaponDrop(const std::string& itemName, Vector3 position) {
  if (InRoom()) view->RPC(&NetworkSpawner::DropWeapon, RpcTarget::MasterClient, itemName, position);
}

void NetworkSpawner::DropBonusAt(Vector3 position) {
  // Checked on arrival as well, since the receiver need not be the authority in every kind of
  // match.
  if (!IsAuthority() || (InRoom() && MatchNetworkPlayer::MatchMode() == GameMode::kLastStanding)) return;
  // A drop belongs to no zone and expires, so it does not use up the limit for zone pickups.
  Spawn(PickKindWithGem(), position, DropExpiryTime(), kNoZone);
}

// The name comes from a peer, so only a weapon that the game knows becomes a path.
void NetworkSpawner::DropWeapon(std::string itemName, Vector3 position) {
  if (!RoomNetwork::isMasterClient()) return;
  if (!ItemRegistry::GetByPrefabName(itemName)) return Log::Warning("A weapon drop named an unknown weapon");
  position.y -= kWeaponDropDepth;
  RoomNetwork::Instantiate(WeaponPickup::PrefabPath(itemName), position, Quaternion::identity);
}

// Goes past Spawn, so neither the test for remaining enemies nor the gem clock applies to a
// scripted pickup. When no slot is free, nothing appears.
void NetworkSpawner::SpawnScripted(PickupKind kind, int zoneIndex, Vector3 position) {
  if (MatchNetworkPlayer::MatchMode() != GameMode::kLastStanding) return;
  const int slot =
      static_cast<int>(std::ranges::find_if(items, [](const auto& item) { return !item->inUse; }) - items.begin());
  if (slot >= std::ssize(items)) return;
  const int number = static_cast<int>(kind);
  ActivateSlot(slot, number, position, PooledBonusPickup::kNoExpiry, zoneIndex);
  if (MatchNetworkPlayer::IsMultiplayer()) {
    view->RPC(&NetworkSpawner::ActivateSlot, RpcTarget::Others, slot, number, position, PooledBonusPickup::kNoExpiry,
              zoneIndex);
  }
}

// Offline, nothing more appears once the fight is over: in a level when no enemy is left to kill and no boss is out
// (periodic spawns then stop for good), in the arena while its last enemy of the wave is out.
bool NetworkSpawner::AreEnemiesGone() {
  if (MatchNetworkPlayer::IsMultiplayer() || !WaveSpawner::Instance) return false;
  const Ref<WaveSpawner>& waves = WaveSpawner::Instance;
  // With a goal of 20 and a counter of 20 nothing remains, and in a level without an active boss
  // that ends the spawning.
  const int remaining = SceneKillGoals::GetActiveSceneValue() - waves->GetProtectedCounter();
  if (remaining < 1 && !MatchNetworkPlayer::InOfflineArena() && !waves->bossActive) {
    // Update looks at this before counting down, so the timer stands still at zero or above and
    // never comes due again.
    spawningStopped = true;
    return true;
  }
  return MatchNetworkPlayer::InOfflineArena() && waves->oneEnemyLeft;
}

int NetworkSpawner::FindFreeZone() const {
  // Without zones the draw below would have an empty range and the remainder a divisor of zero.
  if (zones.empty()) return kNoZone;
  std::vector<bool> taken(zones.size(), false);
  for (const Ref<PooledBonusPickup>& item : items) {
    // The range test passes over pickups that belong to no zone.
    if (item->inUse && item->zoneIndex >= 0 && item->zoneIndex < std::ssize(zones)) taken[item->zoneIndex] = true;
  }
  for (const Ref<NetworkedCrate>& zoned : NetworkedCrate::standing) {
    if (zoned && zoned->zoneIndex >= 0 && zoned->zoneIndex < std::ssize(zones)) taken[zoned->zoneIndex] = true;
  }
  // Starting at a random zone and going round once finds a free one whenever there is one: of 5
  // zones with a start at 3, the order is 3, 4, 0, 1, 2.
  const int start = Random::Range(0, static_cast<int>(zones.size()));
  for (int step = 0; step < std::ssize(zones); ++step) {
    const int zone = (start + step) % static_cast<int>(zones.size());
    if (!taken[zone]) return zone;
  }
  return kNoZone;
}

void NetworkSpawner::SpawnInZone() {
  const PickupKind kind = PickKind();
  // Spawn asks this again, but a crate does not go through Spawn and needs the test here.
  if (AreEnemiesGone()) return;
  const int crates = static_cast<int>(
      std::ranges::count_if(NetworkedCrate::standing, [](const auto& crate) { return static_cast<bool>(crate); }));
  // Crates are not pool items and are missing from activeZoneItems, so they are added: with a
  // limit of 4, three pickups and one crate leave no room.
  if (activeZoneItems + crates >= maxItems) return;
  const int zone = FindFreeZone();
  if (zone == kNoZone) return;
  const Ref<Transform> area = zones[zone]->transform();
  const Ref<BoxCollider> box = zones[zone]->GetComponent<BoxCollider>();
  const float width = box ? box->size().x * area->localScale().x : 0;
  const float depth = box ? box->size().z * area->localScale().z : 0;
  const Vector3 centre = area->position();
  // A centre of 10 and a width of 4 give an x from 8 to 12. A zone without a box has no width or
  // depth, so the pickup lands on its centre.
  const Vector3 position(centre.x - width / 2 + Random::Range(0.f, width), centre.y,
                         centre.z - depth / 2 + Random::Range(0.f, depth));
  if (kind == PickupKind::Crate) return SpawnCrate(zone, position);
  Spawn(kind, position, PooledBonusPickup::kNoExpiry, zone);
}

void NetworkSpawner::SpawnCrate(int zone, Vector3 position) {
  Ref<GameObject> crate;
  if (InRoom()) {
    // A scene object belongs to the room and not to the player who made it, so it does not go when
    // the master leaves.
    crate = RoomNetwork::InstantiateSceneObject(NetworkedCrate::kPrefab, position, Quaternion::identity);
  } else {
    crate = Instantiate(Resources::Load<GameObject>(NetworkedCrate::kPrefab), position, Quaternion::identity);
  }
  const Ref<NetworkedCrate> zoned = crate ? crate->GetComponent<NetworkedCrate>() : nullptr;
  if (!zoned) return;
  // Marks the zone as taken for FindFreeZone while the crate stands.
  zoned->zoneIndex = zone;
  if (InRoom()) zoned->AnnounceZone(zone);
}

void NetworkSpawner::Spawn(PickupKind kind, Vector3 position, double expiry, int zone) {
  if (AreEnemiesGone()) return;
  if (kind == PickupKind::Gem) {
    if (!IsSpecialBonusAvailable()) return;
    // Moves the room's gem time on, which closes the test above for all clients until then: at
    // 1000 with a pause of 300, the next gem can come at 1300. That test has also shown that a
    // room exists.
    RoomNetwork::room()->SetCustomProperties({{ConnectScreenController::SpecialBonusTimeKey, NextGemTime()}});
  }
  const auto free = std::ranges::find_if(items, [](const auto& item) { return !item->inUse; });
  // With the whole pool in use the pickup is dropped without a trace; no slot is taken from
  // another.
  if (free == items.end()) return;
  const int slot = static_cast<int>(free - items.begin());
  // The message carries a float. The mark for no expiry is passed on as it is, so that it still
  // compares equal on arrival.
  const float carried =
      expiry == PooledBonusPickup::kNoExpiry ? PooledBonusPickup::kNoExpiry : static_cast<float>(expiry);
  const int number = static_cast<int>(kind);
  // The local call and the message use the same method and values, which keeps the slots and
  // counts of the clients alike.
  ActivateSlot(slot, number, position, carried, zone);
  if (MatchNetworkPlayer::IsMultiplayer())
    view->RPC(&NetworkSpawner::ActivateSlot, RpcTarget::Others, slot, number, position, carried, zone);
}

Ref<PooledBonusPickup> NetworkSpawner::ActiveItem(int slot) const {
  // Answers null for a slot out of range or not in use, so a late or repeated message about a
  // freed slot does nothing.
  if (slot < 0 || slot >= std::ssize(items) || !items[slot]->inUse) return nullptr;
  return items[slot];
}

// What the authority says appears; nobody else may place pickups, and a number that names no kind places nothing.
void NetworkSpawner::ActivateSlot(int slot, int kindNumber, Vector3 position, float expiry, int zone) {
  if (MatchNetworkPlayer::IsMultiplayer() && !Multiplayer::CurrentMessage().senderIsMaster) return;
  // A slot in use is left as it is, so a repeated activation neither replaces the pickup nor
  // counts it twice.
  if (slot < 0 || slot >= std::ssize(items) || items[slot]->inUse) return;
  const std::optional<PickupKind> kind = PooledBonusPickup::KindOf(kindNumber);
  if (!kind || zone < kNoZone || zone >= std::ssize(zones)) return;
  items[slot]->Show(*kind, zone, slot, position, expiry);
  // Read after Show has set it. The counter holds the pickups in use that do not expire, so
  // RemoveItem has to count down by the same test.
  if (!items[slot]->expires) ++activeZoneItems;
}

void NetworkSpawner::RemoveItemEverywhere(int slot) {
  RemoveItem(slot);
  if (MatchNetworkPlayer::IsMultiplayer()) view->RPC(&NetworkSpawner::RemoveItem, RpcTarget::Others, slot);
}

void NetworkSpawner::RemoveItem(int slot) {
  const Ref<PooledBonusPickup> item = ActiveItem(slot);
  if (!item) return;
  // Read before Release gives the item back to the pool.
  if (!item->expires) --activeZoneItems;
  item->Release();
}

void NetworkSpawner::ClaimItem(int slot) {
  if (!InRoom() || MatchNetworkPlayer::IsUnrankedMatch()) return;
  const Ref<PooledBonusPickup> item = ActiveItem(slot);
  if (!item || item->taken) return;
  // Marked locally at once, so touching the pickup again before the confirmation sends no second
  // claim.
  item->MarkTaken(Multiplayer::localPlayer());
  view->RPC(&NetworkSpawner::MarkClaimed, RpcTarget::Others, Multiplayer::localPlayer(), slot);
}

// A claim names its sender, whatever the message says.
void NetworkSpawner::MarkClaimed(NetworkPlayer, int slot) {
  if (!InRoom() || MatchNetworkPlayer::IsUnrankedMatch()) return;
  const Ref<PooledBonusPickup> item = ActiveItem(slot);
  // The first claim to arrive stays; a later one does not change the taker.
  if (item && !item->taken) item->MarkTaken(Multiplayer::CurrentMessage().sender);
}

void NetworkSpawner::ConfirmPickup(int slot) {
  if (!Multiplayer::CurrentMessage().senderIsMaster) return;
  const Ref<PooledBonusPickup> item = ActiveItem(slot);
  // A confirmation for a pickup that this client does not know as taken is ignored, so nothing is
  // paid for it.
  if (!item || !item->taken) return;
  const int gems = PickupGems(item->kind);
  if (item->taker == Multiplayer::localPlayer() && gems > 0) CurrencyShop::AddGems(gems);
  // Comes last, because the kind and the taker are read from the item before it is released.
  RemoveItem(slot);
}

void NetworkSpawner::RemoveAllItems() {
  // Clears this client's pool only and sends nothing; free slots are passed over.
  for (int slot = 0; slot < std::ssize(items); ++slot)
    RemoveItem(slot);
}

void NetworkSpawner::Update() {
  // The others never count down, so a client that becomes master starts from the time left in its
  // own timer.
  if (!IsAuthority()) return;
  for (int slot = 0; slot < std::ssize(items); ++slot) {
    if (items[slot]->inUse && items[slot]->taken && InRoom())
      view->RPC(&NetworkSpawner::ConfirmPickup, RpcTarget::All, slot);
  }
  if (!spawningStopped) spawnTimer -= Time::deltaTime();
  if (spawnTimer >= 0) return;
  // Set before the attempt, so one that finds no free zone also waits a full interval.
  spawnTimer = spawnInterval;
  SpawnInZone();
}

// Only the authority's list is the true one.
void NetworkSpawner::SyncToLatecomer(NetworkPlayer player) {
  if (!IsAuthority() || !view) return;
  for (int slot = 0; slot < std::ssize(items); ++slot) {
    const Ref<PooledBonusPickup>& item = items[slot];
    // A taken pickup is about to be confirmed and removed, so the newcomer is not told of it.
    if (!item->inUse || item->taken) continue;
    const float expiry = item->expires ? static_cast<float>(item->expiresAt) : PooledBonusPickup::kNoExpiry;
    // Sent as an ordinary activation, so the newcomer fills the same slots and builds its own
    // count of zone pickups.
    view->RPC(&NetworkSpawner::ActivateSlot, player, slot, static_cast<int>(item->kind), item->transform()->position(),
              expiry, item->zoneIndex);
  }
}

void NetworkSpawner::OnDestroy() {
  RoomNetwork::RemoveCallbackTarget(gameObject());
  // A second spawner that Awake destroyed comes through here too and must not clear the pointer to
  // the first.
  if (instance == Ref<NetworkSpawner>(this)) instance = nullptr;
}

}  // namespace quenzo
