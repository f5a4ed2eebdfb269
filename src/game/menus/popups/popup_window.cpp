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

}  // namespace quenzo
