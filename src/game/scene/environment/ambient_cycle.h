#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A piece of scenery that comes round for ever: a distant sound, then an apparition, then its echo.
class AmbientCycle : public ScriptBehaviour {
 public:
  static void Describe(Schema<AmbientCycle>& schema);

 private:
  void Start() override;
  Routine Cycle();

  Ref<GameObject> apparition;
  Ref<GameObject> herald;  // These two are only sounds.
  Ref<GameObject> echo;
};

}  // namespace quenzo
