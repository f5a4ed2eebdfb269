#include "game/online/profile/profile_window.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

Ref<ProfileWindow> ProfileWindow::get_Instance() {
  Unbuilt();
  return {};
}

bool ProfileWindow::get_IsOpen() const {
  Unbuilt();
  return {};
}

void ProfileWindow::ShowPage(int) {
  Unbuilt();
}

}  // namespace quenzo
