#pragma once

#include <string>
#include <vector>

namespace quenzo {

// The weapons that can be upgraded: each chain is the tag of one, then the tags of its better versions.
class UpgradeChains {
 public:
  using Chain = std::vector<std::string>;

  static const std::vector<Chain>& chains();

  // Null for a tag in no chain.
  static const Chain* FindUpgradeChain(const std::string& tag);
  // The tag itself if it is in no chain.
  static std::string GetChainBaseTag(const std::string& tag);
};

}  // namespace quenzo
