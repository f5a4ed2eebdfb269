// Two players who enter a team fight at the same moment each draw a side with nobody on either yet: they end on two
// sides, with someone to fight.

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/base/clock.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/participant_sides.h"
#include "game/match/player/player_controller.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/levels/experience_controller.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"
#include "support/moves.h"

namespace quenzo {
namespace {

TestProfile Named(const char* name);

class TeamsJourney : public Journey {
 protected:
  using PartOfThree = void (*)(Game& game, const std::string& me, const std::vector<std::string>& others);

  // Hazel, Basil and Sorrel, three friends, each play `part`, told the names of the other two.
  void PlayTheThree(PartOfThree part) {
    const auto plays = [part](const char* me, std::vector<std::string> others) {
      return [part, me, others](Game& game) { part(game, me, others); };
    };
    PlayTogether({{Named("Hazel"), plays("Hazel", {"Basil", "Sorrel"})},
                  {Named("Basil"), plays("Basil", {"Hazel", "Sorrel"})},
                  {Named("Sorrel"), plays("Sorrel", {"Hazel", "Basil"})}});
  }
};

// The score table lists the player's own side on the left in blue, whichever team he plays on, and his rivals' on the
// right in red.
void ExpectTheTableInItsSidesColours(Game& game, const std::string& me) {
  const int own = PlayerController::Local()->get_Team();
  game.Hold(KeyCode::Tab);
  game.WaitUntil("the score table", [] { return MatchTableScreen::IsPanelActive(); }, 5);
  game.Wait(0.5f);
  game.LookAtScreen(me + " at the score table");
  EXPECT_EQ(game.Find("Teams/LeftTotal")->GetComponent<UISprite>()->spriteName(), "badge_blue")
      << me << " is on team " << own;
  EXPECT_EQ(game.Find("Teams/RightTotal")->GetComponent<UISprite>()->spriteName(), "badge_red")
      << me << " is on team " << own;
  const Ref<GameObject> rival = game.Find("Teams/Row6/Name");
  ASSERT_TRUE(rival && rival->activeInHierarchy()) << "the rival is not on the table";
  const Color colour = rival->GetComponent<UILabel>()->color();
  EXPECT_GT(colour.r, colour.b) << me << " on team " << own << " sees his rival in the wrong colour";
  game.Release(KeyCode::Tab);
  game.WaitUntil("the score table to close", [] { return !MatchTableScreen::IsPanelActive(); }, 5);
}

// Before he enters play the player already stands on the side he will fight on: the table's totals stand on his
// side's badge and his rivals', in the colours that the match then keeps.
void ExpectHisSidesColourBeforePlay(Game& game, const std::string& me) {
  game.WaitUntil("the table's Play", [&] { return game.CanTap("Play"); }, 30);
  const auto badge = [&](const char* total) {
    const Ref<GameObject> holder = game.Find(total);
    return holder ? std::string(holder->GetComponent<UISprite>()->spriteName()) : std::string();
  };
  game.WaitUntil(
      "the totals on the sides' badges",
      [&] {
        return badge("Teams/LeftTotal") != "badge_grey" && badge("Teams/RightTotal") != "badge_grey" &&
               badge("Teams/LeftTotal") != badge("Teams/RightTotal");
      },
      5);
  game.LookAtScreen(me + " at the table before play");
}

void EnterAtOnce(Game& game, const std::string& me, const std::string& other) {
  AwaitMenu(game);
  game.Tap("Online");
  QuickPlayWith(game, me, other);
  ExpectHisSidesColourBeforePlay(game, me);
  const std::string badgeBeforePlay = game.Find("Teams/LeftTotal")->GetComponent<UISprite>()->spriteName();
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
  ExpectTheTableInItsSidesColours(game, me);
  EXPECT_EQ(badgeBeforePlay, "badge_blue") << me << " waited without a side of his own";
  game.Cue(me + " seen");
  game.AwaitCue(other + " seen");
}

TEST_F(TeamsJourney, TwoPlayersWhoEnterATeamFightTogetherFightOnTwoSides) {
  PlayTogether({{TrainedProfile().WithLevel(2), [](Game& game) { EnterAtOnce(game, "one", "two"); }},
                {TrainedProfile().WithLevel(2), [](Game& game) { EnterAtOnce(game, "two", "one"); }}});
}

// Two sides' names, the same whoever writes them: each side's names in order, the side with the first name first.
std::string WriteSides(const std::array<std::set<std::string>, 2>& sides) {
  std::array<std::string, 2> texts;
  for (size_t side = 0; side < 2; ++side)
    for (const std::string& name : sides.at(side))
      texts.at(side) += (texts.at(side).empty() ? "" : ", ") + name;
  if (texts[1] < texts[0]) std::swap(texts[0], texts[1]);
  return "[" + texts[0] + "] against [" + texts[1] + "]";
}

// The sides as a table shows them: each column's names, sorted, the column with the
// first name in order first.
std::string SidesOnTheTable(Game& game) {
  std::array<std::set<std::string>, 2> columns;
  for (int row = 0; row < 12; ++row) {
    const Ref<GameObject> name = game.Find(fmt::format("Teams/Row{}/Name", row));
    if (name && name->activeInHierarchy())
      columns.at(row < 6 ? 0 : 1).insert(game.TextOf(fmt::format("Teams/Row{}/Name", row)));
  }
  return WriteSides(columns);
}

// The sides of the match itself, as every device holds them.
std::string SidesOfTheMatch() {
  std::array<std::set<std::string>, 2> sides;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (player && TeamSide::IsSide(player->team))
      sides.at(player->team == TeamSide::kBlue ? 0 : 1).insert(player->nickname);
  }
  return WriteSides(sides);
}

TestProfile Named(const char* name) {
  return TrainedProfile().WithLevel(2).Prepared([name] { PlayerPrefs::SetString(ProfileWindow::kNicknameKey, name); });
}

// Quick play for three friends at once, to the table of their team fight.
void QuickPlayThree(Game& game, const std::string& me, const std::vector<std::string>& others) {
  AwaitMenu(game);
  game.Tap("Online");
  game.WaitUntil("the mode choice", [] {
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    return screen && screen->maps->selectedMapCard && !screen->maps->layoutRunning;
  });
  game.Cue(me + " ready");
  for (const std::string& other : others)
    game.AwaitCue(other + " ready");
  game.Tap("QuickPlay");
  game.WaitUntil(
      "the other two in the room", [] { return RoomNetwork::inRoom() && RoomNetwork::otherPlayers().size() == 2; }, 60);
  game.WaitUntil("the table's Play", [&] { return game.CanTap("Play"); }, 30);
}

// Each waits for the other two at a cue of that name.
void AwaitTheOthers(Game& game, const std::string& me, const std::vector<std::string>& others, const std::string& cue) {
  game.Cue(me + " " + cue);
  for (const std::string& other : others)
    game.AwaitCue(other + " " + cue);
}

// The score table that Tab holds open in play shows `sides`, those that the table before play showed; `which` match's
// it is names the look at it.
void ExpectTheTableInPlayToShow(Game& game, const std::string& me, const std::string& sides, std::string_view which) {
  game.Hold(KeyCode::Tab);
  game.WaitUntil("the score table", [] { return MatchTableScreen::IsPanelActive(); }, 5);
  game.Wait(0.5f);
  game.LookAtScreen(fmt::format("{} at the table {}", me, which));
  EXPECT_EQ(SidesOnTheTable(game), sides) << me << "'s table " << which << " shows other sides than the table before";
  game.Release(KeyCode::Tab);
}

// Three friends in one team fight: the table before play shows each of them the same two sides, and they are the sides
// that the match then plays, on every device and on the table in play.
void WaitThreeAtTheTable(Game& game, const std::string& me, const std::vector<std::string>& others) {
  QuickPlayThree(game, me, others);
  game.WaitUntil(
      "all three on the table",
      [&] {
        const std::string sides = SidesOnTheTable(game);
        return std::ranges::count(sides, ',') == 1;
      },
      10);
  game.Wait(3);
  const std::string before = SidesOnTheTable(game);
  game.LookAtScreen(me + " at the table before play");
  game.Cue(me + " sees", before);
  for (const std::string& other : others)
    EXPECT_EQ(game.AwaitCue(other + " sees"), before) << me << " and " << other << " see other sides before play";
  game.Tap("Play", 60);
  game.WaitUntil("the three figures", [] { return MatchSceneInitializer::players.size() == 3; }, 60);
  game.WaitUntil("every side known", [] {
    return std::ranges::count_if(MatchSceneInitializer::networkPlayers, [](const Ref<MatchNetworkPlayer>& player) {
             return player && TeamSide::IsSide(player->team);
           }) == 3;
  });
  game.Wait(2);
  EXPECT_EQ(SidesOfTheMatch(), before) << me << " was shown other sides than the match plays";
  ExpectTheTableInPlayToShow(game, me, before, "in play");
  AwaitTheOthers(game, me, others, "done");
}

TEST_F(TeamsJourney, ThreeFriendsSeeOneTableOfSidesBeforePlayAndItIsTheMatchs) {
  PlayTheThree(WaitThreeAtTheTable);
}

// The sides as a table shows them at a glance: each column's names, those in the grey of a player without a side yet
// marked so, in the same form as the match's sides.
std::string SidesAsShown(Game& game) {
  std::array<std::set<std::string>, 2> columns;
  for (int row = 0; row < 12; ++row) {
    const Ref<GameObject> name = game.Find(fmt::format("Teams/Row{}/Name", row));
    if (!name || !name->activeInHierarchy()) continue;
    // The player's own row is white on a white plate, and the totals' badges tell whether he has a side yet.
    const Color colour = name->GetComponent<UILabel>()->color();
    const bool own = colour == Color::white;
    const bool sideless = own ? game.Find("Teams/LeftTotal")->GetComponent<UISprite>()->spriteName() == "badge_grey"
                              : colour.r == colour.g && colour.g == colour.b;
    columns.at(row < 6 ? 0 : 1).insert(game.TextOf(fmt::format("Teams/Row{}/Name", row)) + (sideless ? "?" : ""));
  }
  return WriteSides(columns);
}

// How many players the table lists, on a side or not.
int NamesOnTheTable(Game& game) {
  int names = 0;
  for (int row = 0; row < 12; ++row) {
    const Ref<GameObject> name = game.Find(fmt::format("Teams/Row{}/Name", row));
    if (name && name->activeInHierarchy()) ++names;
  }
  return names;
}

// From the moment a player's table lists the three of them, it shows them on their sides at once, never moves one of
// them after, and shows the sides that the others' tables show and the match then plays. Answers those sides.
std::string WatchTheTableFill(Game& game, const std::string& me, const std::vector<std::string>& others) {
  game.WaitUntil("all three on the table", [&] { return NamesOnTheTable(game) == 3; }, 60);
  const double listed = Clock::Seconds();
  std::string sides;
  double sided = 0;
  std::set<std::string> after;
  while (Clock::Seconds() < listed + 3) {
    const std::string shown = SidesAsShown(game);
    if (sides.empty() && shown.find('?') == std::string::npos) {
      sides = shown;
      sided = Clock::Seconds();
    }
    if (!sides.empty()) after.insert(shown);
    game.Step();
  }
  game.LookAtScreen(me + " at the table before play");
  EXPECT_FALSE(sides.empty()) << me << "'s table shows a player without a side for 3 s";
  EXPECT_LT(sided - listed, 0.5) << me << "'s table lists a player without a side for " << sided - listed << " s";
  EXPECT_EQ(after, std::set<std::string>{sides}) << me << "'s table moves a player from side to side";
  game.Cue(me + " sees", sides);
  for (const std::string& other : others)
    EXPECT_EQ(game.AwaitCue(other + " sees"), sides) << me << " and " << other << " see other sides before play";
  return sides;
}

// Into play from the table: every device plays the sides that its table showed.
void PlayTheSidesShown(Game& game, const std::string& me, const std::string& sides) {
  game.Tap("Play", 60);
  game.WaitUntil("the three figures", [] { return MatchSceneInitializer::players.size() == 3; }, 60);
  game.WaitUntil("every side known", [] {
    return std::ranges::count_if(MatchSceneInitializer::networkPlayers, [](const Ref<MatchNetworkPlayer>& player) {
             return player && TeamSide::IsSide(player->team);
           }) == 3;
  });
  game.Wait(1);
  EXPECT_EQ(SidesOfTheMatch(), sides) << me << " was shown other sides than the match plays";
}

// Three friends who press Quick Play together: each table has the three on their sides as soon as it lists them, two
// against one, the same on every table, and the match plays those sides.
TEST_F(TeamsJourney, ThreeWhoComeTogetherAreOnTheirSidesAsSoonAsTheTableListsThem) {
  const auto arrives = [](const char* me, std::vector<std::string> others) {
    return [me, others](Game& game) {
      AwaitMenu(game);
      game.Tap("Online");
      game.WaitUntil("the mode choice", [] {
        const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
        return screen && screen->maps->selectedMapCard && !screen->maps->layoutRunning;
      });
      AwaitTheOthers(game, me, others, "ready");
      game.Tap("QuickPlay");
      const std::string sides = WatchTheTableFill(game, me, others);
      EXPECT_TRUE(sides.find(", ") != std::string::npos && sides.find("[]") == std::string::npos)
          << "not two against one: " << sides;
      PlayTheSidesShown(game, me, sides);
      AwaitTheOthers(game, me, others, "done");
    };
  };
  PlayTogether({{Named("Hazel"), arrives("Hazel", {"Basil", "Sorrel"})},
                {Named("Basil"), arrives("Basil", {"Hazel", "Sorrel"})},
                {Named("Sorrel"), arrives("Sorrel", {"Hazel", "Basil"})}});
}

// Two friends are in play when the third comes: his table before play shows him on a side at once, the sides that the
// two see on their tables in play, and he plays on it.
TEST_F(TeamsJourney, OneWhoComesLateIsShownTheSidesInPlayAndTakesHisAtOnce) {
  const auto early = [](const char* me, const char* mate) {
    return [me, mate](Game& game) {
      AwaitMenu(game);
      game.Tap("Online");
      QuickPlayWith(game, me, mate);
      PlayAtTheTable(game);
      game.Cue(std::string(me) + " plays");
      game.WaitUntil("the third in the room", [] { return RoomNetwork::otherPlayers().size() == 2; }, 60);
      const std::string late = game.AwaitCue("Sorrel sees");
      game.Hold(KeyCode::Tab);
      game.WaitUntil("the score table", [] { return MatchTableScreen::IsPanelActive(); }, 5);
      game.Wait(0.5f);
      game.LookAtScreen(std::string(me) + " at the table in play");
      const std::string mine = SidesAsShown(game);
      EXPECT_EQ(mine, late) << me << "'s table in play shows other sides than Sorrel's before play";
      game.Release(KeyCode::Tab);
      game.Cue(std::string(me) + " sees", mine);
      game.WaitUntil("Sorrel's figure", [] { return MatchSceneInitializer::players.size() == 3; }, 60);
      game.Wait(1);
      EXPECT_EQ(SidesOfTheMatch(), late) << me << " plays on other sides than Sorrel was shown";
      AwaitTheOthers(game, me, {mate, "Sorrel"}, "done");
    };
  };
  const auto late = [](Game& game) {
    AwaitMenu(game);
    game.Tap("Online");
    game.WaitUntil("the mode choice", [] {
      const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
      return screen && screen->maps->selectedMapCard && !screen->maps->layoutRunning;
    });
    game.AwaitCue("Hazel plays");
    game.AwaitCue("Basil plays");
    game.Tap("QuickPlay");
    const std::string sides = WatchTheTableFill(game, "Sorrel", {"Hazel", "Basil"});
    PlayTheSidesShown(game, "Sorrel", sides);
    AwaitTheOthers(game, "Sorrel", {"Hazel", "Basil"}, "done");
  };
  PlayTogether(
      {{Named("Hazel"), early("Hazel", "Basil")}, {Named("Basil"), early("Basil", "Hazel")}, {Named("Sorrel"), late}});
}

// Each name on the table with the kills beside it, sorted: "Basil 1, Hazel 0, Sorrel 2".
std::string KillsOnTheTable(Game& game) {
  std::set<std::string> lines;
  for (int row = 0; row < 12; ++row) {
    const std::string at = fmt::format("Teams/Row{}", row);
    const Ref<GameObject> name = game.Find(at + "/Name");
    if (name && name->activeInHierarchy()) lines.insert(game.TextOf(at + "/Name") + " " + game.TextOf(at + "/Kills"));
  }
  std::string text;
  for (const std::string& line : lines)
    text += (text.empty() ? "" : ", ") + line;
  return text;
}

// Between two matches, while `reading` still reads the result: each name in a side's colour is that of a player who
// has taken that side for the next match, in its column, and each who has yet to take one waits in no side's colour,
// not in the column he finished in, which may be the viewer's own now.
void ExpectOnlyTheSidesTakenOnTheTable(Game& game, const std::string& me, const std::string& reading,
                                       std::string_view which = "at the table between the matches") {
  const Ref<MatchNetworkPlayer> mine = MatchNetworkPlayer::Local();
  game.WaitUntil("the sides of those at the table", [&] {
    return std::ranges::count_if(MatchSceneInitializer::networkPlayers, [](const Ref<MatchNetworkPlayer>& player) {
             return player && TeamSide::IsSide(player->team);
           }) == 2;
  });
  game.Wait(0.5f);
  game.LookAtScreen(fmt::format("{} {} while {} reads the result", me, which, reading));
  int listed = 0;
  for (int row = 0; row < 12; ++row) {
    const Ref<GameObject> name = game.Find(fmt::format("Teams/Row{}/Name", row));
    if (!name || !name->activeInHierarchy()) continue;
    const std::string who = game.TextOf(fmt::format("Teams/Row{}/Name", row));
    const auto copy = std::ranges::find_if(MatchSceneInitializer::networkPlayers,
                                           [&](const auto& player) { return player && player->nickname == who; });
    ASSERT_NE(copy, MatchSceneInitializer::networkPlayers.end()) << me << "'s table " << which << " lists " << who;
    ++listed;
    const Color colour = name->GetComponent<UILabel>()->color();
    const bool sideless = colour != Color::white && colour.r == colour.g && colour.g == colour.b;
    if ((*copy)->team == MatchNetworkPlayer::kReset) {
      EXPECT_EQ(who, reading) << me << " has taken no side yet";
      EXPECT_TRUE(sideless) << me << "'s table " << which << " shows " << who
                            << ", who has yet to take a side, on one, in the " << (row < 6 ? "left" : "right")
                            << " column; " << me << " is on side " << mine->team << " and " << who
                            << " finished on side " << (*copy)->previousTeam;
    } else {
      EXPECT_FALSE(sideless) << me << "'s table shows " << who << " without the side he has taken";
      EXPECT_EQ(row < 6, (*copy)->team == mine->team)
          << me << "'s table shows " << who << " in the wrong column for side " << (*copy)->team;
    }
  }
  EXPECT_EQ(listed, 3) << me << "'s table " << which;
}

enum class FirstMatch { Drawn, Won };

// The three of a team fight follow its result to the table together: once it has settled, every table shows the same
// two sides, those that the next match in the room plays, beside what each scored in the match that ended. The first
// match is drawn with nobody's shot fired, or won by the side that brings a rival down first.
// The three play their first match to its result, and answer what its score table showed in play.
std::string FightToTheResult(Game& game, const std::string& me, const std::vector<std::string>& others,
                             FirstMatch end) {
  QuickPlayThree(game, me, others);
  const std::string first = WatchTheTableFill(game, me, others);
  PlayTheSidesShown(game, me, first);
  const Ref<MatchNetworkPlayer> mine = MatchNetworkPlayer::Local();
  AwaitTheOthers(game, me, others, "in the first match");
  if (end == FirstMatch::Won) {
    // They hunt until a side is ahead; then all hold their fire.
    HuntUntil(
        game,
        [&] {
          if (me != "Hazel") return game.IsCued("a side ahead");
          return mine->sides->LeadingTeam() != TeamSide::kNone;
        },
        40);
    if (me == "Hazel") game.Cue("a side ahead");
    if (!game.IsCued("a side ahead")) {
      ADD_FAILURE() << me << " hunted 40 s and no side went ahead";
      return {};
    }
    // One brought down last gets back in, to hold the score table open like the others.
    game.WaitUntil(
        "the body back in the match",
        [&] {
          GetBackIn(game);
          return PlayerController::Local() && !PlayerController::Local()->get_IsDead();
        },
        15);
    AwaitTheOthers(game, me, others, "holds his fire");
    game.Wait(1.5f);
  }
  game.Hold(KeyCode::Tab);
  game.WaitUntil("the score table", [] { return MatchTableScreen::IsPanelActive(); }, 5);
  game.Wait(0.5f);
  const std::string scores = KillsOnTheTable(game);
  game.Release(KeyCode::Tab);
  AwaitTheOthers(game, me, others, "read the scores");
  if (me == "Hazel") EndTheMatchIn(game, 3);
  game.WaitUntil("the end of the match", [&] { return mine->matchEnded; }, 30);
  game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, 10);
  game.LookAtScreen(me + " at the result of the first match");
  AwaitTheOthers(game, me, others, "at the result");
  return scores;
}

