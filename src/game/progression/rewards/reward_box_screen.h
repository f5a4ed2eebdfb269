#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The screen where reward boxes are opened.
class RewardBoxScreen : public MonoBehaviour {
 public:
  static Ref<RewardBoxScreen> get_Instance();
  void ResetAndClose();
};

}  // namespace quenzo
