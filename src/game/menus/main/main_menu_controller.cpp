#include "game/menus/main/main_menu_controller.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MainMenuController::LoadSceneThroughLoader(std::function<void()>, std::function<void()>) {
  Unbuilt();
}

void MainMenuController::SetMenuInputEnabled(bool) {
  Unbuilt();
}

void MainMenuController::OpenProfileWindow() {
  Unbuilt();
}

void MainMenuController::InvokeWithClickSound() {
  Unbuilt();
}

}  // namespace quenzo
