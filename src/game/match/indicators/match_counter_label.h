#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// The player's kills in this match, on the HUD; never below 0, though the count reads -1 between two matches.
class MatchCounterLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<MatchCounterLabel>& schema);

  // What the label shows for a count.
  static int Shown(int value) { return value < 0 ? 0 : value; }

  Ref<UILabel> label;

 private:
  void Update() override;
};

}  // namespace quenzo
