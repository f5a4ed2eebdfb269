#pragma once

#include <vector>

#include "engine/scene/bound_call.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Passes one call on to several, all chosen in content: for clip events, say.
class EventRelay : public ScriptBehaviour {
 public:
  static void Describe(Schema<EventRelay>& schema);

  void Fire();

 private:
  std::vector<BoundCall> calls;
};

}  // namespace quenzo
