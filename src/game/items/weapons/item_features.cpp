/*
 * Finds a feature's number, which is its position in the table, counted from 0; reordering the
 * table therefore renumbers its features.
 */
#include "game/items/weapons/item_features.h"

#include <algorithm>

#include "engine/base/content_node.h"

namespace quenzo {

int ItemFeatures::NumberOf(std::string_view name) {
  const ContentNode table = ContentFiles::Load(kTable);
  const ContentNode::Map& features = table.Entries();
  const auto found = std::ranges::find(features, name, &ContentNode::Map::value_type::first);
  if (found == features.end()) ThrowMissingKey(name);
  return static_cast<int>(found - features.begin());
}

}  // namespace quenzo
