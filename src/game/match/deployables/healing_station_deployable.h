#pragma once

#include "game/match/deployables/networked_deployable.h"

namespace quenzo {

// Heals the local player, and its pet, once a second while the player stands near a friendly station. Each client
// heals its own player.
class HealingStationDeployable : public NetworkedDeployable {
 public:
  static void Describe(Schema<HealingStationDeployable>& schema);

  float healRange = 4;
  float healInterval = 1;
  float nextHealTime = 0;  // Game time of the next check.
  float healAmount = 1;

 protected:
  void UpdateActive() override;
  void ApplyRecord(const CatalogueRecord& record) override;
};

}  // namespace quenzo
