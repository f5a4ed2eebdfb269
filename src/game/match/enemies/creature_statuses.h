#pragma once

#include <memory>
#include <vector>

namespace quenzo {

class StatusEffect;
enum class CreatureStatus;

// A creature's timed status effects, a plain value in it: each started on the frame after it is added, counted down
// and ended; a slow one sets the factor on its speeds while it runs, and a second slow refreshes the first.
class CreatureStatuses {
 public:
  float speedFactor = 1;  // From a running slow effect.
  std::vector<std::shared_ptr<StatusEffect>> effects;

  void Add(CreatureStatus kind, float value, float duration);
  void Update();
};

}  // namespace quenzo
