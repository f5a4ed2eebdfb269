#include "game/menus/popups/popup_window.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

Ref<PopupWindow> PopupWindow::get_Instance() {
  Unbuilt();
  return {};
}

void PopupWindow::ShowNoticeC(const std::string&) {
  Unbuilt();
}

void PopupWindow::ShowMessage(const std::string&) {
  Unbuilt();
}

void PopupWindow::ShowWithCallback(const std::string&, std::function<void()>, std::function<void()>) {
  Unbuilt();
}

}  // namespace quenzo
