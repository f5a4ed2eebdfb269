/*
 * Flattens the wear table's chains into one list per wear category and answers questions about a
 * tag's place in its chain. Of fills the lists on first use and then hands out references to them,
 * while ChainOf and CountOwnedInChain read the table itself each time and need no filling.
 */
#include "game/menus/armoury/wear_lists.h"

#include <algorithm>
#include <array>

#include "engine/base/ordered_map.h"
#include "game/core/definitions/item_links.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/item_grants.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr std::array<int, 5> kWearCategories = {ItemCategory::kHat, ItemCategory::kArmour, ItemCategory::kCape,
                                                ItemCategory::kMask, ItemCategory::kBoots};

bool filled = false;
OrderedMap<int, std::vector<std::string>> lists;

}  // namespace

void WearLists::Fill() {
  if (filled) return;
  filled = true;
  for (const int category : kWearCategories) {
    std::vector<std::string>& list = lists[category];
    list.clear();
    const auto chains = ItemCategoryTable::chainsByCategory().find(category);
    if (chains != ItemCategoryTable::chainsByCategory().end()) {
      for (const ItemCategoryTable::Tags& chain : chains->second)
        list.insert(list.end(), chain.begin(), chain.end());
    }
    // Tags compare by chain and then by step; the stable sort keeps equal ones in the order they
    // were appended.
    std::ranges::stable_sort(list, [category](const std::string& a, const std::string& b) {
      return CompareChainPositions(category, a, b) < 0;
    });
  }
}

const std::vector<std::string>& WearLists::Of(int category) {
  Fill();
  // A shared empty list, so that the reference returned stays valid for a category without one.
  static const std::vector<std::string> none;
  const auto found = lists.find(category);
  return found == lists.end() ? none : found->second;
}

// The first chain holding the tag wins, and the pointer leads into the table itself, so
// CompareChainPositions can tell one chain from another by address. Without a match chainIndex is
// left untouched.
const ItemCategoryTable::Tags* WearLists::ChainOf(int category, const std::string& tag, int* chainIndex) {
  const auto& all = ItemCategoryTable::chainsByCategory();
  const auto chains = all.find(category);
  if (chains == all.end()) return nullptr;
  for (size_t index = 0; index < chains->second.size(); ++index) {
    if (std::ranges::find(chains->second[index], tag) != chains->second[index].end()) {
      if (chainIndex) *chainIndex = static_cast<int>(index);
      return &chains->second[index];
    }
  }
  return nullptr;
}

// In the chains {a, b} and {c}, b against a gives 1 - 0 = 1 and b against c gives 0 - 1 = -1. A
// tag of no chain counts as equal to any other.
int WearLists::CompareChainPositions(int category, const std::string& a, const std::string& b) {
  int firstChainIndex = 0;
  int secondChainIndex = 0;
  const ItemCategoryTable::Tags* first = ChainOf(category, a, &firstChainIndex);
  const ItemCategoryTable::Tags* second = ChainOf(category, b, &secondChainIndex);
  if (!first || !second) return 0;
  if (first == second) {
    return static_cast<int>(std::ranges::find(*first, a) - first->begin()) -
           static_cast<int>(std::ranges::find(*first, b) - first->begin());
  }
  return firstChainIndex - secondChainIndex;
}

int WearLists::CountOwnedInChain(const std::string& tag, bool& allOwned, int category, int& chainLength) {
  if (tag == ItemLinks::NoviceArmourTag()) {
    allOwned = ItemGrants::HasNoviceArmour();
    chainLength = 1;
    return allOwned ? 1 : 0;
  }
  const auto& chains = ItemCategoryTable::chainsByCategory();
  const auto found = chains.find(category);
  if (found != chains.end()) {
    for (const ItemCategoryTable::Tags& chain : found->second) {
      if (std::ranges::find(chain, tag) == chain.end()) continue;
      chainLength = static_cast<int>(chain.size());
      // Counting stops at the first step not owned: with steps 0, 1 and 3 of four owned, the
      // result is 2 and allOwned is false.
      for (size_t index = 0; index < chain.size(); ++index) {
        if (Storage::GetInt(chain[index], true) == 0) {
          allOwned = false;
          return static_cast<int>(index);
        }
      }
      allOwned = true;
      return chainLength;
    }
  }
  allOwned = false;
  chainLength = 1;
  return 0;
}

}  // namespace quenzo
