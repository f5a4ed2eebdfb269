/*
 * Manages the materials of the player's figure. SetUpMaterials must run first, since it makes the
 * body material that the skin, the arms and the opacity all work on; because the parts share it,
 * one change shows on all of them.
 */
#include "game/match/player/player_skin.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/texture_2d.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/setup/model_material_slot.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {

QUENZO_REGISTER(PlayerSkin);

void PlayerSkin::Describe(Schema<PlayerSkin>& schema) {
  schema.Required("player", &PlayerSkin::player)
      .Required("bodyRenderer", &PlayerSkin::bodyRenderer)
      .Field("rideRenderer", &PlayerSkin::rideRenderer)
      .Field("rideSharingRenderer", &PlayerSkin::rideSharingRenderer);
}

void PlayerSkin::SetUpMaterials() {
  // Read before material() is called, which gives the renderer an instance of its own; afterwards
  // the parts still on the prefab's material could no longer be matched.
  const Ref<Material> prefabMaterial = bodyRenderer->sharedMaterial();
  bodyMaterial = bodyRenderer->material();
  for (const Ref<Renderer>& part : player->mountRoot->GetComponentsInChildren<Renderer>(true)) {
    if (part->sharedMaterial() == prefabMaterial) part->set_sharedMaterial(bodyMaterial);
  }
  if (rideRenderer) rideMaterial = rideRenderer->material();
  if (rideSharingRenderer) rideSharingRenderer->set_sharedMaterial(rideMaterial);
}

void PlayerSkin::Wear(Ref<Texture> skin) {
  DressArms();
  if (bodyMaterial && skin) bodyMaterial->mainTexture = std::move(skin);
}

// The arms belong to the item's model, and wear the body's skin.
void PlayerSkin::DressArms() {
  const Ref<ItemPrefab>& held = player->heldItem->item;
  const Ref<ItemModelData> data = held && !player->mounts->riding ? held->get_Data() : nullptr;
  if (!data) return;
  for (const auto& slot : data->GetComponentsInChildren<ModelMaterialSlot>(true))
    slot->SetMaterial(bodyMaterial);
}

void PlayerSkin::WearOfflineSkin() {
  if (player->isMultiplayer) return;
  // Without a chosen skin, the texture already on the body is kept.
  texture = SkinsStore::selectedSkinTexture ? Ref<Texture>(SkinsStore::selectedSkinTexture) : bodyMaterial->mainTexture;
  if (texture) texture->filterMode = FilterMode::Point;
  Wear(texture);
}

void PlayerSkin::SetHighlight(float value) {
  // The last value moves only when one is applied, so small steps add up: from 0.5, a value of
  // 0.5005 is skipped, but 0.5015 is applied.
  if (std::abs(value - lastHighlight) < 0.001f) return;
  lastHighlight = value;
  SetBodyAlpha(value);
}

void PlayerSkin::SetBodyAlpha(float alpha) {
  // The opaque shader returns once alpha reaches 1.
  bodyMaterial->shader = Shader::Find(alpha < 1 ? shaders::kLitTransparent : shaders::kLit);
  bodyMaterial->color = Color::white.WithAlpha(alpha);
}

// Changes the descendants but not the root's own renderer. An excluded object is skipped with
// everything below it.
void PlayerSkin::ReplaceTextureRecursively(const Ref<GameObject>& root, const Ref<Texture>& texture,
                                           const std::vector<Ref<GameObject>>& excluded) {
  for (const Ref<Transform>& child : root->transform()->liveChildren()) {
    if (std::ranges::find(excluded, child->gameObject()) != excluded.end()) continue;
    const auto renderer = child->GetComponent<Renderer>();
    if (renderer && renderer->sharedMaterial()) renderer->material()->mainTexture = texture;
    ReplaceTextureRecursively(child->gameObject(), texture, excluded);
  }
}

}  // namespace quenzo