// From the result to the table between the matches, past any new level's window over it.
void ContinueToTheTable(Game& game, const std::string& me) {
  game.Tap("Continue");
  // A new level's window may come over the table; its back key leads on to the table.
  game.Wait(1);
  for (int window = 0; window < 4; ++window) {
    const Ref<ExperienceController> levels = ExperienceController::get_Instance();
    if (!levels || !levels->get_IsLevelUpWindowShown()) break;
    game.LookAtScreen(me + " with a level-up window over the table");
    game.Back();
    game.Wait(1);
  }
  game.WaitUntil("the table's Play", [&] { return game.CanTap("Play"); }, 10);
}

void FightTwiceInOneRoom(Game& game, const std::string& me, const std::vector<std::string>& others, FirstMatch end) {
  const std::string scores = FightToTheResult(game, me, others, end);
  // Each reads his result for a while of his own before he goes on; Sorrel until the other two have seen the table.
  if (me == "Sorrel") {
    for (const std::string& other : others)
      game.AwaitCue(other + " saw the table");
  } else {
    game.Wait(me == "Hazel" ? 0 : 1);
  }
  ContinueToTheTable(game, me);
  if (me != "Sorrel") {
    ExpectOnlyTheSidesTakenOnTheTable(game, me, "Sorrel");
    game.Cue(me + " saw the table");
  }
  AwaitTheOthers(game, me, others, "at the table");
  game.Wait(MatchNetworkPlayer::kSideWaitSeconds + 1);
  const std::string next = SidesOnTheTable(game);
  game.LookAtScreen(me + " at the table between the two matches");
  EXPECT_EQ(std::ranges::count(next, ','), 1) << me << "'s table between the matches: " << next;
  EXPECT_EQ(KillsOnTheTable(game), scores) << me << "'s table between the matches lost the scores of the first";
  game.Cue(me + " sees next", next);
  for (const std::string& other : others) {
    EXPECT_EQ(game.AwaitCue(other + " sees next"), next)
        << me << " and " << other << " see other sides between the matches";
  }
  PlayTheSidesShown(game, me, next);
  ExpectTheTableInPlayToShow(game, me, next, "of the second match");
  AwaitTheOthers(game, me, others, "done");
}

