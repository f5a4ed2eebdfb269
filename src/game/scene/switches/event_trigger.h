#pragma once

#include "engine/scene/bound_call.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Raises the one call set on it in the content, when asked to by name or from code.
class EventTrigger : public ScriptBehaviour {
 public:
  static void Describe(Schema<EventTrigger>& schema);

  void Trigger() const;

  BoundCall onTrigger;
};

}  // namespace quenzo
