#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ButtonHandler;
class UILabel;

// A menu button that pays the rules of play's gems, once, for a visit to the game's page on the social network. It
// shows only to a player signed in there who has taken the sign-in reward, and it removes itself for good once it has
// paid.
class LinkRewardButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<LinkRewardButton>& schema);

  static constexpr char LinkRewardDoneKey[] = "social.pageVisitRewarded";
  static constexpr char kPageUrl[] = "https://example.org/quenzo/social";
  static constexpr char kLabelTerm[] = "menu.visitPage";
  static constexpr char kVisitId[] = "social_page_visit";
  static constexpr char kEventName[] = "Social Page Visited";

  void Refresh();
  void SetLabelText();
  void OnClick() override;  // Also the button's.

  Ref<ButtonHandler> button;
  Ref<UILabel> label;

 private:
  void OnEnable() override { Refresh(); }
  void OnDisable() override;
  void Start() override { StartCoroutine(StartRoutine()); }
  Routine StartRoutine();
};

}  // namespace quenzo
