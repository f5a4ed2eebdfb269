// The records, their indexes, and who owns what.
#include "game/items/registry/item_registry.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/resource_paths.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_alias_table.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/items/wear/wardrobe.h"
#include "game/items/wear/wear_item_resource.h"
#include "game/localization/localizer.h"
#include "game/online/config/remote_settings.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The index points into the static vector of records, so that vector must not change once an index
// exists. Records without the text are skipped, which means an empty key finds nothing. Should two
// records share a key, the later one would win.
ItemRegistry::Index IndexBy(std::string ItemRecord::* key) {
  ItemRegistry::Index index;
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    if (!(record.*key).empty()) index[record.*key] = &record;
  }
  return index;
}

const ItemRecord* Find(const ItemRegistry::Index& index, const std::string& key) {
  const auto found = index.find(key);
  return found == index.end() ? nullptr : found->second;
}

// An unknown record and an absent text both come out empty, so callers of the lookups built on
// this cannot tell them apart.
std::string TextOf(const ItemRecord* record, std::string ItemRecord::* text) {
  return record ? record->*text : std::string();
}

// Replaces the map's contents. A record that lacks either text gets no entry, so a reader finds no
// key instead of an empty value.
void Fill(OrderedMap<std::string, std::string>& map, std::string ItemRecord::* key, std::string ItemRecord::* value) {
  map.clear();
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    if (!(record.*key).empty() && !(record.*value).empty()) map[record.*key] = record.*value;
  }
}

}  // namespace

// Gives each weapon in the "order" list the usual record, where the tag also serves as storage key
// and alt key, and then applies the exceptions from further lists of ids. The order of the first
// list becomes the order of the records.
std::vector<ItemRecord> ItemRegistry::BuildRecords() {
  OrderedMap<int, ItemRecord> records;
  for (const int id : Arsenal::IdList("order")) {
    const WeaponDesign& weapon = Arsenal::WithId(id);
    records[id] = {.Id = id,
                   .Tag = weapon.tag,
                   .StorageKey = weapon.tag,
                   .PrefabName = weapon.prefabName,
                   .AltKey = weapon.tag,
                   .InCatalogue = true};
  }

  const auto amend = [&records](std::string_view idList, void (*change)(ItemRecord&)) {
    for (const int id : Arsenal::IdList(idList)) {
      // An id in a list of exceptions must also be in "order", as no record is created here.
      change(records.at(id));
    }
  };
  amend("noStorageKey", [](ItemRecord& record) { record.StorageKey.clear(); });
  // A weapon with the tag "bow" would get the storage key "owned.bow". These strings name saved
  // flags, so changing the prefix would lose track of what players own.
  amend("ownStorageKey", [](ItemRecord& record) { record.StorageKey = "owned." + record.Tag; });
  amend("noAltKey", [](ItemRecord& record) { record.AltKey.clear(); });
  amend("ownAltKey", [](ItemRecord& record) { record.AltKey = "shop." + record.Tag; });
  // Must come after the changes to StorageKey, because it copies the result. A "bow" that is also
  // in "ownStorageKey" ends up with "owned.bow" for both keys.
  amend("altKeyIsStorageKey", [](ItemRecord& record) { record.AltKey = record.StorageKey; });
  amend("outsideCatalogue", [](ItemRecord& record) { record.InCatalogue = false; });
  amend("withheld", [](ItemRecord& record) { record.Withheld = true; });
  amend("sharesChainIcon", [](ItemRecord& record) { record.SharesChainIcon = true; });
  return records.Values();
}

const std::vector<ItemRecord>& ItemRegistry::get_Records() {
  // Built once and never altered after that. The indexes and the pointers that the lookups return
  // depend on it.
  static const std::vector<ItemRecord> records = BuildRecords();
  return records;
}

const ItemRegistry::Index& ItemRegistry::get_ByTag() {
  static const Index byTag = IndexBy(&ItemRecord::Tag);
  return byTag;
}

const ItemRegistry::Index& ItemRegistry::get_ByStorageKey() {
  static const Index byStorageKey = IndexBy(&ItemRecord::StorageKey);
  return byStorageKey;
}

const ItemRecord* ItemRegistry::GetById(int id) {
  // Searches the list from the start, as ids have no index. The pointer returned is into the
  // static records and is not the caller's to free.
  const auto found = std::ranges::find(get_Records(), id, &ItemRecord::Id);
  return found == get_Records().end() ? nullptr : &*found;
}

const ItemRecord* ItemRegistry::GetByTag(const std::string& tag) {
  return Find(get_ByTag(), tag);
}

