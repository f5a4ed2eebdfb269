#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps the player's quest progress.
class SavedLists : public MonoBehaviour {
 public:
  // Makes the instance and loads the stored progress; start-up calls it once.
  static void Initialize();
  static void SaveIfChanged();
  // Empty until start-up has made it.
  static Ref<SavedLists> get_Instance();

  void set_Enabled(bool enable);
};

}  // namespace quenzo
