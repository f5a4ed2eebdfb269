#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Plays a long sound, shows its first child part of the way through, and goes at the end.
class TimedSoundObject : public ScriptBehaviour {
 public:
  static void Describe(Schema<TimedSoundObject>& schema);

 private:
  void Awake() override;
  void Start() override { StartCoroutine(&TimedSoundObject::Perform); }
  Routine Perform();

  float showDelay = 12;
  float lifetime = 90;
};

}  // namespace quenzo
