/*
 * Reads the table of timed items once, on first use, and finds a number of days in a fixed list.
 */
#include "game/storage/timed_item_service.h"

#include <algorithm>

namespace quenzo {

QUENZO_REGISTER(TimedItemService);

const OrderedMap<std::string, std::vector<float>>& TimedItemService::timedItems() {
  static const auto items = [] {
    OrderedMap<std::string, std::vector<float>> read;
    const ContentNode table = ContentFiles::Load("tables/timed_items.yaml");
    for (const auto& [tag, factors] : table.Entries()) {
      read[tag] = factors.As<std::vector<float>>();
    }
    return read;
  }();
  return items;
}

int TimedItemService::KindForDays(int days) {
  // Places do not follow length: 7 days is 2, but 2 days is 3. A number not listed gives 0, as 1
  // day does.
  constexpr std::array kDaysByKind = {1, 3, 7, 2, 5};
  const auto found = std::ranges::find(kDaysByKind, days);
  return found == kDaysByKind.end() ? 0 : static_cast<int>(found - kDaysByKind.begin());
}

}  // namespace quenzo
