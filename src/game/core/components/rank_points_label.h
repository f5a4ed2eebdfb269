#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// Shows the player's league points, and blinks a bar when they change.
class RankPointsLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<RankPointsLabel>& schema);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void OnPointsChanged();
  Routine BlinkRoutine();

  Ref<UILabel> label;
  Ref<Behaviour> blinking;
  // Catches up with the blinking bar's scale afterwards.
  Ref<Transform> follower;
};

}  // namespace quenzo
