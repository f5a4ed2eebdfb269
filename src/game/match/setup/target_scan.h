#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// On whose behalf targets are sought.
struct TargetScanEntry {
  // The local player.
  TargetScanEntry();
  TargetScanEntry(Ref<PlayerController> owner, bool includeOwner, bool includeExcludedKind);

  Ref<PlayerController> owner;
  bool includeOwner = false;
  bool includeExcludedKind = true;  // Explosive props, which nothing should aim at by itself.
};

// Lists what a player may attack: hostile players, deployables and pets, or else the creatures; then whatever else can
// be hit. The list is a snapshot, so hitting one target cannot make the caller skip the next.
class TargetScan {
 public:
  static constexpr char kExcludedTag[] = "DamagedExplosion";

  static std::vector<Ref<Transform>> EnumerateTargets(const TargetScanEntry& query = {});
  static std::vector<Ref<Transform>> EnumerateTargets(Ref<PlayerController> owner, bool includeOwner = false,
                                                      bool includeExcludedKind = true);
};

}  // namespace quenzo
