#include "game/menus/main/main_menu_controller.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MainMenuController::LoadSceneThroughLoader(std::function<void()>, std::function<void()>) {
  Unbuilt();
}

}  // namespace quenzo
