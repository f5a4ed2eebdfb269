/*
 * Writes one team's score each frame, taking the pair of totals from the local network player in
 * capture the flag, from the capture controller in capture points, and from the player's own
 * tallies otherwise. While an object it needs is missing, Update returns early and the label keeps
 * its last text.
 */
#include "game/match/indicators/team_score_label.h"

#include <cmath>
#include <string>

#include "engine/ui/ui_label.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/capture_score_controller.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(TeamScoreLabel);

void TeamScoreLabel::Describe(Schema<TeamScoreLabel>& schema) {
  schema.Required("label", &TeamScoreLabel::label)
      .Field("showOtherTeam", &TeamScoreLabel::showOtherTeam)
      .Field("leadColour", &TeamScoreLabel::leadColour);
}

void TeamScoreLabel::Update() {
  const Ref<ItemManager>& items = ItemManager::sharedManager;
  if (!items || !PlayerController::Local()) return;
  const Ref<MatchNetworkPlayer>& me = items->myNetworkPlayer;
  // Without a network player the own team counts as blue. For a red player the own label shows red
  // and the other one blue.
  const int shown = ShownTeam(me && me->team == TeamSide::kRed, showOtherTeam);
  int first = 0;
  int second = 0;
  if (PlayerController::MatchMode() == GameMode::kCaptureTheFlag) {
    if (!me) return;
    first = me->team1Score;
    second = me->team2Score;
  } else if (MatchModeState::get_CurrentMode() == GameMode::kCapturePoints) {
    const Ref<CaptureScoreController>& points = CaptureScoreController::instance;
    if (!points) return;
    first = static_cast<int>(std::nearbyint(points->team1Points));
    second = static_cast<int>(std::nearbyint(points->team2Points));
  } else {
    const Ref<PlayerController> player = PlayerController::Local();
    if (!player) return;
    first = player->tallies.get_RoundScoreA();
    second = player->tallies.get_RoundScoreB();
  }
  // `first` is blue's total and `second` red's: with 3 and 5, a label for red shows 5 and compares
  // it with 3.
  const int value = shown == TeamSide::kBlue ? first : second;
  const int other = shown == TeamSide::kBlue ? second : first;
  label->set_text(std::to_string(value));
  // A tie stays white on both labels.
  label->set_color(value > other ? leadColour : Color::white);
}

}  // namespace quenzo
