// The resources of a tag: a weapon's component, and any item's icon.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/resource_paths.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/progression/skins/item_skin_catalogue.h"

namespace quenzo {
namespace {

// A failed read counts as no skin chosen: the error is logged and the empty text goes back, so
// WeaponIconPath carries on to the weapon's own icon.
std::string ChosenSkinOf(const std::string& baseTag) {
  try {
    return ItemSkinCatalogue::GetSelectedSkinIdForTag(baseTag);
  } catch (const Error& error) {
    Log::Error("Cannot read the skin chosen for {}: {}", baseTag, error.what());
    return {};
  }
}

std::string WeaponIconPath(const std::string& tag, std::optional<int> level, bool useVariant) {
  const std::string baseTag = UpgradeChains::GetChainBaseTag(tag);
  // The skin is looked up by the chain's base tag, so upgrades share the skin of their first
  // member. A chosen skin ends the search here, and `level` no longer matters.
  if (const std::string skin = useVariant ? ChosenSkinOf(baseTag) : ""; !skin.empty())
    return ItemRegistry::IconPath(skin);

  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  // The null test has to stay first, because the other two read the record. These cases ignore
  // `level` and use the base tag's level 1 icon.
  if (!record || record->SharesChainIcon || record->IsAltOnly()) return ItemRegistry::IconPath(baseTag);
  const UpgradeChains::Chain* chain = UpgradeChains::FindUpgradeChain(tag);
  // Positions count from 0 and icon levels from 1. The third member of a chain has position 2 and
  // gets the icon ending in "_3"; a weapon without a chain gets "_1". A level passed in overrides
  // the position and is not limited to the chain's length.
  const int position = chain ? static_cast<int>(std::ranges::find(*chain, tag) - chain->begin()) : 0;
  return ItemRegistry::IconPath(baseTag, level.value_or(position + 1));
}

// All stages of a pet share the icon of the first.
std::string PetIconPath(const std::string& id) {
  // Placeholder ids skip the look-up. They, and ids without a base definition, fall back to an
  // icon under their own id.
  const DefinitionRecord* first =
      DefinitionCollection::IsPlaceholderId(id) ? nullptr : DefinitionCollection::GetBaseDefinition(id);
  return ItemRegistry::IconPath(first ? first->Id : id);
}

}  // namespace

Ref<ItemPrefab> ItemRegistry::LoadWeaponComponent(const std::string& prefabName) {
  return Resources::Load<ItemPrefab>(ResourcePaths::get_ItemResourceFolder() + prefabName);
}

Ref<ItemPrefab> ItemRegistry::LoadWeaponComponentOfTag(const std::string& tag) {
  const ItemRecord* record = GetByTag(tag);
  return record ? LoadWeaponComponent(record->PrefabName) : nullptr;
}

// An empty list can mean that the weapon was not found or that its component lists no modes;
// callers cannot tell which.
std::vector<int> ItemRegistry::GetAllowedModes(const std::string& tag) {
  const Ref<ItemPrefab> weapon = LoadWeaponComponentOfTag(tag);
  return weapon ? weapon->allowedModes : std::vector<int>();
}

std::string ItemRegistry::IconPath(const std::string& baseTag, int level) {
  return fmt::format("{}{}_{}", kIconFolder, baseTag, level);
}

Ref<Texture2D> ItemRegistry::LoadPrefab(const std::string& tag, int category, std::optional<int> level,
                                        bool useVariant) {
  // This has to come before the weapon test, which has no lower bound and takes every code up to
  // kHeavy.
  if (category == ItemCategory::kUnknown) return nullptr;
  if (category <= ItemCategory::kHeavy) return Resources::Load<Texture2D>(WeaponIconPath(tag, level, useVariant));
  if (category == ItemCategory::kPet) return Resources::Load<Texture2D>(PetIconPath(tag));
  // Gadgets lose their level suffix, so all levels of one show the same icon. `level` and
  // `useVariant` have no effect outside the weapon branch.
  return Resources::Load<Texture2D>(
      IconPath(ItemCategory::IsGadget(category) ? UpgradeCatalogue::StripLevelSuffix(tag) : tag));
}

Ref<Texture2D> ItemRegistry::LoadPrefabOfTag(const std::string& tag, std::optional<int> level) {
  return LoadPrefab(tag, GetCategory(tag), level, true);
}

Ref<Texture2D> ItemRegistry::GetUpgradeResult(const std::string& tag) {
  const std::string baseTag = TieredItemTags::BaseTagOf(tag);
  const bool hasLevels = baseTag == TieredItemTags::kTurret || baseTag == TieredItemTags::kMech;
  return hasLevels ? LoadPrefabOfTag(baseTag, TieredItemTags::CurrentTier() + 1) : LoadPrefabOfTag(baseTag);
}

}  // namespace quenzo
