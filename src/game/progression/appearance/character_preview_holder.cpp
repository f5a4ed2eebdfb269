/*
 * Gives a screen one figure, made on first use, and forwards weapon, skin, worn items and pet to
 * it. Calls pass through get_Preview, which creates the figure under this holder when there is
 * none yet. Build handles the weapon and skins, while the slot methods add the gear detail setting
 * or a stored look where needed. showsLocalPlayer is copied to the figure when it is made, so it
 * must be set before the first of these calls.
 */
#include "game/progression/appearance/character_preview_holder.h"

#include <algorithm>

#include "engine/base/bytes.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/match/player/player_controller.h"
#include "game/menus/armoury/display_switches.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/storage/storage.h"

namespace quenzo {
QUENZO_REGISTER(CharacterPreviewHolder);

void CharacterPreviewHolder::Describe(Schema<CharacterPreviewHolder>& schema) {
  schema.Field("showsLocalPlayer", &CharacterPreviewHolder::showsLocalPlayer);
}

Ref<CharacterPreview> CharacterPreviewHolder::get_Preview() {
  if (!preview) CreatePreview();
  return preview;
}

// Throws when the prefab or its CharacterPreview component is missing, so get_Preview never
// returns null.
void CharacterPreviewHolder::CreatePreview() {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kPreviewPrefab);
  if (!prefab) throw NullReference("No figure for a player's look");
  const Ref<GameObject> figure = Instantiate(prefab);
  preview = figure->GetComponent<CharacterPreview>();
  if (!preview) throw NullReference("The figure of a player's look has no CharacterPreview");
  // Set before the figure is first enabled under the holder, so that it brings the right pet.
  preview->showsLocalPlayer = showsLocalPlayer;
  preview->followSavedPet = showsLocalPlayer;
  figure->transform()->SetParent(transform(), false);
  preview->PlayIdle(false, false, false);
  // Items placed later take their layer from the figure, or from this holder in the hat's case, so
  // this keeps them all on the holder's layer.
  PlayerController::SetLayerRecursively(figure, gameObject()->layer());
  CommonUtils::DisableLightProbesInHierarchy(figure->transform());
}

// Like the anchor getters below, this creates the figure if needed, so merely asking has that
// effect.
Ref<Transform> CharacterPreviewHolder::get_PreviewTransform() {
  return get_Preview()->transform();
}

Ref<Transform> CharacterPreviewHolder::get_ArmourAnchor() {
  return get_Preview()->get_ArmourAnchor();
}

Ref<Transform> CharacterPreviewHolder::get_HatAnchor() {
  return get_Preview()->get_HatAnchor();
}

Ref<Transform> CharacterPreviewHolder::get_WeaponAnchor() {
  return get_Preview()->get_WeaponAnchor();
}

void CharacterPreviewHolder::Build(const std::string& weaponTag, Ref<Texture2D> skinTexture, bool,
                                   bool keepHeldWeapon) {
  // Without the item manager nothing happens, and the figure is not even created.
  if (!ItemManager::sharedManager) return;
  const Ref<CharacterPreview> figure = get_Preview();
  const ItemRecord* record = weaponTag.empty() ? nullptr : ItemRegistry::GetByTag(weaponTag);
  if (!record) {
    Log::Info("No weapon to hold for \"{}\"", weaponTag);
    // Empty hands also bring back the figure's own arms. The skin is still painted further down.
    figure->SetWeapon("");
  } else if (keepHeldWeapon) {
    figure->HoldWeapon(weaponTag);
  } else {
    figure->SetWeapon(weaponTag);
  }
  // The figure's own arms are hidden while it holds a weapon, so the holder keeps the weapon's layer in step.
  if (const Ref<GameObject> weapon = figure->get_WeaponInstance()) {
    PlayerController::ForEachChildApply(weapon, [](Ref<Transform> each) { DisableLightProbes(each); });
    PlayerController::SetLayerRecursively(weapon, gameObject()->layer());
  }
  // Done once the weapon is in hand, so that its arms are painted as well. A null texture keeps
  // the present skin.
  figure->ApplySkinTexture(skinTexture);
  const Ref<GameObject> weapon = figure->get_WeaponInstance();
  if (!weapon || !record) return;
  // The weapon's own skin goes on last, so the player's texture cannot paint over it.
  if (const ItemSkin* skin = ItemSkinCatalogue::GetSelectedSkin(record->get_PrefabName()))
    ItemSkin::ApplyTo(*skin, weapon);
}

