#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Items that are rented for a time. No rental ever runs in this build, but prices and menus know these items.
class TimedItemService : public ScriptBehaviour {
 public:
  // By tag, what each of the three rental lengths multiplies the price by; tables/timed_items.yaml.
  static const OrderedMap<std::string, std::vector<float>>& timedItems();

  // The rental length, by its place in the menus, for that many days.
  static int KindForDays(int days);

  bool IsActive(const std::string& /*tag*/) const { return false; }
  void RemoveTag(const std::string& tag) { std::erase(tags, tag); }

  static inline Ref<TimedItemService> instance;

  // Those on offer for renewal.
  std::vector<std::string> tags;

 private:
  void Awake() override { instance = this; }
};

}  // namespace quenzo
