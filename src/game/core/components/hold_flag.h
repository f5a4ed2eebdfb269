#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A flag that content raises and lowers, from clip events or buttons, for code to read.
class HoldFlag : public ScriptBehaviour {
 public:
  static void Describe(Schema<HoldFlag>& schema);

  void Set() { held = true; }
  void Clear() { held = false; }
  bool IsSet() const { return held; }

 private:
  bool held = false;
};

}  // namespace quenzo
