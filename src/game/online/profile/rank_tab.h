#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// One league's button in the `TierRewardsPanel` above it: it marks the player's own league, and its caption names the
// league with the step the player holds in it (the top step of a league behind him, the first of one ahead).
class RankTab : public ScriptBehaviour {
 public:
  static void Describe(Schema<RankTab>& schema);

  void Refresh();

  int rank = 0;

 private:
  void OnEnable() override;
  void OnClick() override;

  Ref<GameObject> currentMarker;
  Ref<UILabel> captionLabel;  // Found on first use.
};

}  // namespace quenzo