TEST_F(TeamsJourney, TheTableBetweenTwoMatchesShowsEveryoneTheSidesOfTheNext) {
  PlayTheThree([](Game& game, const std::string& me, const std::vector<std::string>& others) {
    FightTwiceInOneRoom(game, me, others, FirstMatch::Drawn);
  });
}

TEST_F(TeamsJourney, AfterAWinTheTableBetweenTwoMatchesShowsEveryoneTheSidesOfTheNext) {
  PlayTheThree([](Game& game, const std::string& me, const std::vector<std::string>& others) {
    FightTwiceInOneRoom(game, me, others, FirstMatch::Won);
  });
}

// Hazel and Basil go on into the next match while Sorrel still reads the result of the first, within the time that
// the result waits before it goes on by itself: the score table that Tab holds open in their play lists him in no
// side's colour, beside neither side, until he has taken his.
void GoOnWhileOneReadsTheResult(Game& game, const std::string& me, const std::vector<std::string>& others,
                                FirstMatch end) {
  FightToTheResult(game, me, others, end);
  if (me == "Sorrel") {
    game.WaitUntil(
        "the others to see the table in play",
        [&] {
          return std::ranges::all_of(others,
                                     [&](const auto& other) { return game.IsCued(other + " saw the table in play"); });
        },
        45);
    game.LookAtScreen("Sorrel still at the result while the others play");
    EXPECT_EQ(MatchNetworkPlayer::Local()->team, MatchNetworkPlayer::kReset) << "Sorrel took a side at the result";
    ContinueToTheTable(game, me);
    AwaitTheOthers(game, me, others, "done");
    return;
  }
  game.Wait(me == "Hazel" ? 0 : 1);
  ContinueToTheTable(game, me);
  ExpectOnlyTheSidesTakenOnTheTable(game, me, "Sorrel");
  game.Tap("Play", 60);
  game.WaitUntil(
      "the body in the next match",
      [] { return PlayerController::Local() && !PlayerController::Local()->get_IsDead(); }, 60);
  game.Cue(me + " in play");
  for (const std::string& other : others) {
    if (other != "Sorrel") game.AwaitCue(other + " in play");
  }
  game.Wait(1);
  game.Hold(KeyCode::Tab);
  game.WaitUntil("the score table", [] { return MatchTableScreen::IsPanelActive(); }, 5);
  ExpectOnlyTheSidesTakenOnTheTable(game, me, "Sorrel", "in play");
  game.Release(KeyCode::Tab);
  game.Cue(me + " saw the table in play");
  AwaitTheOthers(game, me, others, "done");
}

