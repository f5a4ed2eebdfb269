#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class FriendsActionPanel;

// The window of friends, suggestions, chat and requests.
class FriendsWindow : public MonoBehaviour {
 public:
  static bool IsFriendsTabOpen();
  void RefreshCurrentList();
  static inline Ref<FriendsWindow> Instance;
  Ref<FriendsActionPanel> actionPanel;
};

}  // namespace quenzo
