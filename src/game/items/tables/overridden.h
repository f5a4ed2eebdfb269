#pragma once

#include <string>

namespace quenzo {

// What one of the server's tables says of an item, or else the usual value.
template <class Table>
typename Table::mapped_type Overridden(const Table& table, const std::string& key, typename Table::mapped_type usual) {
  const auto found = table.find(key);
  return found == table.end() ? usual : found->second;
}

}  // namespace quenzo
