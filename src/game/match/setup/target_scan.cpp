#include "game/match/setup/target_scan.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

std::vector<Ref<Transform>> TargetScan::EnumerateTargets(Ref<PlayerController>, bool, bool) {
  Unbuilt();
  return {};
}

}  // namespace quenzo
