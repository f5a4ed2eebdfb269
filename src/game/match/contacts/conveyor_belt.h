#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A moving belt: whoever stands on it is carried along the object's forward direction. A booster at the belt's end
// throws the rider on with the speed the belt gave.
class ConveyorBelt : public ScriptBehaviour {
 public:
  // The tags by which the figure knows a belt, a booster, icy ground and a jump pad.
  static constexpr char kBeltTag[] = "ConveyorBelt";
  static constexpr char kBoosterTag[] = "Booster";
  static constexpr char kIceTag[] = "Ice";
  static constexpr char kJumpPadTag[] = "JumpPad";

  static void Describe(Schema<ConveyorBelt>& schema);

  float speed = 4;      // Metres a second.
  bool smooth = true;   // Eases the rider into the belt's speed instead of taking it at once.
  float factor = 0.1f;  // The share of the way to the belt's speed taken at each contact, when smooth.
};

// A pad that throws whoever steps on it along the pad's up direction.
class JumpPad : public ScriptBehaviour {
 public:
  // Without a pad component, a pad-tagged object throws with this force.
  static constexpr float kDefaultForce = 45;

  static void Describe(Schema<JumpPad>& schema);

  float force = kDefaultForce;
};

}  // namespace quenzo
