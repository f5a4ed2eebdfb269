#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/texture_2d.h"
#include "game/core/util/common_utils.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/player/cloak.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_support.h"
#include "game/match/setup/model_material_slot.h"
#include "game/match/weapons/mount_object.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {

using namespace player_support;

void PlayerController::RefreshWeaponModel(Ref<Texture> texture) {
  RefreshItemData();
  if (bodyMaterial && texture) bodyMaterial->mainTexture = std::move(texture);
}

Ref<Material> PlayerController::SelectBodyMaterial() {
  activeBodyMaterial = bodyMaterial;
  if (mounts->mounted && mountedBodyMaterial) activeBodyMaterial = mountedBodyMaterial;
  if (mounts->riding && secondaryMaterial) activeBodyMaterial = secondaryMaterial;
  return activeBodyMaterial;
}

// The arms belong to the item's model, and wear the body's skin.
void PlayerController::RefreshItemData() {
  const Ref<ItemModelData> data = currentItemPrefab && !mounts->riding ? currentItemPrefab->get_Data() : nullptr;
  if (!data) return;
  for (const auto& slot : data->GetComponentsInChildren<ModelMaterialSlot>(true))
    slot->SetMaterial(bodyMaterial);
}

void PlayerController::ApplySkinToHands(Ref<Texture> texture) {
  RefreshItemData();
  if (const Ref<Material> material = SelectBodyMaterial()) material->mainTexture = std::move(texture);
}

void PlayerController::ApplyOfflineSkin() {
  if (isMultiplayer) return;
  skinTexture =
      SkinsStore::selectedSkinTexture ? Ref<Texture>(SkinsStore::selectedSkinTexture) : bodyMaterial->mainTexture;
  if (skinTexture) skinTexture->filterMode = FilterMode::Point;
  RefreshWeaponModel(skinTexture);
}

void PlayerController::ApplySkinToModel(std::string skinId, std::string modelName) {
  if (!currentItemObject || CommonUtils::GetCleanName(currentItemObject) != modelName) return;
  if (const auto skin = ItemSkinCatalogue::FindById(skinId)) ItemSkin::ApplyTo(*skin, currentItemObject);
}

void PlayerController::SetHighlight(float value) {
  if (std::abs(value - lastHighlight) < 0.001f) return;
  lastHighlight = value;
  SetBodyAlpha(value);
}

void PlayerController::SetBodyAlpha(float alpha) {
  bodyMaterial->shader = Shader::Find(alpha < 1 ? shaders::kLitTransparent : shaders::kLit);
  bodyMaterial->color = Color::white.WithAlpha(alpha);
}

void PlayerController::SetOverrideVisible(bool hideOverride) {
  if (currentItemPrefab) currentItemPrefab->SetOverrideActive(!hideOverride);
}

void PlayerController::RefreshItemFactors(const std::string& capeId, const std::string& maskId,
                                          const std::string& hatId) {
  if (!currentItemPrefab) return;
  reloadSpeedFactor = EquippedItems::GetCategoryMultiplierFor(currentItemPrefab->weaponCategory, capeId, maskId, hatId);
  const bool itemProtects = !mounts->mounted && currentItemPrefab->heldDamageMode == 0;
  damageTakenFactor = itemProtects ? currentItemPrefab->heldDamageFactor : 1;
}

void PlayerController::RefreshItemFactors() {
  RefreshItemFactors(appearance->capeId, appearance->extraSlotItem, appearance->slot2Item);
}

void PlayerController::ResendAppearanceA() {
  appearance->SyncAccessoriesHidden();
}

void PlayerController::ResendAppearanceB() {
  appearance->SyncSlot4();
  appearance->SyncSlot2();
}

void PlayerController::ReplaceTextureRecursively(const Ref<GameObject>& root, const Ref<Texture>& texture,
                                                 const std::vector<Ref<GameObject>>& excluded) {
  for (const Ref<Transform>& child : root->transform()->liveChildren()) {
    if (std::ranges::find(excluded, child->gameObject()) != excluded.end()) continue;
    const auto renderer = child->GetComponent<Renderer>();
    if (renderer && renderer->sharedMaterial()) renderer->material()->mainTexture = texture;
    ReplaceTextureRecursively(child->gameObject(), texture, excluded);
  }
}

std::vector<Ref<GameObject>> PlayerController::CollectModelObjects(const Ref<GameObject>& root) {
  std::vector<Ref<GameObject>> objects;
  const auto add = [&objects](const std::vector<Ref<GameObject>>& more) {
    std::ranges::copy_if(more, std::back_inserter(objects),
                         [](const auto& object) { return static_cast<bool>(object); });
  };
  for (const Ref<ItemPrefab>& item : root->GetComponentsInChildren<ItemPrefab>(true)) {
    add(item->partObjects);
    add({item->get_TintPart(), item->get_OverrideObject()});
    add(item->GetDataComponentValue());
    for (const Ref<Transform>& part : {item->transform()->Find(WeaponNames::kMuzzle), item->get_ModelPartC()}) {
      if (part) add({part->gameObject()});
    }
  }
  const auto figure = root->GetComponent<PlayerAppearance>();
  if (!figure || !figure->player) return objects;

  const PlayerController& player = *figure->player;
  add({figure->slot2Holder, figure->slot4Holder, figure->capeHolder, figure->extraSlotHolder, figure->slot3LeftHolder,
       figure->slot3RightHolder});
  add({player.flagCarrier->flagDropAnchor, player.cloak->shimmer, player.jetpack->model, player.jetpack->wingsRoot,
       player.jetpack->wings, player.mounts->current ? player.mounts->current->gameObject() : nullptr,
       player.mounts->ride, player.mounts->vanishPuff});
  add(player.extraModelObjects);
  return objects;
}

}  // namespace quenzo
