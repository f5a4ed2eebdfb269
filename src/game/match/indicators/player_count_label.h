#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// In last standing, how many rivals are still in the match; in co-op and the offline waves, the player's points.
class PlayerCountLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerCountLabel>& schema);

  // The rivals beside the local player: none without a list.
  static int RivalsOf(int registeredPlayers) { return registeredPlayers > 0 ? registeredPlayers - 1 : 0; }

  Ref<UILabel> label;

 private:
  void Awake() override;
  void Update() override;

  bool countPlayers = false;
};

}  // namespace quenzo
