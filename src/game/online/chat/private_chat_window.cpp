#include "game/online/chat/private_chat_window.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void PrivateChatWindow::RebuildFriendList() {
  Unbuilt();
}

void PrivateChatWindow::OpenWith(const std::string&) {
  Unbuilt();
}

void PrivateChatWindow::RebuildMessages() {
  Unbuilt();
}

}  // namespace quenzo
