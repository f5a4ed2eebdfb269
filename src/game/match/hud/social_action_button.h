#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A button of the match that either reports the game's launch to the social network's analytics or posts through the
// microblog, signing the player in first. Never shown on the Windows Store.
class SocialActionButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<SocialActionButton>& schema);

  static constexpr char kLaunchEvent[] = "Launched From Match";
  static constexpr char kPostText[] = "result.share_text";

  bool reportLaunch = false;

 private:
  void Start() override;
  void OnClick() override;
};

}  // namespace quenzo
