#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"

namespace quenzo {

// Counts how often the player takes each weapon in hand and wears each armour, to tell the favourites.
class UsageCounters {
 public:
  using Counts = OrderedMap<std::string, int>;

  static UsageCounters& get_Instance();

  void CountWeaponUse(const std::string& name, bool save);
  void CountWornItemUse(const std::string& name, bool save);
  void SaveWeaponCounts() const;
  void SaveWornItemCounts() const;

  // All the names that tie for the most uses.
  std::vector<std::string> GetMostUsedWeapons() const;
  std::vector<std::string> GetMostUsedWeaponsInTier(int tier) const;
  std::vector<std::string> GetMostUsedWornItems() const;
  std::vector<std::string> GetMostUsedWornItemsInTier(int tier) const;
  std::vector<std::string> GetMostUsedWornItemsAtLevel(int level) const;

 private:
  UsageCounters();

  Counts weaponCounts;
  std::vector<Counts> weaponCountsByTier;
  Counts wornCounts;
  std::vector<Counts> wornCountsByTier;
  std::map<int, Counts> wornCountsByLevel;
};

}  // namespace quenzo
