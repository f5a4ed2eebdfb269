#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// On a gadget's menu prefab: whether the preview's figure holds it, or makes way for it.
class GadgetModel : public ScriptBehaviour {
 public:
  static void Describe(Schema<GadgetModel>& schema);

  bool heldInHands = false;
};

}  // namespace quenzo
