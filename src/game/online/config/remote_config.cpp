#include "game/online/config/remote_config.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool RemoteConfig::get_IsFeatureEnabled() const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