TEST_F(TeamsJourney, TwoWhoGoOnAfterADrawSeeTheOneStillAtTheResultWithoutASideInPlay) {
  PlayTheThree([](Game& game, const std::string& me, const std::vector<std::string>& others) {
    GoOnWhileOneReadsTheResult(game, me, others, FirstMatch::Drawn);
  });
}

TEST_F(TeamsJourney, TwoWhoGoOnAfterAWinSeeTheOneStillAtTheResultWithoutASideInPlay) {
  PlayTheThree([](Game& game, const std::string& me, const std::vector<std::string>& others) {
    GoOnWhileOneReadsTheResult(game, me, others, FirstMatch::Won);
  });
}

// The two of a team fight follow its result to the table; Basil leaves by a map card for the next match, and Hazel's
// table between the matches lists him no more from that moment, whichever side she has taken for the next, and says
// that the others have left; nor does the score table of her next match.
void LeaveByAMapCardOrStay(Game& game, const std::string& me, const std::string& other) {
  AwaitMenu(game);
  game.Tap("Online");
  QuickPlayWith(game, me, other);
  PlayAtTheTable(game);
  const Ref<MatchNetworkPlayer> mine = MatchNetworkPlayer::Local();
  AwaitTheOthers(game, me, {other}, "in the match");
  if (me == "Hazel") EndTheMatchIn(game, 3);
  game.WaitUntil("the end of the match", [&] { return mine->matchEnded; }, 30);
  game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, 10);
  game.Tap("Continue");
  game.Wait(1);
  for (int window = 0; window < 4; ++window) {
    const Ref<ExperienceController> levels = ExperienceController::get_Instance();
    if (!levels || !levels->get_IsLevelUpWindowShown()) break;
    game.Back();
    game.Wait(1);
  }
  game.WaitUntil("the table's Play", [&] { return game.CanTap("Play"); }, 10);
  if (me == "Basil") {
    game.AwaitCue("Hazel sees Basil");
    game.WaitUntil("the maps for the next match", [&] { return game.CanTap("NextMaps/Other"); }, 10);
    // He reads the table a while before he chooses; a card takes no tap in its first seconds.
    game.Wait(3);
    const std::string map = game.Scene();
    game.Tap("NextMaps/Other");
    game.WaitUntil(
        "the table of the next map",
        [&] { return game.Scene() != map && !SceneManager::IsLoading() && MatchTableScreen::IsPanelActive(); }, 60);
    game.Cue("Basil left");
    game.AwaitCue("Hazel done");
    return;
  }
  game.WaitUntil("the table to list Basil", [&] { return game.Sees("Basil"); }, 5);
  int basilsSide = TeamSide::kNone;
  for (const Ref<MatchNetworkPlayer>& record : MatchSceneInitializer::networkPlayers) {
    if (record && record->nickname == "Basil") basilsSide = record->previousTeam;
  }
  game.LookAtScreen("Hazel at the table between the matches with Basil");
  game.Cue("Hazel sees Basil");
  game.WaitUntil("Basil to leave the room", [] { return RoomNetwork::otherPlayers().empty(); }, 30);
  game.Wait(0.5f);
  game.LookAtScreen(fmt::format("Hazel at the table between the matches, Basil gone, on side {}", mine->team));
  EXPECT_FALSE(game.Sees("Basil")) << "Hazel's table between the matches lists Basil, who has left, with Hazel on side "
                                   << mine->team << " and Basil last on side " << basilsSide;
  // Alone now, she is told that the others have gone, not that nobody has come.
  EXPECT_TRUE(game.Sees("Everyone else has left (1 of 10 players)"));
  EXPECT_FALSE(game.Sees("Nobody else is here yet"));
  game.Tap("Play");
  game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
  game.Hold(KeyCode::Tab);
  game.WaitUntil("the score table", [] { return MatchTableScreen::IsPanelActive(); }, 5);
  game.Wait(0.5f);
  game.LookAtScreen("Hazel at the score table of the next match");
  EXPECT_FALSE(game.Sees("Basil")) << "the score table in play lists Basil, who has left";
  game.Release(KeyCode::Tab);
  game.AwaitCue("Basil left");
  game.Cue("Hazel done");
}

