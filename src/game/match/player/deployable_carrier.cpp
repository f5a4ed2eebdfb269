/*
 * Lets a player carry a deployable until he places it or gives it up. TakeUp notes the tag and the
 * slot in use and switches to the carrying slot; SpawnCarried builds the object from that tag, so
 * it has to come later. PutDown and GiveUp both end by going back to the noted slot, where -1
 * stands for none.
 */
#include "game/match/player/deployable_carrier.h"

#include "engine/net/multiplayer.h"
#include "engine/physics/rigidbody.h"
#include "game/core/definitions/resource_paths.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_change.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(DeployableCarrier);

namespace {

// Where a deployable waits, out of sight, until it hangs at the carry point.
constexpr Vector3 kParkedDeployable(-10000, -10000, -10000);

}  // namespace

void DeployableCarrier::Describe(Schema<DeployableCarrier>& schema) {
  schema.Required("player", &DeployableCarrier::player)
      .Required("placer", &DeployableCarrier::placer)
      .Required("carryPoint", &DeployableCarrier::carryPoint);
}

void DeployableCarrier::TakeUp(std::string itemTag) {
  deployableTag = std::move(itemTag);
  // Read before ChangeTo, which would otherwise leave the carrying slot as the one to return to.
  returnSlot = player->get_ItemManager()->currentWeaponIndex;
  player->weaponChange->ChangeTo(PlayerController::kCarryingSlot);
}

void DeployableCarrier::SpawnCarried() {
  LocalPlayerFlags::Current().holdsTemporaryWeapon = true;
  deployable = Multiplayer::Instantiate(ResourcePaths::ItemPrefabFolder + deployableTag, kParkedDeployable,
                                        Quaternion::identity);
  if (!deployable) return;
  // With gravity on and physics in charge, it would fall away from its parking place before it is
  // carried.
  if (const auto body = deployable->GetComponent<Rigidbody>()) {
    body->useGravity = false;
    body->isKinematic = true;
  }
  if (player->isMultiplayer && !player->viaRoomService)
    deployable->GetComponent<NetworkedDeployable>()->SendOwnerViewId(player->ownerViewId);
}

void DeployableCarrier::PutDown() {
  if (!LocalPlayerFlags::Current().holdsTemporaryWeapon) return;
  if (player->sceneIsPeaceful) {
    Storage::SetInt(TieredItemTags::kMusicBox, Storage::GetInt(TieredItemTags::kMusicBox) - 1);
    ItemEffectTimers::instance->StartWithDefault(TieredItemTags::kTurret, player);
  }
  if (!deployable) return;
  // Loosened from its parent first, so that it stays where it is put when the player moves on.
  deployable->transform()->SetParent(nullptr);
  deployable->GetComponent<NetworkedDeployable>()->Place();
  player->weaponChange->ChangeTo(std::exchange(returnSlot, -1));
}

void DeployableCarrier::GiveUp() {
  // Emptied as it is read, so a second call finds -1 and changes no slot.
  const int slot = std::exchange(returnSlot, -1);
  DestroyCarried();
  if (slot >= 0) player->weaponChange->ChangeTo(slot);
}

void DeployableCarrier::DestroyCarried() {
  if (deployable) Multiplayer::Destroy(deployable);
}

}  // namespace quenzo
