#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The click that every button makes.
class ClickSound : public MonoBehaviour {
 public:
  static void Play();
};

}  // namespace quenzo
