/*
 * Two holds, one for a charging weapon and one for gadgets, decide together whether the player is
 * cloaked, and only a change in that result is drawn. Set, ApplyGadget and the remote call all
 * lead to Apply. From there the peaceful scene goes to SetEnlarged, the owner's device to
 * TintForOwner, and other devices swap the visible body for the shimmer. ShowTo replays the holds
 * to a newcomer, whose copy starts with both off.
 */
#include "game/match/player/cloak.h"

#include "engine/audio/audio_clip.h"
#include "engine/net/network_view.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_support.h"
#include "game/match/weapons/mount_object.h"

namespace quenzo {

using namespace player_support;

QUENZO_REGISTER(Cloak);

namespace {

constexpr float kCloakAlpha = 0.5f;
constexpr float kEnlargedScale = 2;

}  // namespace

void Cloak::Describe(Schema<Cloak>& schema) {
  schema.Required("player", &Cloak::player)
      .Field("shimmer", &Cloak::shimmer)
      .Field("growingHead", &Cloak::growingHead)
      .Field("growingHeadCollider", &Cloak::growingHeadCollider)
      .Field("growClip", &Cloak::growClip)
      .Field("onClip", &Cloak::onClip)
      .Field("offClip", &Cloak::offClip)
      .Remote("RpcCloak", &Cloak::Apply);
}

void Cloak::Set(bool on, bool byCharge) {
  // Applied here directly because the message goes to the others only.
  Apply(on, byCharge);
  if (player->isMultiplayer) player->networkView->RPC(&Cloak::Apply, RpcTarget::Others, on, byCharge);
}

// Sends nothing. The sound plays even when the other hold already keeps the cloak on and nothing
// visible changes.
void Cloak::ApplyGadget(bool on) {
  Apply(on, false);
  player->PlaySound(on ? onClip : offClip);
}

void Cloak::ShowTo(NetworkPlayer newcomer) {
  // The gadget's hold is replayed with the effects too.
  if (enlarged || heldByGadget) player->networkView->RPC(&Cloak::Apply, newcomer, true, false);
  // Sent apart from the gadget's hold, so that either can later end without the other.
  if (heldByCharge) player->networkView->RPC(&Cloak::Apply, newcomer, true, true);
}

void Cloak::Apply(bool on, bool byCharge) {
  if (!player->IsCalledByOwner()) return;
  // The holds and `active` stay untouched here, so `byCharge` makes no difference.
  if (player->sceneIsPeaceful) return SetEnlarged(on);
  (byCharge ? heldByCharge : heldByGadget) = on;
  const bool cloaked = heldByCharge || heldByGadget;
  // With both holds on, releasing one leaves `cloaked` true and ends here; releasing the second
  // uncloaks. `active` must change before the tint, since TintMount reads it.
  if (std::exchange(active, cloaked) == cloaked) return;
  if (player->IsLocalAuthority()) return TintForOwner(cloaked);

  player->nameTag->RefreshVisibility();
  Show(shimmer, cloaked);
  Show(player->mounts->mounted ? player->mounts->Body() : player->mountRoot, !cloaked);
  if (player->heldItem->item) player->heldItem->item->SyncRemoteVisibility();
}

void Cloak::SetEnlarged(bool on) {
  if (std::exchange(enlarged, on) == on) return;
  if (on) player->PlaySound(growClip);
  if (player->IsLocalAuthority()) return;
  // The collider grows with the head, so that hits match what is seen.
  for (const Ref<GameObject>& head : {growingHead, growingHeadCollider}) {
    if (head) head->transform()->set_localScale(Vector3::one * (on ? kEnlargedScale : 1));
  }
  player->nameTag->PlaceInPeacefulScene();
}

void Cloak::TintForOwner(bool on) {
  player->skin->SetBodyAlpha(on ? kCloakAlpha : 1);
  player->skin->ForgetHighlight();
  if (player->mounts->mounted) TintMount();

  // Materials are kept for the renderer that they were taken from, whatever is held by now.
  if (tintedWeapon) tintedWeapon->sharedMaterials = weaponMaterials;
  tintedWeapon = nullptr;
  const Ref<ItemPrefab>& held = player->heldItem->item;
  // Null when uncloaking, throwing or empty-handed; the call then only gives the last weapon its
  // materials back.
  const Ref<GameObject> weapon = on && !player->thrower->IsThrowing() && held ? held->get_TintPart() : nullptr;
  if (weapon) tintedWeapon = weapon->GetComponent<Renderer>();
  if (!tintedWeapon) return;

  // Kept before the loop swaps each entry for a copy, which leaves the shared originals unchanged.
  weaponMaterials = tintedWeapon->sharedMaterials;
  for (Ref<Material>& material : tintedWeapon->sharedMaterials) {
    material = Create<Material>(material);
    material->shader = Shader::Find(shaders::kLitTransparent);
    material->color.a = kCloakAlpha;
  }
}

// Needs a current mount; TintForOwner calls it only while mounted.
void Cloak::TintMount() {
  for (const Ref<Renderer>& part : {player->mounts->current->armsRenderer, player->mounts->current->tintRenderer}) {
    if (!part) continue;
    part->material()->shader = Shader::Find(active ? shaders::kLitTransparent : shaders::kLit);
    part->material()->color.a = active ? kCloakAlpha : 1;
  }
}

}  // namespace quenzo
