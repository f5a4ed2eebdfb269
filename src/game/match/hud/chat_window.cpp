#include "game/match/hud/chat_window.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void ChatWindow::Close(bool) {
  Unbuilt();
}

}  // namespace quenzo
