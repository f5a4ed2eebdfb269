#pragma once

#include <string>
#include <vector>

#include "game/items/wear/item_category_table.h"

namespace quenzo {

// Every worn item of the wear categories (hats, armour, capes, boots and masks) in the order of the wear table's
// chains: chain by chain, step by step. The lists are filled once, on first use.
struct WearLists {
  // The list of a wear category; empty for any other category.
  static const std::vector<std::string>& Of(int category);
  static void Fill();
  // The chain of a category that holds a tag, and the chain's place among them; null when none does.
  static const ItemCategoryTable::Tags* ChainOf(int category, const std::string& tag, int* chainIndex = nullptr);
  // Negative when `a` stands before `b`: in the same chain by its step, else by its chain.
  static int CompareChainPositions(int category, const std::string& a, const std::string& b);
  // How many steps of the tag's chain in the category are owned, counted from its first; `chainLength` is the chain's
  // length (1 for a tag of no chain) and `allOwned` whether every step is. The hub's own worn item is owned through
  // the stored flag pair.
  static int CountOwnedInChain(const std::string& tag, bool& allOwned, int category, int& chainLength);
};

}  // namespace quenzo
