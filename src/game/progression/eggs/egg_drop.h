#pragma once

namespace quenzo {

// One thing that an egg may hatch: a rarity of pet, and its weight among the egg's drops.
struct EggDrop {
  int petType = 0;
  float chance = 0;

  bool operator==(const EggDrop&) const = default;
};

}  // namespace quenzo