const ItemRecord* ItemRegistry::GetByPrefabName(const std::string& prefabName) {
  static const Index byPrefabName = IndexBy(&ItemRecord::PrefabName);
  return Find(byPrefabName, prefabName);
}

const ItemRecord* ItemRegistry::GetByAltKey(const std::string& altKey) {
  static const Index byAltKey = IndexBy(&ItemRecord::AltKey);
  return Find(byAltKey, altKey);
}

std::string ItemRegistry::GetAltKeyOfTag(const std::string& tag) {
  return TextOf(GetByTag(tag), &ItemRecord::AltKey);
}

std::string ItemRegistry::GetStorageKeyOfTag(const std::string& tag) {
  return TextOf(GetByTag(tag), &ItemRecord::StorageKey);
}

std::string ItemRegistry::GetTagByAltKey(const std::string& altKey) {
  return TextOf(GetByAltKey(altKey), &ItemRecord::Tag);
}

std::string ItemRegistry::GetStorageKeyByAltKey(const std::string& altKey) {
  return TextOf(GetByAltKey(altKey), &ItemRecord::StorageKey);
}

bool ItemRegistry::IsInCatalogue(const std::string& tag) {
  const ItemRecord* record = GetByTag(tag);
  return record && record->InCatalogue;
}

bool ItemRegistry::IsFoundOnly(const std::string& tag) {
  const ItemRecord* record = GetByTag(tag);
  // The default melee weapon is outside this group even when it is not in the catalogue. An
  // unknown tag gives false.
  return record && !record->InCatalogue && record->Id != ItemTagTable::kDefaultMelee;
}

bool ItemRegistry::IsAltOnlyTag(const std::string& tag) {
  const ItemRecord* record = GetByTag(tag);
  return record && record->IsAltOnly();
}

// Withheld weapons are added only on request, while those outside the catalogue are left out
// either way. The result follows the order of the records and points into them.
std::vector<const ItemRecord*> ItemRegistry::SelectRecords(bool includeWithheld) {
  std::vector<const ItemRecord*> selected;
  for (const ItemRecord& record : get_Records()) {
    if (record.InCatalogue && (includeWithheld || !record.Withheld)) selected.push_back(&record);
  }
  return selected;
}

std::vector<std::string> ItemRegistry::GetSelectedTags(bool includeWithheld) {
  std::vector<std::string> tags;
  for (const ItemRecord* record : SelectRecords(includeWithheld)) {
    tags.push_back(record->Tag);
  }
  return tags;
}

std::vector<std::string> ItemRegistry::GetSelectedStorageKeys(bool includeWithheld) {
  std::vector<std::string> keys;
  for (const ItemRecord* record : SelectRecords(includeWithheld)) {
    // Weapons without an owned flag are dropped, so this list can be shorter than that of
    // GetSelectedTags and the two must not be matched by index.
    if (!record->StorageKey.empty()) keys.push_back(record->StorageKey);
  }
  return keys;
}

void ItemRegistry::FillAltKeyByTag(OrderedMap<std::string, std::string>& altKeyByTag) {
  Fill(altKeyByTag, &ItemRecord::Tag, &ItemRecord::AltKey);
}

void ItemRegistry::FillStorageKeyByAltKey(OrderedMap<std::string, std::string>& storageKeyByAltKey) {
  Fill(storageKeyByAltKey, &ItemRecord::AltKey, &ItemRecord::StorageKey);
}

bool ItemRegistry::IsOwned(const std::string& tag) {
  const std::string storageKey = GetStorageKeyOfTag(tag);
  // Items that are not weapons, and weapons without a storage key, are looked up under the tag
  // itself.
  const std::string& key = storageKey.empty() ? tag : storageKey;
  // A key that exists is not enough: RevokeOwnership leaves the key in place with the value 0.
  return Storage::HasKey(key) && Storage::GetInt(key, true) == 1;
}

bool ItemRegistry::AreLowerLevelsOwned(const std::string& tag) {
  const UpgradeChains::Chain* chain = UpgradeChains::FindUpgradeChain(tag);
  // Checks the members that come before the tag. In a chain of a, b and c, asking for c tests a
  // and b, while asking for a tests nothing and gives true. A tag without a chain also gives true.
  return !chain || std::all_of(chain->begin(), std::ranges::find(*chain, tag), &IsOwned);
}

// Does not fall back on the tag as IsOwned does, so a tag without a storage key is logged and
// nothing is stored.
void ItemRegistry::MarkOwned(const std::string& tag) {
  const std::string storageKey = GetStorageKeyOfTag(tag);
  if (storageKey.empty()) {
    Log::Error("The item \"{}\" has no owned flag", tag);
    return;
  }
  Storage::SetInt(storageKey, 1, true);
}

