#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/ref.h"

namespace quenzo {

class EntryRecord;
class Texture2D;

// What the server's documents call a pack of the shop: "coins_1" is the first pack of coins.
std::string PackKey(bool isGems, int packIndex);
std::string PackKey(const EntryRecord& pack);

// A bonus item: an amount of it, or the use of it for some hours.
struct OfferItem {
  static constexpr int kNotTimed = -1;

  std::string FormatDuration(bool shortForm) const;

  std::string tag;
  int amount = 0;
  int hours = 0;
};

// The bonus that comes with one pack.
struct OfferEntry {
  // Throws for a member of the wrong type.
  static OfferEntry FromDictionary(const JsonValue& object);

  // For the pack's badge.
  std::string GetLabelText() const;
  Ref<Texture2D> GetIcon() const;

  std::string key;
  bool enabled = false;
  std::vector<OfferItem> items;
};

}  // namespace quenzo
