#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// The conversations with friends.
class PrivateChatWindow : public MonoBehaviour {
 public:
  void RebuildFriendList();
  void RebuildMessages();
  // Shows the window at the conversation with that friend, or at the last one for none.
  void OpenWith(const std::string& friendId);
  static inline Ref<PrivateChatWindow> Instance;
};

}  // namespace quenzo
