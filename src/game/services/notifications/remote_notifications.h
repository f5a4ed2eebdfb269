#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Registers the account for push notifications.
class RemoteNotifications : public MonoBehaviour {
 public:
  bool TryRegister();
  void ResendStoredToken();
  static inline Ref<RemoteNotifications> Instance;
};

}  // namespace quenzo