// Chooses the later of the two looks by position in the category's first chain. With {a, b, c},
// `id` a at 0 and a stored b at 1 give b; with `id` c the result stays c. An item outside the
// chain is never replaced.
std::string CharacterPreviewHolder::LocalUpgradeOf(const std::string& id, int category, const char* key) const {
  if (!showsLocalPlayer) return id;
  const std::string stored = Storage::GetString(key);
  if (stored.empty()) return id;
  const auto& chains = ItemCategoryTable::chainsByCategory();
  const auto found = chains.find(category);
  if (found == chains.end() || found->second.empty()) return id;
  const auto& chain = found->second.front();
  const auto asked = std::ranges::find(chain, id);
  const auto kept = std::ranges::find(chain, stored);
  return asked != chain.end() && kept != chain.end() && kept > asked ? stored : id;
}

void CharacterPreviewHolder::SetHat(const std::string& id) {
  // The figure weighs only the armour's stored look itself, so the hat's is settled here, and the
  // figure's hat id becomes the one shown.
  get_Preview()->SetHat(LocalUpgradeOf(id, ItemCategory::kHat, ItemStorageKeys::HatLookKey),
                        !DisplaySwitches::get_DetailedGear());
}

void CharacterPreviewHolder::ClearHat() {
  get_Preview()->ClearHat();
}

void CharacterPreviewHolder::SetCape(const std::string& id, Ref<Texture2D> texture) {
  get_Preview()->SetCape(id, texture, !DisplaySwitches::get_DetailedGear());
}

void CharacterPreviewHolder::ClearCape() {
  get_Preview()->ClearCape();
}

void CharacterPreviewHolder::SetMask(const std::string& id) {
  get_Preview()->SetMask(id, !DisplaySwitches::get_DetailedGear());
}

void CharacterPreviewHolder::ClearMask() {
  get_Preview()->ClearMask();
}

void CharacterPreviewHolder::SetBoots(const std::string& id) {
  get_Preview()->SetBoots(id, !DisplaySwitches::get_DetailedGear());
}

void CharacterPreviewHolder::ClearBoots() {
  get_Preview()->ClearBoots();
}

// The armour's own stored look is the figure's to weigh: it does so for the local player only.
void CharacterPreviewHolder::SetArmour(const std::string& id) {
  const Ref<CharacterPreview> figure = get_Preview();
  figure->SetArmourForWeapon(id, figure->get_WeaponInstance());
}

void CharacterPreviewHolder::ClearArmour() {
  get_Preview()->ClearArmour();
}

void CharacterPreviewHolder::ShowPet(const std::string& id) {
  get_Preview()->SetPet(id);
}

// The figure follows the saved pet only when showsLocalPlayer was set. In that case an empty id
// shows the saved choice; otherwise the pet is removed.
void CharacterPreviewHolder::ClearPet() {
  get_Preview()->SetPet("");
}

// Also returns null when the decoded bytes do not load as an image. Passed on to Build, a null
// leaves the figure's skin unchanged.
Ref<Texture2D> CharacterPreviewHolder::DecodeSkinTexture(const std::string& base64Text) {
  if (base64Text.empty()) return nullptr;
  const Bytes bytes = Base64::Decode(base64Text);
  const Ref<Texture2D> texture = Create<Texture2D>(8, 8);
  if (!texture->LoadImage(bytes)) return nullptr;
  texture->filterMode = FilterMode::Point;
  texture->Apply();
  return texture;
}

// Affects only the renderers on this very object, which is why Build applies it across the
// weapon's hierarchy.
void CharacterPreviewHolder::DisableLightProbes(const Ref<Transform>& transform) {
  if (!transform) return;
  for (const Ref<Renderer>& renderer : transform->gameObject()->GetComponents<Renderer>())
    renderer->useLightProbes = false;
}

}  // namespace quenzo
