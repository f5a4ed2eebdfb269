#include "game/online/friends/friends_window.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool FriendsWindow::IsFriendsTabOpen() {
  Unbuilt();
  return {};
}

void FriendsWindow::RefreshCurrentList() {
  Unbuilt();
}

}  // namespace quenzo
