#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// Shows the levels that the player's tier spans.
class TierRangeLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<TierRangeLabel>& schema);

 private:
  void Start() override;

  Ref<UILabel> label;
};

}  // namespace quenzo
