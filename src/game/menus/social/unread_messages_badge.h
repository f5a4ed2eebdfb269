#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerDetailsWindow;
class UILabel;

// On the chat button of a friend's row in the friends' lists: how many of his messages wait unread. It shows as a
// poll brings them and goes as they are read, whichever tab or window the player is on meanwhile.
class UnreadMessagesBadge : public ScriptBehaviour {
 public:
  static void Describe(Schema<UnreadMessagesBadge>& schema);

  // The messages of that friend not yet read.
  static int UnreadFrom(const std::string& partnerId);

  void Refresh();

 private:
  void Start() override;
  void Update() override { Refresh(); }

  Ref<GameObject> badge;
  Ref<UILabel> countLabel;
  // The row whose friend it counts; rows are filled again as the lists scroll, so its id is read each time.
  Ref<PlayerDetailsWindow> row;
};

}  // namespace quenzo
