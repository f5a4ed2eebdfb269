#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// One league's button in the `TierRewardsPanel` above it.
class RankTab : public MonoBehaviour {
 public:
  static void Describe(Schema<RankTab>& schema);

  int rank = 0;

 private:
  void OnEnable() override;
  void OnClick() override;

  Ref<GameObject> currentMarker;
};

}  // namespace quenzo
