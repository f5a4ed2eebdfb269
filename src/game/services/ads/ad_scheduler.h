#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Starts the ad service and decides when ads are shown.
class AdScheduler : public MonoBehaviour {
 public:
  static constexpr char kDefaultStartupTextA[] = "quenzo";
  static constexpr char kDefaultStartupTextB[] = "local";
  static inline std::string startupTextA = kDefaultStartupTextA;  // The application id at the ad service.
  static inline std::string startupTextB = kDefaultStartupTextB;  // Its token.
};

}  // namespace quenzo
