#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;

// The panel below the friends window's lists.
class FriendsActionPanel : public MonoBehaviour {
 public:
  Ref<UIButton> reloadButton;
};

}  // namespace quenzo
