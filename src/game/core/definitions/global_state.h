#pragma once

#include <memory>

namespace quenzo {

class AsyncOperation;

// Putting the flags of the match back as the menus expect them.
class GlobalState {
 public:
  // Puts the match flags as the menus expect them: multiplayer, with no game mode.
  static void ResetMatchFlags();
  // Does likewise, and returns to the main menu by way of the loading scene.
  static std::shared_ptr<AsyncOperation> LeaveToLobbyScene();
};

}  // namespace quenzo
