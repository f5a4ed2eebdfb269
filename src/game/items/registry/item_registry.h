#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/resources.h"
#include "game/items/registry/item_record.h"

namespace quenzo {

class GameObject;
class ItemPrefab;
class Texture2D;
class WearItemResource;

// The fixed records of the weapons, and for a tag of any kind its category, name, icon and price. Records last as long
// as the program; a look-up that finds nothing answers null or the empty text.
class ItemRegistry {
 public:
  using Index = OrderedMap<std::string, const ItemRecord*>;

  // An item's icon is this, its base tag, '_' and a level from 1: "items/icons/copper_carbine_1". Only weapons have
  // levels above 1.
  static constexpr char kIconFolder[] = "items/icons/";
  // The tag that stands for the skin painter and its blank skin.
  static constexpr char kDefaultSkinTag[] = "custom_skin";

  static const std::vector<ItemRecord>& get_Records();
  static const Index& get_ByTag();
  static const Index& get_ByStorageKey();

  static const ItemRecord* GetById(int id);
  static const ItemRecord* GetByTag(const std::string& tag);
  static const ItemRecord* GetByPrefabName(const std::string& prefabName);
  static const ItemRecord* GetByAltKey(const std::string& altKey);

  static std::string GetAltKeyOfTag(const std::string& tag);
  static std::string GetStorageKeyOfTag(const std::string& tag);
  static std::string GetTagByAltKey(const std::string& altKey);
  static std::string GetStorageKeyByAltKey(const std::string& altKey);
  static bool IsInCatalogue(const std::string& tag);
  static bool IsFoundOnly(const std::string& tag);  // Outside the catalogue, and not the knife.
  static bool IsAltOnlyTag(const std::string& tag);

  // The catalogue, in table order.
  static std::vector<const ItemRecord*> SelectRecords(bool includeWithheld);
  static std::vector<std::string> GetSelectedTags(bool includeWithheld);
  static std::vector<std::string> GetSelectedStorageKeys(bool includeWithheld);
  static void FillAltKeyByTag(OrderedMap<std::string, std::string>& altKeyByTag);
  static void FillStorageKeyByAltKey(OrderedMap<std::string, std::string>& storageKeyByAltKey);

  // Ownership.
  static bool IsOwned(const std::string& tag);
  static bool AreLowerLevelsOwned(const std::string& tag);
  static void MarkOwned(const std::string& tag);
  static void RevokeOwnership(const std::string& tag);

  // An ItemCategory code.
  static int GetCategory(const std::string& tag);
  // The coloured name of a pet rarity, 0 to 5.
  static std::string GetCategoryLabel(int index);
  static std::string GetDisplayName(const std::string& tag, int category);
  static std::string GetDisplayNameOfTag(const std::string& tag);
  // What analytics calls the item.
  static std::string GetItemText(const std::string& tag, const std::string& key, int category,
                                 const std::optional<std::string>& fallback = {});
  static std::optional<ItemPrice> GetPrice(const std::string& tag, int category);

  // Weapons.
  static Ref<ItemPrefab> LoadWeaponComponent(const std::string& prefabName);
  static Ref<ItemPrefab> LoadWeaponComponentOfTag(const std::string& tag);
  static std::vector<int> GetAllowedModes(const std::string& tag);

  // Icons. With `useVariant`, a weapon shows the skin chosen for it.
  static Ref<Texture2D> LoadPrefab(const std::string& tag, int category, std::optional<int> level = {},
                                   bool useVariant = true);
  static Ref<Texture2D> LoadPrefabOfTag(const std::string& tag, std::optional<int> level = {});
  static Ref<Texture2D> GetUpgradeResult(const std::string& tag);
  static std::string IconPath(const std::string& baseTag, int level = 1);

  // Worn items and consumables: the description, and the model.
  static Ref<WearItemResource> LoadCategoryResource(const std::string& tag, int category);
  static Ref<GameObject> LoadCategoryModel(const std::string& tag, int category);
  static std::optional<ResourceRequest<GameObject>> LoadCategoryModelAsync(const std::string& tag, int category);

  // Reads the tables anew.
  static std::vector<ItemRecord> BuildRecords();
};

}  // namespace quenzo
