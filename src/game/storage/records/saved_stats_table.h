#pragma once

#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"

namespace quenzo {

// The campaign's best stars, by box and level. A box is open when it has an entry, be that empty.
class SavedStatsTable {
 public:
  using Table = OrderedMap<std::string, OrderedMap<std::string, int>>;

  // Loaded on first use, with the first box open; change it in place, then Save.
  static Table& table();
  static void Save();

  // Opens the box after the last open one if the stars suffice, and saves.
  static void UpdateProgress();
  // Lists the open boxes and the finished levels in the preferences.
  static void WriteDerivedLists();

  static int TotalStars(const Table& stars = table());
  // Raises each count of `into` to that of `other`, and adds what it lacks.
  static void MergeMax(Table& into, const Table& other);

  static std::string GetStoredText();
  // Whatever is not an object of objects of numbers is left out.
  static Table Parse(std::string_view text);
  static std::string Serialize(const Table& stars);
};

class SavedDataUtils {
 public:
  // Two stored texts as one, with the larger of each count.
  static std::string MergeStatsMax(std::string_view a, std::string_view b);
};

}  // namespace quenzo
