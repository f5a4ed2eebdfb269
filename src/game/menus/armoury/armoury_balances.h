#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;
class UILabel;

// The player's coins and gems over the armoury, read again a few times a second while it is shown, and the new items'
// badges with them when the server names new items.
class ArmouryBalances : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryBalances>& schema);

  void RefreshBalances();
  // The balances, and the new items' badges while the armoury is shown.
  void RefreshBalancesAndBadges();
  void RefreshBalancesAndBadgesIfShown();

 private:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  Ref<LobbyHub> hub;
  Ref<UILabel> coinsLabel;
  Ref<UILabel> gemsLabel;
  float lastBalanceRefresh = 0;
};

}  // namespace quenzo
