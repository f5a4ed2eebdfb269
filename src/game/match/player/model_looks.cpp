/*
 * Fits the held item's looks and factors to what the player wears. The skin and override calls act
 * on the current item's model, while RefreshItemFactors turns the item and the worn cape, mask and
 * hat into a reload speed and a damage factor kept on other components. The two resend methods
 * pass on to the appearance, which does the sending.
 */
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
#include "game/match/player/damage_intake.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/setup/model_material_slot.h"
#include "game/match/weapons/mount_object.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {

using namespace player_support;

void PlayerController::ApplySkinToModel(std::string skinId, std::string modelName) {
  // The skin is meant for one model; if another item is in hand by now, it is left alone.
  if (!currentItemObject || CommonUtils::GetCleanName(currentItemObject) != modelName) return;
  if (const auto itemSkin = ItemSkinCatalogue::FindById(skinId)) ItemSkin::ApplyTo(*itemSkin, currentItemObject);
}

// The flag is inverted: true hides the override, false shows it.
void PlayerController::SetOverrideVisible(bool hideOverride) {
  if (currentItemPrefab) currentItemPrefab->SetOverrideActive(!hideOverride);
}

// Takes the worn ids as arguments, so factors can be worked out for an outfit other than the
// stored one. With no item in hand both factors keep their last values.
void PlayerController::RefreshItemFactors(const std::string& capeId, const std::string& maskId,
                                          const std::string& hatId) {
  if (!currentItemPrefab) return;
  reload->speedFactor =
      EquippedItems::GetCategoryMultiplierFor(currentItemPrefab->weaponCategory, capeId, maskId, hatId);
  const bool itemProtects = !mounts->mounted && currentItemPrefab->protectsHolder;
  // Falls back to 1 whenever the item doesn't protect or the player is mounted, so an earlier
  // item's protection doesn't linger.
  damageIntake->damageTakenFactor = itemProtects ? currentItemPrefab->heldDamageFactor : 1;
}

void PlayerController::RefreshItemFactors() {
  RefreshItemFactors(appearance->capeId, appearance->maskId, appearance->hatId);
}

void PlayerController::ResendAccessoriesHidden() {
  appearance->SyncAccessoriesHidden();
}

void PlayerController::ResendVestAndHat() {
  appearance->SyncArmour();
  appearance->SyncHat();
}

}  // namespace quenzo
