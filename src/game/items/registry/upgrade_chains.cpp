/*
 * Groups the arsenal's weapons into upgrade chains and finds the chain that a tag belongs to. Both
 * the chains and the index over them are built on first use; the index holds pointers into the
 * chains, so that vector must not change afterwards.
 */
#include "game/items/registry/upgrade_chains.h"

#include <unordered_map>

#include "game/items/weapons/arsenal.h"

namespace quenzo {
namespace {

std::vector<UpgradeChains::Chain> ReadChains() {
  std::vector<UpgradeChains::Chain> chains;
  for (const WeaponDesign& weapon : Arsenal::Weapons()) {
    // Grade 1 opens a chain with the base tag, and then joins it like the higher grades. Grades 1
    // and 2 in a row give a chain of three tags. The arsenal must therefore list grade 1 before
    // the higher grades of its chain, with no other chain's grade 1 between them.
    if (weapon.grade == 1) chains.push_back({weapon.baseTag});
    if (weapon.grade >= 1) chains.back().push_back(weapon.tag);
  }
  return chains;
}

std::unordered_map<std::string, const UpgradeChains::Chain*> IndexChains() {
  std::unordered_map<std::string, const UpgradeChains::Chain*> chainByTag;
  for (const UpgradeChains::Chain& chain : UpgradeChains::chains()) {
    for (const std::string& tag : chain) {
      // A tag that occurs twice keeps the first chain it was met in.
      chainByTag.emplace(tag, &chain);
    }
  }
  return chainByTag;
}

}  // namespace

const std::vector<UpgradeChains::Chain>& UpgradeChains::chains() {
  static const std::vector<Chain> all = ReadChains();
  return all;
}

const UpgradeChains::Chain* UpgradeChains::FindUpgradeChain(const std::string& tag) {
  static const auto chainByTag = IndexChains();
  const auto found = chainByTag.find(tag);
  return found == chainByTag.end() ? nullptr : found->second;
}

std::string UpgradeChains::GetChainBaseTag(const std::string& tag) {
  const Chain* chain = FindUpgradeChain(tag);
  return chain ? chain->front() : tag;
}

}  // namespace quenzo
