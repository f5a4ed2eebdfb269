#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// On the first child of an armour: its two shoulder pieces, which are moved onto the arms while it is worn. Each has
// its origin at the shoulder joint of an arm that hangs down.
class ShoulderPieces : public ScriptBehaviour {
 public:
  static void Describe(Schema<ShoulderPieces>& schema);

  Ref<Transform> leftShoulderPiece;
  Ref<Transform> rightShoulderPiece;
};

}  // namespace quenzo
