#pragma once

namespace quenzo {

// The tags of consumables, which come in one version for each tier.
class TieredItemTags {
 public:
  static int CurrentTier();

  static constexpr char SeparatorA[] = "_";
};

}  // namespace quenzo
