#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The settings and events that the server announces.
class RemoteConfig : public MonoBehaviour {
 public:
  bool get_IsFeatureEnabled() const;

  static inline Ref<RemoteConfig> Instance;
};

}  // namespace quenzo
