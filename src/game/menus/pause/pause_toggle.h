#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Whether the local player has paused the match. While paused, the touch controls are away and the match menu shows.
class PauseToggle : public ScriptBehaviour {
 public:
  static void Describe(Schema<PauseToggle>& schema);

  static inline Ref<PauseToggle> instance;
  bool get_IsPaused() const { return isPaused; }
  void set_IsPaused(bool paused);

 private:
  void Awake() override;
  void OnDestroy() override;

  Ref<GameObject> menu;
  bool isPaused = false;
};

}  // namespace quenzo
