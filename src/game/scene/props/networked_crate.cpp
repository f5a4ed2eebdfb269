#include "game/scene/props/networked_crate.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

const std::vector<int>& NetworkedCrate::lootIds() {
  Unbuilt();
  static const std::vector<int> none;
  return none;
}

}  // namespace quenzo
