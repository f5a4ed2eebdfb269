#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Opens and closes the friends window.
class FriendsWindowHost : public MonoBehaviour {
 public:
  bool IsOpen() const;
  static inline Ref<FriendsWindowHost> Instance;
};

}  // namespace quenzo
