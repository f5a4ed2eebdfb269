#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// Colours the name on a player's plate by the side the player is on: blue for the first team, red for the second, and
// white outside teams.
class TeamColorLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<TeamColorLabel>& schema);

  void SetTeamColor(int team);

 private:
  void Awake() override;

  Ref<UILabel> label;
};

}  // namespace quenzo
