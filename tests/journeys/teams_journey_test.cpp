// Two players who enter a team fight at the same moment each draw a side with nobody on either yet: they end on two
// sides, with someone to fight.

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/match/modes/team_side.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/moves.h"

namespace quenzo {
namespace {

class TeamsJourney : public Journey {};

// The world marks the first team's base, flags and names in blue and the second's in red: the score table lists the
// player's own side on the left in its colour, and the rivals' on the right in theirs.
void ExpectTheTableInTheWorldsColours(Game& game, const std::string& me) {
  const int own = PlayerController::Local()->get_Team();
  game.Press(KeyCode::Tab);
  game.WaitUntil("the score table", [] { return MatchTableScreen::IsPanelActive(); }, 5);
  game.Wait(0.5f);
  game.LookAtScreen(me + " at the score table");
  const char* ownBadge = own == 1 ? "badge_blue" : "badge_red";
  const char* rivalBadge = own == 1 ? "badge_red" : "badge_blue";
  EXPECT_EQ(game.Find("Teams/LeftTotal")->GetComponent<UISprite>()->spriteName(), ownBadge)
      << me << " is on team " << own;
  EXPECT_EQ(game.Find("Teams/RightTotal")->GetComponent<UISprite>()->spriteName(), rivalBadge)
      << me << " is on team " << own;
  const Ref<GameObject> rival = game.Find("Teams/Row6/Name");
  ASSERT_TRUE(rival && rival->activeInHierarchy()) << "the rival is not on the table";
  const Color colour = rival->GetComponent<UILabel>()->color();
  EXPECT_EQ(colour.r > colour.b, own == 1) << me << " on team " << own << " sees his rival in the wrong colour";
  game.Press(KeyCode::Tab);
  game.WaitUntil("the score table to close", [] { return !MatchTableScreen::IsPanelActive(); }, 5);
}

// Before he enters play the player is on no side yet: the table's totals stand on grey badges, as his rows do, and
// take a side's colour only once he has one, so that his side does not seem to change colour as he enters.
void ExpectNoSidesColourBeforePlay(Game& game, const std::string& me) {
  game.WaitUntil("the table's Play", [&] { return game.CanTap("Play"); }, 30);
  const auto grey = [&](const char* total) {
    const Ref<GameObject> badge = game.Find(total);
    return badge && badge->GetComponent<UISprite>()->spriteName() == "badge_grey";
  };
  game.WaitUntil("the totals on grey badges", [&] { return grey("Teams/LeftTotal") && grey("Teams/RightTotal"); }, 5);
  game.LookAtScreen(me + " at the table before play");
}

void EnterAtOnce(Game& game, const std::string& me, const std::string& other) {
  AwaitMenu(game);
  game.Tap("Online");
  QuickPlayWith(game, me, other);
  ExpectNoSidesColourBeforePlay(game, me);
  PlayAtTheTable(game);
  game.WaitUntil("both sides to be known", [] {
    return std::ranges::count_if(MatchSceneInitializer::players, [](const Ref<PlayerController>& player) {
             return player && player->get_Team() > TeamSide::kNone;
           }) == 2;
  });
  game.Wait(1);
  std::vector<int> teams;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player) teams.push_back(player->get_Team());
  }
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_NE(teams[0], teams[1]) << "both players fight on side " << teams[0];
  ExpectTheTableInTheWorldsColours(game, me);
  game.Cue(me + " seen");
  game.AwaitCue(other + " seen");
}

TEST_F(TeamsJourney, TwoPlayersWhoEnterATeamFightTogetherFightOnTwoSides) {
  PlayTogether({{TrainedProfile().WithLevel(2), [](Game& game) { EnterAtOnce(game, "one", "two"); }},
                {TrainedProfile().WithLevel(2), [](Game& game) { EnterAtOnce(game, "two", "one"); }}});
}

// Both players see the mode they play on the HUD, the one who left his training half-way as well as the trained one.
void SeeTheMode(Game& game, const std::string& me, const std::string& other, bool leavesTheTraining) {
  if (leavesTheTraining) {
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    LeaveTheTrainingHalfWay(game, me);
  }
  AwaitMenu(game);
  game.Tap("Online");
  QuickPlayWith(game, me, other);
  PlayAtTheTable(game);
  game.Wait(1);
  EXPECT_TRUE(game.Sees("Team fight")) << me << " is not told the mode he plays";
  EXPECT_TRUE(game.Sees("Click the view, then move the mouse to look around"))
      << me << " is not told to click the view";
  game.LookAtScreen(me + " in the team fight");
  game.Cue(me + " seen");
  game.AwaitCue(other + " seen");
}

TEST_F(TeamsJourney, BothPlayersSeeTheModeTheyPlay) {
  PlayTogether({{TrainedProfile().WithLevel(2), [](Game& game) { SeeTheMode(game, "trained", "untrained", false); }},
                {FreshProfile(), [](Game& game) { SeeTheMode(game, "untrained", "trained", true); }}});
}

}  // namespace
}  // namespace quenzo
