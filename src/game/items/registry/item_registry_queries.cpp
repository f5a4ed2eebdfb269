// The category, names and price of a tag of any kind.
#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_alias_table.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/items/wear/wear_item_resource.h"
#include "game/localization/localizer.h"
#include "game/online/config/remote_settings.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {
namespace {

// This list and kCategoryPrefixes are read with the same index, so they must keep the same order
// and length. Index 3 joins "[C77DFF]" to the text of "rarity.epic".
constexpr std::array kCategoryTerms = {"rarity.common", "rarity.uncommon",  "rarity.rare",
                                       "rarity.epic",   "rarity.legendary", "rarity.mythical"};
constexpr std::array kCategoryPrefixes = {"[D8DEE8]", "[7EDB5A]", "[55B4FF]", "[C77DFF]", "[FFC53D]", "[FF6B6B]"};

// The first category with a chain holding the tag wins, so a tag listed under two categories gets
// the one the table yields first.
std::optional<int> WornCategoryOf(const std::string& tag) {
  for (const auto& [category, chains] : ItemCategoryTable::chainsByCategory()) {
    for (const ItemCategoryTable::Tags& chain : chains) {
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
  const PetRecord* pet = DefinitionCollection::get_Instance()->FindPetById(id);
  return pet ? pet->name : std::string();
}

std::string GadgetName(const std::string& tag) {
  const auto* chain = UpgradeCatalogue::GetChain(tag);
  if (!chain) return {};
  // Every level goes by the name of its chain's first member. That member must have a record of
  // its own, since `at` throws when the key is absent.
  return Localizer::Get(UpgradeCatalogue::get_RecordByTag().at(chain->front())->NameTerm);
}

// Unlike the pet and gadget names, an unknown egg shows its id rather than the empty text. A
// failed read ends the same way, after EggNameTerm has logged its own error.
std::string EggName(const std::string& id) {
  if (const std::optional<std::string> term = EggNameTerm(id)) return Localizer::Get(*term);
  Log::Error("There is no egg {} to name", id);
  return id;
}

// Upgrades go by the name of their chain's first member.
std::string WeaponName(const std::string& tag) {
  const Ref<ItemPrefab> weapon = ItemRegistry::LoadWeaponComponentOfTag(tag);
  // The tag's own component must load even though the name normally comes from the base. If only
  // the base is absent, the weapon's own name is used.
  if (!weapon) return {};
  const Ref<ItemPrefab> base = ItemRegistry::LoadWeaponComponentOfTag(UpgradeChains::GetChainBaseTag(tag));
  if (!base) Log::Error("The chain of {} has no first member to name it by", tag);
  return (base ? base : weapon)->GetLocalizedName();
}

std::string TermTextOr(const std::string& term, const std::string& fallback) {
  return term.empty() ? fallback : Localizer::GetWithFallback(term);
}

// `position` is a stock skin's place in the list, as text.
std::optional<std::string> PricedSkinAt(const std::string& position) {
  // Text that is not a number becomes -1, which the range test below rejects along with positions
  // past the end. With four stock skins, "3" is the last that passes and "4" gives nothing.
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

// An unknown skin costs 0 coins instead of having no price, and any currency other than
// kGemCurrency is taken as coins.
ItemPrice ItemSkinPrice(const std::string& id) {
  const ItemSkin* skin = ItemSkinCatalogue::FindById(id);
  if (!skin) return ItemPrice::Coins(0);
  return skin->currency == ItemSkin::kGemCurrency ? ItemPrice::Gems(skin->price) : ItemPrice::Coins(skin->price);
}

}  // namespace

// The kinds are tried in a fixed order and the first match wins, so moving a test can change the
// category of a tag that fits two kinds.
int ItemRegistry::GetCategory(const std::string& tag) {
  if (GetByTag(tag)) {
    const Ref<ItemPrefab> weapon = LoadWeaponComponentOfTag(tag);
    // The component's categories are one higher than the ItemCategory codes: 3 becomes 2. A weapon
    // whose component does not load is unknown at once; no other kind is tried.
    return weapon ? weapon->weaponCategory - 1 : ItemCategory::kUnknown;
  }
  const auto& gadgets = UpgradeCatalogue::get_RecordByTag();
  if (const auto gadget = gadgets.find(tag); gadget != gadgets.end()) return static_cast<int>(gadget->second->Category);
  if (const std::optional<int> category = WornCategoryOf(tag)) return *category;
  if (tag == kDefaultSkinTag || SkinsStore::skinNames.contains(tag)) return ItemCategory::kSkin;
  if (std::ranges::count(ItemSkinCatalogue::skinItemTags(), tag) > 0) return ItemCategory::kItemSkin;
  // If the eggs cannot be read, an egg's tag fails this test and goes on to the pet and tiered
  // tests.
  if (EggNameTerm(tag)) return ItemCategory::kEgg;
  if (DefinitionTable::get_Records().contains(tag)) return ItemCategory::kPet;
  return TieredItemTags::IsTiered(tag) ? ItemCategory::kTiered : ItemCategory::kUnknown;
}

std::string ItemRegistry::GetCategoryLabel(int index) {
  return At(kCategoryPrefixes, index) + Localizer::Get(At(kCategoryTerms, index));
}

// The category passed in decides for pets, gadgets and eggs, before the weapon records are
// consulted. A weapon's tag is therefore named as a weapon only if the category is none of those
// three.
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
  // A tag with a weapon record is settled here, whatever `category`, `key` and `fallback` say. If
  // its component does not load, the text is empty.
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
      // Skins are reported by `key`, not by `tag`. A position in the stock list that leads to a
      // priced skin becomes that skin's id; any other key is returned unchanged.
      return PricedSkinAt(key).value_or(key);
    case ItemCategory::kItemSkin: {
      const ItemSkin* skin = ItemSkinCatalogue::FindById(tag);
      return skin ? TermTextOr(skin->label, tag) : tag;
    }
    case ItemCategory::kEgg:
      // A missing egg becomes an empty term, for which TermTextOr returns the tag.
      return TermTextOr(EggNameTerm(tag).value_or(""), tag);
    case ItemCategory::kPet:
      return tag;
    default:
      // Gadgets report their tag. For the rest an alias of the key comes first, then `fallback` if
      // one was given, and the key itself last.
      return ItemCategory::IsGadget(category) ? tag : AliasOf(key).value_or(fallback.value_or(key));
  }
}

std::optional<ItemPrice> ItemRegistry::GetPrice(const std::string& tag, int category) {
  if (tag.empty()) return {};
  // A remote price comes before every local source, whatever the category.
  if (const auto price = RemoteSettings::Prices.find(tag); price != RemoteSettings::Prices.end()) return price->second;
  if (category == ItemCategory::kItemSkin) return ItemSkinPrice(tag);
  // This looks the text up as an alt key, not as a weapon's tag. Text that matches no alt key goes
  // on to the id table.
  if (const ItemRecord* record = GetByAltKey(tag)) return record->GetPrice();
  return ItemIdTable::GetPriceOfTag(tag);
}

}  // namespace quenzo
