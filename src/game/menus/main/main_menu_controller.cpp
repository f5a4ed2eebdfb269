#include "game/menus/main/main_menu_controller.h"

#include "engine/base/unbuilt.h"
#include "game/core/definitions/global_definitions.h"
#include "game/storage/storage.h"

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

bool MainMenuController::HasQueuedChildren() {
  Unbuilt();
  return false;
}

bool MainMenuController::IsOverlayWindowShown() const {
  Unbuilt();
  return false;
}

bool MainMenuController::IsStoredCountBelowThree() {
  return Storage::GetInt(GlobalDefinitions::get_MenuCounterKey()) < 3;
}

bool MainMenuController::IsIdle() const {
  Unbuilt();
  return false;
}

void MainMenuController::RefreshFeatureButton() {
  Unbuilt();
}

}  // namespace quenzo
