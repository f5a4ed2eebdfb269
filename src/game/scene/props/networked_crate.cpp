/*
 * Breaks a crate on every client through buffered messages while leaving loot and network removal
 * to the master. A hit sends Break; each copy then plays its effects and schedules its own Remove,
 * and the master also spawns the loot. Remove destroys the object on the master but only hides it
 * elsewhere, so Update finishes the job if one of those clients becomes master later.
 */
#include "game/scene/props/networked_crate.h"

#include <utility>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/items/inventory/weapon_pickup.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/network/network_spawner.h"
#include "game/match/network/pooled_bonus_pickup.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/scene/audio/sound_effects.h"

namespace quenzo {
namespace {

constexpr char kBreakClip[] = "Break";
// Leaves the break clip half a second to show before the crate goes.
constexpr float kRemovalDelay = 0.5f;
constexpr Vector3 kBelowTheWorld{0, -10000, 0};

}  // namespace

QUENZO_REGISTER(NetworkedCrate);

void NetworkedCrate::Describe(Schema<NetworkedCrate>& schema) {
  schema.Field("dropsBonus", &NetworkedCrate::dropsBonus)
      .Field("zoneIndex", &NetworkedCrate::zoneIndex)
      .Remote("SetHealth", &NetworkedCrate::SetHealth)
      .Remote("ReceiveZone", &NetworkedCrate::ReceiveZone)
      .Remote("Break", &NetworkedCrate::Break)
      .Remote("Remove", &NetworkedCrate::Remove)
      .Field("health", &NetworkedCrate::health)
      .Field("breakSound", &NetworkedCrate::breakSound);
}

const std::vector<int>& NetworkedCrate::lootIds() {
  static const std::vector<int> ids = {94, 255, 124, 90, 100, 6, 130, 77, 43, 140, 13, 126};
  return ids;
}

std::string NetworkedCrate::LootPrefabName(int lootId) {
  return WeaponPickup::PrefabPath(fmt::format("{}{}", WeaponNames::kPrefabPrefix, lootId));
}

bool NetworkedCrate::RollBonusLoot() {
  return Random::Range(0, 100) >= 70;
}

void NetworkedCrate::OnEnable() {
  MatchSceneInitializer::targetObjects.push_back(gameObject());
  // Empty references are dropped here, because OnDisable takes out only its own crate.
  std::erase(standing, nullptr);
  standing.push_back(this);
}

void NetworkedCrate::OnDisable() {
  std::erase(MatchSceneInitializer::targetObjects, gameObject());
  std::erase(standing, Ref<NetworkedCrate>(this));
}

// The former master may have left before removing it.
void NetworkedCrate::Update() {
  const bool isMaster = RoomNetwork::isMasterClient();
  // Acts only on the frame in which this client turns master, so a broken crate hidden by Remove
  // is destroyed once.
  if (isMaster && !wasMaster && broken) RoomNetwork::Destroy(gameObject());
  wasMaster = isMaster;
}

void NetworkedCrate::ApplyDamage(Ref<IDamageable>, HitKind, int, const std::string&, int, float) {
  if (!broken) GetComponent<NetworkView>()->RPC(&NetworkedCrate::Break, RpcTarget::AllBuffered);
}

void NetworkedCrate::TakeDamage(float amount) {
  if (broken) return;
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  view->RPC(&NetworkedCrate::SetHealth, RpcTarget::AllBuffered, health - amount);
  // Reads the health that SetHealth has just written, so it counts on the message running here
  // before RPC returns. From 5, a hit of 3 leaves 2; a second leaves -1 and breaks the crate.
  if (health <= 0) view->RPC(&NetworkedCrate::Break, RpcTarget::AllBuffered);
}

void NetworkedCrate::AnnounceZone(int zone) {
  GetComponent<NetworkView>()->RPC(&NetworkedCrate::ReceiveZone, RpcTarget::AllBuffered, zone);
}

// Only the master places crates.
void NetworkedCrate::ReceiveZone(int zone) {
  if (!Multiplayer::CurrentMessage().senderIsMaster) return;
  zoneIndex = zone;
}

void NetworkedCrate::RequestRemoval() {
  GetComponent<NetworkView>()->RPC(&NetworkedCrate::Remove, RpcTarget::AllBuffered);
}

void NetworkedCrate::Break() {
  // Two clients may hit before either message arrives, and both then send Break. Only the first
  // one gets past this line, or the loot would drop twice.
  if (std::exchange(broken, true)) return;
  SoundEffects::PlayOneShot(GetComponent<AudioSource>(), breakSound);
  GetComponent<Animation>()->Play(kBreakClip, PlayMode::StopAll);
  // Each copy runs its own timer, so no further message is needed.
  Invoke(&NetworkedCrate::Remove, kRemovalDelay);
  if (RoomNetwork::isMasterClient()) DropLoot();
}

void NetworkedCrate::DropLoot() {
  const std::string weapon = LootPrefabName(Random::Pick(lootIds()));
  // Draws from 0 to 10, of which the seven values 0 to 6 give a bonus: about 64 percent.
  const bool holdsBonus = dropsBonus && Random::Range(0, 11) < 7;
  if (holdsBonus) {
    NetworkSpawner::instance->SpawnScripted(RollBonusLoot() ? PickupKind::Health : PickupKind::Ammunition, zoneIndex,
                                            transform()->position());
  } else {
    RoomNetwork::Instantiate(weapon, transform()->position(), transform()->rotation());
  }
}

void NetworkedCrate::Remove() {
  Log::Debug("Removing {}", name());
  if (RoomNetwork::isMasterClient()) {
    RoomNetwork::Destroy(gameObject());
  } else {
    transform()->set_position(kBelowTheWorld);
  }
}

}  // namespace quenzo
