#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class ScreenController;
class SocialSharePanel;

// Sharing from the results screen: the share windows of the reward and record panels, set up for what the level or
// the run was, and the two share buttons, shown while their service is signed in to and may post.
class ResultsSharing : public ScriptBehaviour {
 public:
  static void Describe(Schema<ResultsSharing>& schema);

  void SetUpRewardSharing();
  void OnFeedShareClicked();
  void OnMicroblogShareClicked();
  std::string BuildShareText() const;

  // The share buttons may show (where their service allows it), or not while the stars come in.
  void AllowPosts(bool allowed);
  void WireButtons();

 private:
  void Awake() override;
  void Update() override;
  void SetUpScoreSharing();

  Ref<ScreenController> screen;
  Ref<SocialSharePanel> rewardSharePanel;
  Ref<SocialSharePanel> scoreSharePanel;
  Ref<GameObject> feedShareButton;
  Ref<GameObject> microblogShareButton;
  bool feedShareAllowed = false;
  bool microblogShareAllowed = false;
};

}  // namespace quenzo