void ItemRegistry::RevokeOwnership(const std::string& tag) {
  const ItemRecord* record = GetByTag(tag);
  if (!record) {
    Log::Warning("Cannot revoke an unknown item: {}", tag);
  } else if (record->StorageKey.empty()) {
    Log::Warning("Cannot revoke an item that has no owned flag: {}", tag);
  } else {
    Storage::SetInt(record->StorageKey, 0);
  }
}

}  // namespace quenzo

namespace quenzo {
namespace {

std::string ChosenSkinOf(const std::string& baseTag) {
  try {
    return ItemSkinCatalogue::GetSelectedSkinIdForTag(baseTag);
  } catch (const Error& error) {
    // A failure counts as no chosen skin, so the weapon still gets its ordinary icon.
    Log::Error("Cannot read the skin chosen for {}: {}", baseTag, error.what());
    return {};
  }
}

std::string WeaponIconPath(const std::string& tag, std::optional<int> level, bool useVariant) {
  const std::string baseTag = UpgradeChains::GetChainBaseTag(tag);
  // The skin is looked up for the first member of the chain, so a chosen skin shows on the
  // upgrades too. It takes precedence over the level.
  if (const std::string skin = useVariant ? ChosenSkinOf(baseTag) : ""; !skin.empty())
    return ItemRegistry::IconPath(skin);

  const ItemRecord* record = ItemRegistry::GetByTag(tag);
  // Unregistered tags, weapons that share their chain's icon and those that can only be rented use
  // the first member's icon, with no level of their own.
  if (!record || record->SharesChainIcon || record->IsAltOnly()) return ItemRegistry::IconPath(baseTag);
  const UpgradeChains::Chain* chain = UpgradeChains::FindUpgradeChain(tag);
  const int position = chain ? static_cast<int>(std::ranges::find(*chain, tag) - chain->begin()) : 0;
  // Levels count from 1 and positions from 0: the third member of a chain is at position 2 and
  // gets the icon of level 3. A level passed by the caller overrides this.
  return ItemRegistry::IconPath(baseTag, level.value_or(position + 1));
}

// All stages of a pet share the icon of the first.
std::string PetIconPath(const std::string& id) {
  const DefinitionRecord* first =
      DefinitionCollection::IsPlaceholderId(id) ? nullptr : DefinitionCollection::GetBaseDefinition(id);
  // Placeholders, and ids without a base definition, use their own id for the path.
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

std::vector<int> ItemRegistry::GetAllowedModes(const std::string& tag) {
  const Ref<ItemPrefab> weapon = LoadWeaponComponentOfTag(tag);
  // An empty list may also mean that the tag is no weapon or that its prefab did not load.
  return weapon ? weapon->allowedModes : std::vector<int>();
}

std::string ItemRegistry::IconPath(const std::string& baseTag, int level) {
  // A tag of "bow" at level 2 gives "bow_2" after the folder, which is how the icon files have to
  // be named.
  return fmt::format("{}{}_{}", kIconFolder, baseTag, level);
}

Ref<Texture2D> ItemRegistry::LoadPrefab(const std::string& tag, int category, std::optional<int> level,
                                        bool useVariant) {
  // Has to come before the next test, which takes any category up to kHeavy for a weapon.
  if (category == ItemCategory::kUnknown) return nullptr;
  if (category <= ItemCategory::kHeavy) return Resources::Load<Texture2D>(WeaponIconPath(tag, level, useVariant));
  if (category == ItemCategory::kPet) return Resources::Load<Texture2D>(PetIconPath(tag));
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

namespace quenzo {
namespace {

// The two lists are read with the same index and must stay in step: index 2 pairs "rarity.rare"
// with "[55B4FF]".
constexpr std::array kCategoryTerms = {"rarity.common", "rarity.uncommon",  "rarity.rare",
                                       "rarity.epic",   "rarity.legendary", "rarity.mythical"};
constexpr std::array kCategoryPrefixes = {"[D8DEE8]", "[7EDB5A]", "[55B4FF]", "[C77DFF]", "[FFC53D]", "[FF6B6B]"};

std::optional<int> WornCategoryOf(const std::string& tag) {
  for (const auto& [category, chains] : ItemCategoryTable::chainsByCategory()) {
    for (const ItemCategoryTable::Tags& chain : chains) {
      // Compares with each member of a chain, so upgraded wear is found as well as the first
      // level.
      if (std::ranges::count(chain, tag) > 0) return category;
    }
  }
  return {};
}

// Nothing if there is no such egg, or the eggs cannot be read.
std::optional<std::string> EggNameTerm(const std::string& id) {
  try {
    if (const auto egg = EggsManager::get_Instance()->FindDefinition(id)) return egg->localizationKey;
  } catch (const Error& error) {
    Log::Error("Cannot look for the egg {}: {}", id, error.what());
  }
  return {};
}

std::string PetName(const std::string& id) {
  // The name is the one saved with the player's own pet, so a pet that is not in the collection
  // has an empty name.
  const PetRecord* pet = DefinitionCollection::get_Instance()->FindPetById(id);
  return pet ? pet->name : std::string();
}

std::string GadgetName(const std::string& tag) {
  const auto* chain = UpgradeCatalogue::GetChain(tag);
  if (!chain) return {};
  // Reads the name from the first member of the chain, so the levels of a gadget share one name.
  return Localizer::Get(UpgradeCatalogue::get_RecordByTag().at(chain->front())->NameTerm);
}

std::string EggName(const std::string& id) {
  if (const std::optional<std::string> term = EggNameTerm(id)) return Localizer::Get(*term);
  // Falls back on the id, so the caller still has something to show for an unknown egg.
  Log::Error("There is no egg {} to name", id);
  return id;
}

// Upgrades go by the name of their chain's first member.
std::string WeaponName(const std::string& tag) {
  const Ref<ItemPrefab> weapon = ItemRegistry::LoadWeaponComponentOfTag(tag);
  if (!weapon) return {};
  const Ref<ItemPrefab> base = ItemRegistry::LoadWeaponComponentOfTag(UpgradeChains::GetChainBaseTag(tag));
  if (!base) Log::Error("The chain of {} has no first member to name it by", tag);
  // Uses the weapon's own name if the first member's prefab cannot be loaded.
  return (base ? base : weapon)->GetLocalizedName();
}

std::string TermTextOr(const std::string& term, const std::string& fallback) {
  return term.empty() ? fallback : Localizer::GetWithFallback(term);
}

// `position` is a stock skin's place in the list, as text.
std::optional<std::string> PricedSkinAt(const std::string& position) {
  // Text that is not a number becomes -1 and fails the range test below. "3" stands for the fourth
  // stock skin and gives its id, but only if that skin is also among the priced ones.
  const int index = TryParse<int>(position).value_or(-1);
  if (index < 0 || index >= std::ssize(SkinsStore::stockSkinIds)) return {};
  const std::string& id = SkinsStore::stockSkinIds[index];
  if (std::ranges::count(SkinsStore::pricedSkinIds, id) == 0) return {};
  return id;
}

std::optional<std::string> AliasOf(const std::string& key) {
  const auto alias = ItemAliasTable::aliases().find(key);
  if (alias == ItemAliasTable::aliases().end()) return {};
  return alias->second;
}

ItemPrice ItemSkinPrice(const std::string& id) {
  const ItemSkin* skin = ItemSkinCatalogue::FindById(id);
  if (!skin) return ItemPrice::Coins(0);
  return skin->currency == ItemSkin::kGemCurrency ? ItemPrice::Gems(skin->price) : ItemPrice::Coins(skin->price);
}

}  // namespace

// Tries one kind of item after another, and the first that knows the tag decides. A registered
// weapon is settled at once, even when its prefab is missing and the answer is kUnknown. The
// tiered consumables are tested last.
int ItemRegistry::GetCategory(const std::string& tag) {
  if (GetByTag(tag)) {
    const Ref<ItemPrefab> weapon = LoadWeaponComponentOfTag(tag);
    // The prefab counts its categories from one higher than ItemCategory does, so a weaponCategory
    // of 3 becomes 2.
    return weapon ? weapon->weaponCategory - 1 : ItemCategory::kUnknown;
  }
  const auto& gadgets = UpgradeCatalogue::get_RecordByTag();
  if (const auto gadget = gadgets.find(tag); gadget != gadgets.end()) return static_cast<int>(gadget->second->Category);
  if (const std::optional<int> category = WornCategoryOf(tag)) return *category;
  if (tag == kDefaultSkinTag || SkinsStore::skinNames.contains(tag)) return ItemCategory::kSkin;
  if (std::ranges::count(ItemSkinCatalogue::skinItemTags(), tag) > 0) return ItemCategory::kItemSkin;
  if (EggNameTerm(tag)) return ItemCategory::kEgg;
  if (DefinitionTable::get_Records().contains(tag)) return ItemCategory::kPet;
  return TieredItemTags::IsTiered(tag) ? ItemCategory::kTiered : ItemCategory::kUnknown;
}

std::string ItemRegistry::GetCategoryLabel(int index) {
  // An index outside the six entries is an error from At, not an empty label.
  return At(kCategoryPrefixes, index) + Localizer::Get(At(kCategoryTerms, index));
}

// The category passed in decides for pets, gadgets and eggs, before the registry is asked whether
// the tag is a weapon. What remains is treated as worn and named by its resource, or left empty if
// there is none.
std::string ItemRegistry::GetDisplayName(const std::string& tag, int category) {
  if (tag.empty()) return {};
  if (category == ItemCategory::kPet) return PetName(tag);
  if (ItemCategory::IsGadget(category)) return GadgetName(tag);
  if (category == ItemCategory::kEgg) return EggName(tag);
  if (GetByTag(tag)) return WeaponName(tag);
  const Ref<WearItemResource> wear = LoadCategoryResource(tag, category);
  return wear ? Localizer::Get(wear->nameTerm) : std::string();
}

std::string ItemRegistry::GetDisplayNameOfTag(const std::string& tag) {
  return GetDisplayName(tag, GetCategory(tag));
}

std::string ItemRegistry::GetItemText(const std::string& tag, const std::string& key, int category,
                                      const std::optional<std::string>& fallback) {
  // A registered weapon is recognised by its tag whatever category the caller passes.
  if (GetByTag(tag)) {
    const Ref<ItemPrefab> weapon = LoadWeaponComponentOfTag(tag);
    return weapon ? weapon->GetLocalizedNameAlt() : std::string();
  }
  switch (category) {
    case ItemCategory::kHat:
    case ItemCategory::kArmour: {
      const Ref<WearItemResource> wear = LoadCategoryResource(tag, category);
      return wear ? Localizer::GetWithFallback(wear->nameTerm) : std::string();
    }
    case ItemCategory::kSkin:
      // For skins the key is read as a place in the stock list: "4" gives the fifth skin's id if
      // that skin is priced, and otherwise stays "4".
      return PricedSkinAt(key).value_or(key);
    case ItemCategory::kItemSkin: {
      const ItemSkin* skin = ItemSkinCatalogue::FindById(tag);
      return skin ? TermTextOr(skin->label, tag) : tag;
    }
    case ItemCategory::kEgg:
      return TermTextOr(EggNameTerm(tag).value_or(""), tag);
    case ItemCategory::kPet:
      return tag;
    default:
      // Gadgets go by their tag. For other categories the key's alias comes first, then the
      // caller's fallback, and last the key itself.
      return ItemCategory::IsGadget(category) ? tag : AliasOf(key).value_or(fallback.value_or(key));
  }
}

std::optional<ItemPrice> ItemRegistry::GetPrice(const std::string& tag, int category) {
  if (tag.empty()) return {};
  // A price from the server comes first and overrides the sources below, whatever the category.
  if (const auto price = RemoteSettings::Prices.find(tag); price != RemoteSettings::Prices.end()) return price->second;
  if (category == ItemCategory::kItemSkin) return ItemSkinPrice(tag);
  // Weapons are found by alt key here, not by tag. One sold as "shop.bow" is priced under that
  // name, while "bow" would go on to the item table.
  if (const ItemRecord* record = GetByAltKey(tag)) return record->GetPrice();
  return ItemIdTable::GetPriceOfTag(tag);
}

}  // namespace quenzo

namespace quenzo {

Ref<WearItemResource> ItemRegistry::LoadCategoryResource(const std::string& tag, int category) {
  const std::string folder = Wardrobe::DetailsFolder(category);
  // An empty folder means that the category has no such resources, so nothing is loaded under a
  // bare tag.
  if (folder.empty()) return nullptr;
  return Resources::Load<WearItemResource>(folder + tag);
}

Ref<GameObject> ItemRegistry::LoadCategoryModel(const std::string& tag, int category) {
  const std::string folder = Wardrobe::ModelFolder(category);
  if (folder.empty()) return nullptr;
  return Resources::Load<GameObject>(folder + tag);
}

std::optional<ResourceRequest<GameObject>> ItemRegistry::LoadCategoryModelAsync(const std::string& tag, int category) {
  const std::string folder = Wardrobe::ModelFolder(category);
  // Gives no request at all, rather than one that yields null, so the caller must check the result
  // before waiting on it.
  if (folder.empty()) return std::nullopt;
  return Resources::LoadAsync<GameObject>(folder + tag);
}

}  // namespace quenzo
