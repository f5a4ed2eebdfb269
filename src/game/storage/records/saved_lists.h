#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps the player's quest progress.
class SavedLists : public MonoBehaviour {
 public:
  static void SaveIfChanged();
  // Empty until start-up has made it.
  static Ref<SavedLists> get_Instance();

  void set_Enabled(bool enable);
};

}  // namespace quenzo