TEST_F(TeamsJourney, OneWhoLeavesByAMapCardIsGoneFromTheOthersTableAtOnce) {
  PlayTogether({{Named("Hazel"), [](Game& game) { LeaveByAMapCardOrStay(game, "Hazel", "Basil"); }},
                {Named("Basil"), [](Game& game) { LeaveByAMapCardOrStay(game, "Basil", "Hazel"); }}});
}

// Where the name over the player's head stands on the screen, in pixels; empty while no plate shows him.
Rect PlateOf(const Ref<PlayerController>& player) {
  if (!NamePlatePool::instance) return {};
  for (const Ref<NamePlate>& plate : NamePlatePool::instance->get_Plates()) {
    if (plate && plate->gameObject()->activeInHierarchy() && plate->kind == NamePlateKind::Player &&
        plate->target == player->transform() && plate->nameLabel->gameObject()->activeInHierarchy())
      return PixelsOf(plate->nameLabel->transform());
  }
  return {};
}

// A team-mate's name shows through the walls: turned so that his head stands under the hearts, the player reads his
// name below them, and the hearts stay whole.
void TurnTheMatesNameOntoTheHearts(Game& game, const std::string& me, const std::vector<std::string>& others) {
  QuickPlayThree(game, me, others);
  game.Tap("Play", 60);
  game.WaitUntil("the three figures", [] { return MatchSceneInitializer::players.size() == 3; }, 60);
  game.WaitUntil("every side known", [] {
    return std::ranges::count_if(MatchSceneInitializer::players, [](const Ref<PlayerController>& player) {
             return player && TeamSide::IsSide(player->get_Team());
           }) == 3;
  });
  game.Wait(2);
  const Ref<PlayerController> self = PlayerController::Local();
  Ref<PlayerController> mate;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players)
    if (player && !player->isMine && player->get_Team() == self->get_Team()) mate = player;
  AwaitTheOthers(game, me, others, "sees the sides");
  if (mate) {
    const Rect hearts = PixelsOf(game.Find("Health/Heart0")->transform());
    const Rect last = PixelsOf(game.Find("Health/Heart8")->transform());
    const Rect row = Rect::MinMaxRect(hearts.xMin(), hearts.yMin(), last.xMax(), hearts.yMax());
    const Vector2 wanted = row.center();
    const Ref<Camera> view = self->playerCamera;
    // Aimed a little off his head, by what the screen shows of where his name stands.
    Vector3 aim = mate->myTransform->position();
    for (int turn = 0; turn < 12; ++turn) {
      AimAt(game, aim, 60, 0.5f);
      const Vector3 head = view->WorldToScreenPoint(mate->myTransform->position() + Vector3(0, 0.6f, 0));
      const Vector2 off = wanted - Vector2(head.x, head.y);

      if (off.magnitude() < 12) break;
      const float perPixel = 2 * std::tan(view->fieldOfView * 0.5f * Mathf::Deg2Rad) *
                             Vector3::Distance(view->transform()->position(), aim) /
                             static_cast<float>(Screen::height());
      aim -= (view->transform()->right() * off.x + view->transform()->up() * off.y) * perPixel;
    }
    game.Wait(0.3f);
    game.LookAtScreen(me + " with his team-mate's name where the hearts are");
    const Rect plate = PlateOf(mate);
    EXPECT_GT(plate.width, 0) << me << " sees no plate over his team-mate";
    EXPECT_FALSE(plate.Overlaps(row)) << me << " reads his team-mate's name over the hearts";
  }
  AwaitTheOthers(game, me, others, "done");
}

TEST_F(TeamsJourney, ATeamMatesNameStandsClearOfTheHearts) {
  PlayTheThree(TurnTheMatesNameOntoTheHearts);
}

// Both players see the mode they play on the HUD, the one who left his training half-way as well as the trained one.
void SeeTheMode(Game& game, const std::string& me, const std::string& other, bool leavesTheTraining) {
  if (leavesTheTraining) {
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    LeaveTheTrainingHalfWay(game);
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
