/*
 * Recounts both sides from the shared player list in each frame and opens or closes the two
 * buttons to match, so a player who joins, leaves or changes sides needs no event. Outside the
 * three team modes the component switches itself off at its start.
 */
#include "game/match/modes/team_choice_buttons.h"

#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "engine/ui/controls/ui_button.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/setup/match_scene_initializer.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(TeamChoiceButtons);

void TeamChoiceButtons::Describe(Schema<TeamChoiceButtons>& schema) {
  schema.Field("team1Button", &TeamChoiceButtons::team1Button).Field("team2Button", &TeamChoiceButtons::team2Button);
}

bool TeamChoiceButtons::MayJoin(int own, int other, int maxPlayers) {
  // The half is a whole-number division: in a room of 5 a side may grow to 2 players, not 3.
  return own < maxPlayers / 2 && own - other <= 1;
}

void TeamChoiceButtons::Start() {
  if (MatchNetworkPlayer::MatchMode() != GameMode::kTeamFight &&
      MatchNetworkPlayer::MatchMode() != GameMode::kCaptureTheFlag &&
      MatchNetworkPlayer::MatchMode() != GameMode::kCapturePoints)
    set_enabled(false);
}

void TeamChoiceButtons::Update() {
  team1Count = 0;
  team2Count = 0;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (!player) continue;
    if (player->team == TeamSide::kBlue) ++team1Count;
    if (player->team == TeamSide::kRed) ++team2Count;
  }
  // Without a room there is no size to judge by, so both buttons stay open.
  team1Allowed = true;
  team2Allowed = true;
  if (const Ref<Room> room = RoomNetwork::room()) {
    team1Allowed = MayJoin(team1Count, team2Count, room->maxPlayers());
    team2Allowed = MayJoin(team2Count, team1Count, room->maxPlayers());
  }
  if (team1Button && team1Button->isEnabled() != team1Allowed) team1Button->set_isEnabled(team1Allowed);
  if (team2Button && team2Button->isEnabled() != team2Allowed) team2Button->set_isEnabled(team2Allowed);
}

}  // namespace quenzo
