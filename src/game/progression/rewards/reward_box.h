#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The lobby's timed gift.
class RewardBox : public MonoBehaviour {
 public:
  static inline Ref<RewardBox> instance;
  bool get_CanOpen() const;
  float get_SecondsLeft() const;
};

}  // namespace quenzo
