/*
 * Serves the map table's three sections, each converted on its first request and then kept for the
 * rest of the run, so a later change to the table does not show.
 */
#include "game/core/definitions/map_groups.h"

#include "engine/base/content_node.h"

namespace quenzo {
namespace {

using Names = std::vector<std::string>;

ContentNode MapGroupsTable() {
  return ContentFiles::Load("tables/map_groups.yaml");
}

OrderedMap<std::string, int> ReadTable(const ContentNode& node) {
  OrderedMap<std::string, int> table;
  for (const auto& [name, value] : node.Entries()) {
    // Assigns by key: if a name came up twice, the later number would replace the earlier.
    table[name] = value.As<int>();
  }
  return table;
}

}  // namespace

const Names& MapGroups::SoloMapSequence() {
  static const auto scenes = MapGroupsTable().Require("arenas").As<Names>();
  return scenes;
}

const OrderedMap<std::string, int>& MapGroups::MapItemSets() {
  static const auto table = ReadTable(MapGroupsTable()["itemSets"]);
  return table;
}

const OrderedMap<std::string, int>& MapGroups::get_LockedMapPrices() {
  static const auto table = ReadTable(MapGroupsTable()["prices"]);
  return table;
}

}  // namespace quenzo
