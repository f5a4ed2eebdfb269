#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Texture2D;
class UITexture;

// One of the pictures on the panel of a league promotion: something that the new league unlocks, or its egg.
class LeagueRewardSlot : public ScriptBehaviour {
 public:
  static void Describe(Schema<LeagueRewardSlot>& schema);

  void ShowReward(Ref<Texture2D> picture);

 private:
  Ref<UITexture> picture;
};

}  // namespace quenzo
