#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Lets the player post about the screen that it sits on.
class SocialSharePanel : public MonoBehaviour {
 public:
  void SetPostKinds(int kind);
  std::function<void()> onSocialPost;
  std::function<std::string()> postTextProvider;
  bool useAlternateLayout = false;
  std::string contextName;
};

}  // namespace quenzo
