#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// The rounds of the weapon in hand: clip and reserve, or one number for a weapon that has no clip to speak of.
class AmmoCounter : public ScriptBehaviour {
 public:
  static void Describe(Schema<AmmoCounter>& schema);

 private:
  void Update() override;

  Ref<UILabel> label;
  Ref<GameObject> marker;
};

}  // namespace quenzo
