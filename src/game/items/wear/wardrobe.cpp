/*
 * Reads the two lists of the wear table into design rows, each list once, and builds the folder
 * paths of models and details. The slot names serve both jobs, as values in the rows and as folder
 * names.
 */
#include "game/items/wear/wardrobe.h"

#include "engine/base/ordered_map.h"
#include "engine/scene/content_template.h"

namespace quenzo {
namespace {

// The slots as the table and the resource folders name them.
const OrderedMap<std::string, int>& CategoryBySlot() {
  static const OrderedMap<std::string, int> categories = {
      {"hats", ItemCategory::kHat},    {"armour", ItemCategory::kArmour}, {"capes", ItemCategory::kCape},
      {"boots", ItemCategory::kBoots}, {"masks", ItemCategory::kMask},    {"gear", ItemCategory::kTiered}};
  return categories;
}

std::string FolderOf(int category, std::string_view parent) {
  // The map is searched by its values: kHat under "items/" gives "items/hats/", and a code with no
  // slot gives the empty text.
  for (const auto& [slot, code] : CategoryBySlot()) {
    if (code == category) return fmt::format("{}{}/", parent, slot);
  }
  return "";
}

WearDesign ReadRow(const ContentNode& row) {
  WearDesign item;
  item.tag = row.Require("tag").Text();
  item.category = At(CategoryBySlot(), row.Require("slot").Text());
  // A row without a level counts as level 1 and starts a new chain; any other level joins the
  // chain before it in the same category, so the order of the rows matters.
  item.startsChain = row.Get("level", 1) == 1;
  item.price = row.Require("price").As<int>();
  if (row.Has("armour")) item.armour = row["armour"].As<float>();
  item.armourByTier = row["armourByTier"].As<std::vector<float>>();
  // An armour value speaks for itself.
  item.hasText = row.Has("look") && !item.armour && item.armourByTier.empty();
  item.raisesBonusFactor = row.Get("bonus", false);
  return item;
}

std::vector<WearDesign> ReadTable(std::string_view key) {
  std::vector<WearDesign> items;
  for (const ContentNode& row : TableRows(ContentFiles::Load("tables/wear.yaml").Require(key))) {
    items.push_back(ReadRow(row));
  }
  return items;
}

}  // namespace

const std::vector<WearDesign>& Wardrobe::Items() {
  // The first call reads the table and later ones return the same vector, so references to its
  // rows can be kept.
  static const std::vector<WearDesign> items = ReadTable("items");
  return items;
}

const std::vector<WearDesign>& Wardrobe::RetiredItems() {
  static const std::vector<WearDesign> items = ReadTable("retired");
  return items;
}

std::string Wardrobe::ModelFolder(int category) {
  return FolderOf(category, "items/");
}

std::string Wardrobe::DetailsFolder(int category) {
  // Tiered items have their details beside their models, in "items/gear/", while those of kHat are
  // in "items/details/hats/".
  return category == ItemCategory::kTiered ? ModelFolder(category) : FolderOf(category, "items/details/");
}

}  // namespace quenzo
