#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UISprite;
class UITexture;
class UIToggle;

// A player in a list of conversations, with the number of his messages not yet read.
class NotificationBadge : public ScriptBehaviour {
 public:
  static void Describe(Schema<NotificationBadge>& schema);

  // Counts the unread messages of `playerKey`.
  void Refresh();

  Ref<UILabel> nameLabel;
  Ref<UILabel> levelLabel;
  Ref<UITexture> avatarTexture;
  Ref<UISprite> rankSprite;
  Ref<UIToggle> toggle;
  std::string playerKey;
  Ref<GameObject> badgeObject;
  Ref<UILabel> badgeLabel;
  int unreadCount = 0;
  int listIndex = 0;  // Its place in the owner's list.

 private:
  void OnClick() override;
};

}  // namespace quenzo
