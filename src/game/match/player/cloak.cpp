#include "engine/net/network_view.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/weapons/mount_object.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr float kCloakAlpha = 0.5f;
constexpr float kEnlargedScale = 2;

}  // namespace

void PlayerController::SetCloak(bool on, bool toSourceA) {
  ApplyCloak(on, toSourceA);
  if (isMultiplayer) photonView->RPC(&PlayerController::ApplyCloak, RpcTarget::Others, on, toSourceA);
}

void PlayerController::ApplyCloak(bool on, bool toSourceA) {
  if (!IsCalledByOwner()) return;
  if (sceneIsPeaceful) return SetEnlarged(on);
  (toSourceA ? cloakSourceA : cloakSourceB) = on;
  const bool cloaked = cloakSourceA || cloakSourceB;
  if (std::exchange(isCloaked, cloaked) == cloaked) return;
  if (IsLocalAuthority()) return SetCloakMaterials(cloaked);

  RefreshNameplateVisibility();
  Show(cloakShimmer, cloaked);
  Show(isMounted ? MountBody() : mountRoot, !cloaked);
  if (currentItemPrefab) currentItemPrefab->SyncRemoteVisibility();
}

void PlayerController::SetEnlarged(bool on) {
  if (std::exchange(isEnlarged, on) == on) return;
  if (on) PlaySound(cloakClip);
  if (IsLocalAuthority()) return;
  for (const Ref<GameObject>& head : {growingHeadModel, growingHeadCollider}) {
    if (head) head->transform()->set_localScale(Vector3::one * (on ? kEnlargedScale : 1));
  }
  PlaceNameText(PeacefulNameHeight());
}

float PlayerController::PeacefulNameHeight() const {
  if (isRiding) return isEnlarged ? 2.549f : 1.54f;
  return isEnlarged ? 1.678f : kNameHeight;
}

void PlayerController::SetCloakMaterials(bool on) {
  SetBodyAlpha(on ? kCloakAlpha : 1);
  lastHighlight = -1;
  if (isMounted) TintMount();

  // Materials are kept for the renderer that they were taken from, whatever is held by now.
  if (cloakedRenderer) cloakedRenderer->sharedMaterials = savedTintMaterials;
  cloakedRenderer = nullptr;
  const Ref<GameObject> weapon =
      on && !throwInProgress && currentItemPrefab ? currentItemPrefab->get_TintPart() : nullptr;
  if (weapon) cloakedRenderer = weapon->GetComponent<Renderer>();
  if (!cloakedRenderer) return;

  savedTintMaterials = cloakedRenderer->sharedMaterials;
  for (Ref<Material>& material : cloakedRenderer->sharedMaterials) {
    material = Create<Material>(material);
    material->shader = Shader::Find(shaders::kLitTransparent);
    material->color.a = kCloakAlpha;
  }
}

void PlayerController::TintMount() {
  for (const Ref<Renderer>& part : {currentMount->skinRendererB, currentMount->tintRenderer}) {
    if (!part) continue;
    part->material()->shader = Shader::Find(isCloaked ? shaders::kLitTransparent : shaders::kLit);
    part->material()->color.a = isCloaked ? kCloakAlpha : 1;
  }
}

}  // namespace quenzo
