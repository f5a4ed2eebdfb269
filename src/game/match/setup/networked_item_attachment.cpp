/*
 * Puts a networked item into its owner's hands. Start returns early in the main menu and outside
 * multiplayer; otherwise it records the view and whether the item is local, then calls
 * AttachToOwner, which reads both and reschedules itself until the owner's player can be found in
 * MatchSceneInitializer::players.
 */
#include "game/match/setup/networked_item_attachment.h"

#include "engine/net/network_view.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_skin.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {
namespace {

constexpr float kRetrySeconds = 0.1f;
constexpr float kDropDistance = 1000;
constexpr Vector3 kHeldPosition = {0, -1.7f, 0};

}  // namespace

QUENZO_REGISTER(NetworkedItemAttachment);

void NetworkedItemAttachment::Describe(Schema<NetworkedItemAttachment>& schema) {
  schema.Method("AttachToOwner", &NetworkedItemAttachment::AttachToOwner);
}

void NetworkedItemAttachment::Start() {
  if (SceneLoader::get_ActiveSceneName() == SceneNames::kMainMenu) return;
  isMultiplayer = MatchNetworkPlayer::IsMultiplayer();
  if (!isMultiplayer) return;
  viaRoomService = MatchNetworkPlayer::IsInternetMatch();
  networkView = GetComponent<NetworkView>();
  isMine = networkView && networkView->isMine();
  AttachToOwner();
}

void NetworkedItemAttachment::AttachToOwner() {
  const int owner = networkView ? networkView->ownerId() : -1;
  Ref<PlayerController> player;
  for (const Ref<PlayerController>& candidate : MatchSceneInitializer::players) {
    if (candidate && candidate->networkView && candidate->networkView->ownerId() == owner) {
      player = candidate;
      break;
    }
  }
  // A player without an item holder counts as missing too. There is no limit on the retries: the
  // wait lasts as long as this behaviour does, or until a match appears.
  if (!player || !player->itemHolder) {
    Invoke(&NetworkedItemAttachment::AttachToOwner, kRetrySeconds);
    return;
  }
  const Ref<Transform> holder = player->itemHolder;
  transform()->set_position(Vector3::zero);
  // On devices that don't own the item, the first child of its first-person part is switched off.
  if (!isMine) {
    if (const Ref<Transform> part = transform()->Find(kFirstPersonPart); part && part->childCount() > 0) {
      ItemResources::SetFirstChildActive(part->children().front()->gameObject(), false);
    }
  }
  // The item that was held before is put out of the way, not destroyed.
  for (const Ref<Transform>& previous : holder->children()) {
    // This loop must run before the item joins the holder, or the item would be among the children
    // sent away. An old item at height 2 ends at -998.
    previous->SetParent(nullptr);
    previous->set_position(previous->position() - Vector3::up * kDropDistance);
  }
  transform()->SetParent(holder);
  // Relative to the holder, so it has to follow SetParent.
  transform()->set_localPosition(kHeldPosition);
  transform()->set_rotation(holder->rotation());
  if (holder->parent()) player->skin->Wear(player->skin->texture);
}

}  // namespace quenzo
