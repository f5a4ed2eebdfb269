#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Lets a clip of the hatching egg tell the pet screens that its moment has come.
class PetScreenEvent : public ScriptBehaviour {
 public:
  static void Describe(Schema<PetScreenEvent>& schema);

  static inline Event<> Raised;

  void Raise() { Raised.Raise(); }
};

}  // namespace quenzo
