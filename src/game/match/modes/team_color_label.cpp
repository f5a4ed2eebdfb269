/*
 * Finds the label on its own object when it wakes and, when given a side, colours that label from
 * a small table.
 */
#include "game/match/modes/team_color_label.h"

#include "engine/ui/ui_label.h"
#include "game/match/modes/team_side.h"

namespace quenzo {

QUENZO_REGISTER(TeamColorLabel);

namespace {

constexpr Color kTeamColours[] = {Color(1, 1, 1, 1), Color(0, 0, 1, 1), Color(1, 0, 0, 1)};

}  // namespace

void TeamColorLabel::Describe(Schema<TeamColorLabel>&) {}

void TeamColorLabel::Awake() {
  label = GetComponent<UILabel>();
}

void TeamColorLabel::SetTeamColor(int team) {
  // The side is the index, so a number outside the table falls back to white.
  if (label) label->set_color(kTeamColours[TeamSide::IsSide(team) ? team : TeamSide::kNone]);
}

}  // namespace quenzo
