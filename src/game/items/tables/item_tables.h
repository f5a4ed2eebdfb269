#pragma once

#include "engine/base/ref.h"

namespace quenzo {

class Texture2D;

// Pictures that stand for a player's rank, where a texture is wanted rather than a sprite: the death screen shows the
// killer's.
class ItemTables {
 public:
  // The badge of a rank, as its sprite "rank_N" draws it; none for a rank that has no badge. Painted once, on first
  // use.
  static Ref<Texture2D> RankIcon(int rank);
  static constexpr int kRankIconSize = 64;
};

}  // namespace quenzo
