// The main document: discounts, and the items that the menus promote.
#include "engine/base/guard.h"
#include "game/core/json/json.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/wear_tags.h"
#include "game/online/config/remote_config.h"
#include "game/online/web/document_fetch.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {
namespace {

constexpr char kFeaturedTable[] = "tables/featured_items.yaml";
// In place of an item id: the discount of whatever the document does not name.
constexpr char kAllItemsId[] = "all";
// Stands for the first armour chain, which DiscountableWear leaves out and which therefore needs a
// default of its own.
constexpr char kArmourId[] = "all_armour";

using Discount = std::pair<std::string, int>;

const ItemCategoryTable::Tags& FirstChainOf(int category) {
  return At(At(ItemCategoryTable::chainsByCategory(), category), 0);
}

// Keeps the document's order and any repeated ids; duplicates are noticed only when ApplyDiscounts
// stores the result.
std::vector<Discount> ReadDiscounts(const JsonList& entries) {
  std::vector<Discount> discounts;
  for (const JsonValue& entry : entries) {
    if (!entry.IsList() || entry.AsList().size() < 2) continue;
    const JsonValue& id = entry.AsList()[0];
    const JsonValue& percent = entry.AsList()[1];
    if (!percent.IsInt()) throw InvalidCast("the discount of " + id.ToText() + " is no whole number");
    discounts.emplace_back(id.IsString() ? id.AsString() : "", percent.ToInt());
  }
  return discounts;
}

// The presence check runs against the growing list, so an id that the function yields twice is
// still added once. Without a default entry the list is left as it was.
void SpreadDefault(std::vector<Discount>& discounts, const std::string& defaultId,
                   const std::function<std::vector<std::string>()>& coveredIds) {
  const auto found = std::ranges::find(discounts, defaultId, &Discount::first);
  if (found == discounts.end()) return;
  const int percent = found->second;
  for (const std::string& id : coveredIds()) {
    if (std::ranges::count(discounts, id, &Discount::first) == 0) discounts.emplace_back(id, percent);
  }
  // Removes every entry under the default's id, so the placeholder itself never reaches itemValues
  // as if it were an item.
  std::erase_if(discounts, [&](const Discount& discount) { return discount.first == defaultId; });
}

// Not the armour, the helmets or the painted cape.
std::vector<std::string> DiscountableWear() {
  const ItemCategoryTable::Tags& helmets = FirstChainOf(ItemCategory::kHat);
  std::vector<std::string> tags;
  // Walks all chains of all categories but the armour, so a category added to the table becomes
  // discountable without a change here.
  for (const auto& [category, chains] : ItemCategoryTable::chainsByCategory()) {
    if (category == ItemCategory::kArmour) continue;
    for (const ItemCategoryTable::Tags& chain : chains) {
      if (chain != helmets) tags.insert(tags.end(), chain.begin(), chain.end());
    }
  }
  std::erase(tags, WearTags::CustomCapeTag);
  return tags;
}

// The texts of a list of the document; what is no text is passed over.
void ReadIds(const JsonValue& document, std::string_view field, std::vector<std::string>& ids) {
  const JsonValue& list = document[field];
  if (!list.IsList()) return;
  for (const JsonValue& id : list.AsList()) {
    if (id.IsString()) ids.push_back(id.AsString());
  }
}

}  // namespace

const std::vector<std::string>& RemoteConfig::get_FeaturedItemIds() const {
  // Initialised once by the language's rule for local statics; if loading throws, the next call
  // tries again.
  static const auto featuredItemIds = ContentFiles::Load(kFeaturedTable).As<std::vector<std::string>>();
  return featuredItemIds;
}

// Collects wear, priced skins, fixed weapons, catalogue skins and upgrades in that order. An id
// found in several sources keeps its first place.
std::vector<std::string> RemoteConfig::GetAllItemIds() {
  std::vector<std::string> ids;
  const auto add = [&ids](const std::string& id) {
    if (std::ranges::count(ids, id) == 0) ids.push_back(id);
  };
  std::ranges::for_each(DiscountableWear(), add);
  std::ranges::for_each(SkinsStore::pricedSkinIds, add);
  for (const auto& [tag, altKey] : FixedWeapons::altKeyByTag()) {
    if (FixedWeapons::storageKeyByAltKey().contains(altKey)) add(tag);
  }
  for (const ItemSkin* skin : ItemSkinCatalogue::get_All())
    add(skin->skinId);
  std::ranges::for_each(UpgradeCatalogue::get_RecordByTag().Keys(), add);
  return ids;
}

Routine RemoteConfig::DownloadMainConfig() {
  // Stamped before the wait, so the interval counts from the start of the request and not from its
  // answer.
  mainRequestTime = Time::realtimeSinceStartup();
  DocumentFetch fetch(mainConfigUrl);
  co_await fetch.FromCacheOrServer();
  if (fetch.outcome == DocumentFetch::Outcome::HeldBack) co_return;
  if (!fetch.document.IsObject()) fetch.LogFailure();
  if (fetch.outcome == DocumentFetch::Outcome::RequestFailed) {
    // After a failed request no discount or promoted item stays in force on the strength of an
    // older document.
    ForgetMainConfig();
  } else {
    ApplyMainConfig(fetch.text);
  }
}

// The text goes too, or the same document would count as applied when the server is back.
void RemoteConfig::ForgetMainConfig() {
  itemValues.clear();
  remoteItemIds.clear();
  featuredOffers.clear();
  moreFeaturedOffers.clear();
  lastMainConfigText.reset();
}

void RemoteConfig::ApplyMainConfig(const std::string& text) {
  if (text == lastMainConfigText) return;
  // Clears before reading, because ReadIds only appends and ApplyDiscounts rejects an id that is
  // already stored. A text that is no object thus leaves everything empty and raises no event.
  ForgetMainConfig();
  lastMainConfigText = text;
  const JsonValue document = Json::ParseOrNull(text);
  if (!document.IsObject()) return;

  if (const JsonValue& entries = document["discounts"]; entries.IsList()) {
    Guard(this, "applying the discounts", [&] { ApplyDiscounts(entries.AsList()); });
  }
  ReadIds(document, "promoted", remoteItemIds);
  ReadIds(document, "featuredOffers", featuredOffers);
  ReadIds(document, "moreFeaturedOffers", moreFeaturedOffers);
  // Raised last, so listeners see the discounts and the three lists of the same document together.
  ConfigApplied.Raise();
}

// With entries of 30 for x, 10 for everything and 50 for the armour, x keeps 30, the other covered
// ids get 10, and the first armour chain gets 50 wherever no earlier entry names a piece.
void RemoteConfig::ApplyDiscounts(const JsonList& entries) {
  std::vector<Discount> discounts = ReadDiscounts(entries);
  SpreadDefault(discounts, kAllItemsId, &GetAllItemIds);
  SpreadDefault(discounts, kArmourId, [] { return FirstChainOf(ItemCategory::kArmour); });
  for (const auto& [id, percent] : discounts) {
    if (!itemValues.emplace(id, {percent}).second) throw FormatError(id + " is discounted twice");
  }
}

}  // namespace quenzo
