#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Items that are rented for a time.
class TimedItemService : public MonoBehaviour {
 public:
  static const OrderedMap<std::string, std::vector<float>>& timedItems();
  static inline Ref<TimedItemService> instance;
  bool IsActive(const std::string& /*tag*/) const { return false; }  // No rental is ever running.
};

}  // namespace quenzo
