#pragma once

#include <optional>
#include <string>

namespace quenzo {

// Calls into the platform's own analytics service, made only where that service exists.
class PluginCallGuard {
 public:
  static constexpr char kService[] = "usage";

  // Names the player to the platform's analytics service, on iOS; elsewhere it does nothing. A missing id throws.
  static void SetUserId(const std::optional<std::string>& id);
};

}  // namespace quenzo
