#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/scene/schema.h"

namespace quenzo {

// The bonus that a timed offer attaches to a pack.
struct CurrencyReward {
  static void Describe(Schema<CurrencyReward>& schema);

  std::string productId;
  int coinAmount = 0;
  int gemAmount = 0;
  std::string offerId;
};

struct CurrencyRewardRecord {
  static void Describe(Schema<CurrencyRewardRecord>& schema);

  std::vector<CurrencyReward> rewards;
};

// Keeps a pack's bonus from the start of its purchase to the end, which may come after the offer or a restart.
// Failures are logged, never thrown.
class CurrencyRewardStore {
 public:
  static void RegisterPurchase(const std::string& productId);
  // Pays the saved bonus, once. False when there is none.
  static bool ClaimReward(const std::string& productId);
  static inline Event<CurrencyReward> RewardGranted;

  static std::optional<CurrencyReward> ParseReward(const JsonValue& offer);
  static CurrencyRewardRecord Load();
  static void Save(const CurrencyRewardRecord& record);
};

}  // namespace quenzo
