#include "game/services/notifications/remote_notifications.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool RemoteNotifications::TryRegister() {
  Unbuilt();
  return {};
}

void RemoteNotifications::ResendStoredToken() {
  Unbuilt();
}

}  // namespace quenzo
