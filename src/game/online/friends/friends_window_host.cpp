#include "game/online/friends/friends_window_host.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool FriendsWindowHost::IsOpen() const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
