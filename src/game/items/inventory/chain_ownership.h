#pragma once

#include <string>
#include <vector>

namespace quenzo {

// What the player owns along the weapons' upgrade chains, and which member he is to buy next.
class ChainOwnership {
 public:
  using Tags = std::vector<std::string>;

  // The highest member owned, or nothing. A tag that is neither sold as a weapon nor in a chain answers itself.
  static std::string LastOwnedInChainOrSpecial(const std::string& tag, const Tags* chain = nullptr);
  // The member to buy next; the last one when there is no more.
  static std::string NextInChain(const std::string& tag);
  static std::string NextInChainOrGranted(const std::string& tag);
  // The granted member: the one that is sold outright, because it suited the player's tier when first looked at.
  static std::string ResolveChainMember(const std::string& tag, const Tags* chain = nullptr);
  static bool IsChainComplete(const std::string& tag);
  static void RepairGrantedMembers();
};

}  // namespace quenzo
