#pragma once

#include "engine/scene/script_behaviour.h"

namespace quenzo {

class ButtonHandler;
class UILabel;
class UISprite;

// The player's league badge, title and points in a menu. A tap opens the league page of the profile.
class LeaguePanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<LeaguePanel>& schema);

  void Refresh();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OpenLeaguePage();

  Ref<GameObject> root;
  Ref<UISprite> badge;
  Ref<UILabel> nameLabel;
  Ref<UILabel> pointsLabel;
  Ref<ButtonHandler> button;
};

}  // namespace quenzo
