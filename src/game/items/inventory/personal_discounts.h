#pragma once

#include <cstdint>
#include <string>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The player's own discounts on weapons offered to him: each worked out when it is offered, within reach of the
// shop's first pack, and dropped once it has lasted its time. A component beside `ItemManager` on its object, reached
// by its own `Instance`.
class PersonalDiscounts : public ScriptBehaviour {
 public:
  static inline Ref<PersonalDiscounts> Instance;

  OrderedMap<std::string, int> discountByTag;       // Percent.
  OrderedMap<std::string, int64_t> timeStampByTag;  // Unix seconds.

  const OrderedMap<std::string, int64_t>& get_TimeStamps() const { return timeStampByTag; }
  void ComputeDiscount(const std::string& tag);
  int GetDiscount(const std::string& tag) const;
  bool RemoveDiscount(const std::string& tag);
  bool HasDiscounts() const { return !timeStampByTag.empty(); }
  bool HasDiscountStamp(const std::string& tag) const { return timeStampByTag.contains(tag); }
  int64_t GetDiscountStamp(const std::string& tag) const;
  // While one offer runs, the balancers make no other.
  bool balanceExempt() const { return HasDiscounts(); }
  static int GetDefaultDiscountPercent();
  static float GetRefreshIntervalSeconds();  // How long a discount lasts.
  void PurgeStaleDiscounts();
  void SaveDiscounts() const;
  void LoadDiscounts();

  static inline Event<> discountsPurged;

 private:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  Routine DiscountPurgeRoutine();
};

}  // namespace quenzo
