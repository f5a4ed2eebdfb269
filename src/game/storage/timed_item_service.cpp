#include "game/storage/timed_item_service.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

const OrderedMap<std::string, std::vector<float>>& TimedItemService::timedItems() {
  Unbuilt();
  static const OrderedMap<std::string, std::vector<float>> none;
  return none;
}

}  // namespace quenzo
