#pragma once

#include "engine/base/color.h"
#include "engine/scene/scene.h"
#include "game/match/modes/team_side.h"

namespace quenzo {

class UILabel;

// A team's score on the HUD of a team match: the player's own team's, or the other's; coloured while it leads.
class TeamScoreLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<TeamScoreLabel>& schema);

  // Which team a label shows: the own team unless it shows the other.
  static int ShownTeam(bool ownTeamIsRed, bool showOtherTeam) {
    return showOtherTeam == ownTeamIsRed ? TeamSide::kBlue : TeamSide::kRed;
  }

  Ref<UILabel> label;
  bool showOtherTeam = false;
  Color leadColour{1, 1, 0, 1};

 private:
  void Update() override;
};

}  // namespace quenzo
