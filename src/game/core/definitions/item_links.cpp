/*
 * Reads the item links from one content table. The map and the two lists are kept in function
 * statics after their first use, while the two tags go back to the table at each call.
 */
#include "game/core/definitions/item_links.h"

#include "engine/base/content_node.h"

namespace quenzo {
namespace {

using Names = std::vector<std::string>;

ContentNode ItemLinksTable() {
  return ContentFiles::Load("tables/item_links.yaml");
}

}  // namespace

const OrderedMap<std::string, std::string>& ItemLinks::SlotSubstitutions() {
  // Filled once, on the first call; later calls return a reference to the same object, which lasts
  // until the program ends.
  static const auto table = [] {
    OrderedMap<std::string, std::string> read;
    for (const auto& [name, value] : ItemLinksTable()["bootMaterials"].Entries()) {
      read[name] = value.As<std::string>();
    }
    return read;
  }();
  return table;
}

const Names& ItemLinks::MigratedItemKeys() {
  static const auto keys = ItemLinksTable()["migratedKeys"].As<Names>();
  return keys;
}

const Names& ItemLinks::LegacyItemKeys() {
  static const auto keys = ItemLinksTable()["legacyKeys"].As<Names>();
  return keys;
}

std::string ItemLinks::NameChangeItemTag() {
  // Falls back to an empty text, so callers must allow for one.
  return ItemLinksTable().Get("nameChangeItem", "");
}

std::string ItemLinks::NoviceArmourTag() {
  return ItemLinksTable().Get("noviceArmour", "");
}

}  // namespace quenzo
