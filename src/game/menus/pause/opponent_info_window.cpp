#include "game/menus/pause/opponent_info_window.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

Ref<OpponentInfoWindow> OpponentInfoWindow::get_Current() {
  Unbuilt();
  return {};
}

void OpponentInfoWindow::CloseAndRespawn() {
  Unbuilt();
}

}  // namespace quenzo
