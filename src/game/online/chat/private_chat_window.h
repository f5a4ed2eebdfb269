#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The conversations with friends.
class PrivateChatWindow : public MonoBehaviour {
 public:
  void RebuildFriendList();
  void RebuildMessages();
  static inline Ref<PrivateChatWindow> Instance;
};

}  // namespace quenzo
