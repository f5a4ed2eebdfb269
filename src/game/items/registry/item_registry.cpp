// The records, their indexes, and who owns what.
#include "game/items/registry/item_registry.h"

#include <algorithm>

#include "engine/base/log.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/arsenal.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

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

std::string TextOf(const ItemRecord* record, std::string ItemRecord::* text) {
  return record ? record->*text : std::string();
}

void Fill(OrderedMap<std::string, std::string>& map, std::string ItemRecord::* key, std::string ItemRecord::* value) {
  map.clear();
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    if (!(record.*key).empty() && !(record.*value).empty()) map[record.*key] = record.*value;
  }
}

}  // namespace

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
      change(records.at(id));
    }
  };
  amend("noStorageKey", [](ItemRecord& record) { record.StorageKey.clear(); });
  amend("ownStorageKey", [](ItemRecord& record) { record.StorageKey = "owned." + record.Tag; });
  amend("noAltKey", [](ItemRecord& record) { record.AltKey.clear(); });
  amend("ownAltKey", [](ItemRecord& record) { record.AltKey = "shop." + record.Tag; });
  amend("altKeyIsStorageKey", [](ItemRecord& record) { record.AltKey = record.StorageKey; });
  amend("outsideCatalogue", [](ItemRecord& record) { record.InCatalogue = false; });
  amend("withheld", [](ItemRecord& record) { record.Withheld = true; });
  amend("sharesChainIcon", [](ItemRecord& record) { record.SharesChainIcon = true; });
  return records.Values();
}

const std::vector<ItemRecord>& ItemRegistry::get_Records() {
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
  return record && !record->InCatalogue && record->Id != ItemTagTable::kDefaultMelee;
}

bool ItemRegistry::IsAltOnlyTag(const std::string& tag) {
  const ItemRecord* record = GetByTag(tag);
  return record && record->IsAltOnly();
}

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
  const std::string& key = storageKey.empty() ? tag : storageKey;
  return Storage::HasKey(key) && Storage::GetInt(key, true) == 1;
}

bool ItemRegistry::AreLowerLevelsOwned(const std::string& tag) {
  const UpgradeChains::Chain* chain = UpgradeChains::FindUpgradeChain(tag);
  return !chain || std::all_of(chain->begin(), std::ranges::find(*chain, tag), &IsOwned);
}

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
