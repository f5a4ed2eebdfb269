#pragma once

#include <optional>
#include <string_view>

namespace quenzo {

// How many enemies have to be killed in a scene: in the training, in a campaign level, in each wave of the arena.
struct SceneKillGoals {
  static int GetSceneValue(std::string_view sceneName);
  static int GetActiveSceneValue();
  static void set_SceneValueOverride(std::optional<int> value) { sceneValueOverride = value; }

 private:
  static inline std::optional<int> sceneValueOverride;
};

}  // namespace quenzo
