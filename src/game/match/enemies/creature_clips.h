#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class Animation;

// The six animation states of a creature. A kind may rename `attack` at its set-up.
struct CreatureAnimationNames {
  std::string walk = "Walk";
  std::string run = "Run";
  std::string attackFallback = "Strike";
  std::string death = "Death";
  std::string attack = "Attack";
  std::string idle = "Idle";
};

// A creature's clips on its model's Animation, a plain value in it: their names, and whether one is there.
class CreatureClips {
 public:
  Ref<Animation> animation;
  CreatureAnimationNames names;

  bool Has(const std::string& name) const;
  void CrossFade(const std::string& name);
};

}  // namespace quenzo
