// The result of an online match in each of its states: whatever it shows, it leads on to the menu by what it draws and
// by the back key, and what the match paid is the profile's before the result shows it.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/hud/chat_window.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_gift.h"
#include "game/match/results/match_result_sequence.h"
#include "game/match/results/match_result_table.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/popups/popup_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/match_rating.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "support/clan_steps.h"
#include "support/journey.h"
#include "support/matches.h"
#include "support/showdown.h"

namespace quenzo {
namespace {

class ResultsJourney : public Journey {};

// How the player goes on from each screen of the result: by what it draws, or by the back key alone.
enum class Way { Tapped, Back };

// What the profile holds of a player's progress: his coins, and his experience counted from the first level.
struct Progress {
  int coins = 0;
  int experience = 0;
  int level = 1;
};

int ExperienceFromTheStart(int level, int experience) {
  const std::vector<int>& thresholds = PlayerExperience::experienceThresholds();
  int total = experience;
  for (int passed = 1; passed < level; ++passed)
    total += thresholds.at(static_cast<size_t>(passed));
  return total;
}

// As the saved profile holds it, which a restart reads.
Progress Saved() {
  const int level = PlayerExperience::GetStoredLevel();
  int experience = Storage::GetInt(PlayerExperience::kExperienceKey);
  return {Storage::GetInt(CoinsCurrency::CoinsKey), ExperienceFromTheStart(level, experience), level};
}

// The coins that the levels after `from` up to `to` pay as they are reached.
int LevelCoins(int from, int to) {
  int coins = 0;
  for (int level = from + 1; level <= to; ++level)
    coins += PlayerExperience::coinRewards().at(static_cast<size_t>(level - 1));
  return coins;
}

// What a case sets up on the first player's profile, and what his result then shows over the table: the gift that
// falls due as the match ends, a level reached by the match, the item offered after it, a new league with its
// rewards' panel.
enum class Extra { None, Gift, LevelUp, Offer, League };

struct Case {
  const char* name;
  int mode;
  int kills;        // By the first player of the second, who stands still for them.
  int returnKills;  // Then by the second of the first.
  Extra extra;
  Way way;
  // The titles that each player's result shows.
  const char* firstTitle;
  const char* secondTitle;
  int secondLevel = 1;
  // Whether the first player's game is killed the moment his result shows.
  bool killed = false;
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return std::string(info.param.name) + (info.param.way == Way::Tapped ? "ByTaps" : "ByTheBackKey");
}

class ResultsJourneyOf : public ResultsJourney, public testing::WithParamInterface<Case> {};

TestProfile ProfileFor(const Case& c, bool first) {
  TestProfile profile = TrainedProfile().StartingIn("Blank").WithCoins(10);
  // The first player's result holds what flies and opens over it, and he plays it on a game that draws every frame;
  // the second's screens are drawn as they are looked at.
  if (first) profile.Drawn();
  if (!first) {
    if (c.secondLevel > 1) profile.WithLevel(c.secondLevel);
    return profile;
  }
  if (c.extra == Extra::LevelUp) {
    profile.Prepared([] {
      const int level = 2;
      Storage::SetInt(PlayerExperience::LevelReachedKey(level), 1, true);
      Storage::SetInt(PlayerExperience::kExperienceKey,
                      PlayerExperience::experienceThresholds().at(static_cast<size_t>(level)) - 3);
    });
  }
  // The gift promised while he was new falls due at his next match's end, now that his new matches have run out.
  if (c.extra == Extra::Gift) profile.Prepared([] { Storage::SetInt(MatchGift::kHintKey, 1, false); });
  // The last tier of the first league: a win reaches the next.
  if (c.extra == Extra::League) profile.Prepared([] { LeagueProgress::SetPointsTotal(270); });
  return profile;
}

// The game's own record of what the match should have left in the profile, kept beside it for the restart.
std::filesystem::path ExpectedFile(const TestProfile& profile) {
  return profile.folder() / "expected-progress.txt";
}

void WriteExpected(const TestProfile& profile, const Progress& progress) {
  std::ofstream(ExpectedFile(profile)) << progress.coins << ' ' << progress.experience << ' ' << progress.level;
}

Progress ReadExpected(const TestProfile& profile) {
  Progress progress;
  std::ifstream(ExpectedFile(profile)) >> progress.coins >> progress.experience >> progress.level;
  return progress;
}

// From the result to the main menu, each step by what the screen draws or by the back key alone, at a player's pace;
// every screen on the way must lead on within the minute after which the result goes on by itself.
const char* WhatShowsOf(Extra extra) {
  switch (extra) {
    case Extra::Gift:
      return "A Gift for You";
    case Extra::LevelUp:
      return "Level 3!";
    case Extra::Offer:
      return "Your Reward";
    case Extra::League:
      return "Your new league brings";
    case Extra::None:
      break;
  }
  return nullptr;
}

void LeadOnToTheMenu(Game& game, Way way, Extra extra, bool seenBefore, const char* title) {
  const char* gift = "Great!";
  const char* offer = "Take it";
  const char* shown = WhatShowsOf(extra);
  bool extraSeen = seenBefore;
  bool titleSeen = false;
  bool extraCovered = false;
  int steps = 0;
  while (game.Scene() != "MainMenu") {
    ASSERT_LT(++steps, 16) << "the way to the menu goes round";
    std::string next;
    game.WaitUntil(
        "a way on",
        [&] {
          extraSeen = extraSeen || (shown && game.Sees(shown));
          titleSeen = titleSeen || game.Sees(title);
          // A new league's unlocks stand alone under their caption, with the rewards' row not over them.
          extraCovered = extraCovered || (extra == Extra::League && game.Sees(shown) && game.Find("Result/Rewards"));
          if (game.Scene() == "MainMenu") return true;
          for (const char* target : {gift, offer, "Continue", "Table/Leave"}) {
            if (game.CanTap(target)) {
              next = target;
              return true;
            }
          }
          if (game.Scene() == "Connect" && game.CanTap("QuickPlay")) {
            next = "Connect";
            return true;
          }
          return false;
        },
        50);
    if (game.Scene() == "MainMenu") break;
    game.LookAtScreen(next == "Connect" ? "modes" : next);
    // The new league's unlocks go with their caption: the rewards' row does not come under a caption for nothing.
    if (next == "Continue" && extra == Extra::League)
      EXPECT_FALSE(game.Sees(shown)) << "the league's caption stays over the rewards without its unlocks";
    // A player reads what he is shown before he goes on, and goes on by what is still there then: a window may
    // have come over it meanwhile.
    game.Wait(1.5f);
    if (next != "Connect" && !game.CanTap(next)) continue;
    if (next == "Connect" || way == Way::Back) {
      game.LeaveByBack();
    } else {
      game.Tap(next);
    }
  }
  if (shown) EXPECT_TRUE(extraSeen) << "never shown: " << shown;
  EXPECT_TRUE(titleSeen) << "the result's title was never read: " << title;
  EXPECT_FALSE(extraCovered) << "the rewards' row came over the new league's unlocks";
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu to answer", [&] { return game.CanTap("Campaign"); }, 30);
  game.LookAtScreen("menu");
}

// One stands still where he came into play, at once by "Back in now" after a death, and says so; the other, once in
// play too, walks up before him and shoots him down.
void StandStillFor(Game& game, const std::string& round) {
  ComeBackIntoPlay(game);
  game.Cue("standing " + round);
  game.AwaitCue("killed " + round);
}

void KillFor(Game& game, const std::string& round) {
  game.AwaitCue("standing " + round);
  ComeBackIntoPlay(game);
  ShootDown(game);
  game.Cue("killed " + round);
}

TEST_P(ResultsJourneyOf, ItLeadsOnToTheMenuAndWhatItPaidIsSavedFirst) {
  const Case c = GetParam();
  const TestProfile first = ProfileFor(c, true);
  const TestProfile second = ProfileFor(c, false);
  const auto play = [c](Game& game, const TestProfile& profile, bool host) {
    host ? HostOnlineMatch(game, c.mode) : JoinOnlineMatch(game, c.mode);
    EnterPlay(game);
    game.WaitUntil("everyone's body", [] {
      return MatchSceneInitializer::players.size() == 2 && MatchSceneInitializer::networkPlayers.size() == 2;
    });
    const Progress before = Saved();
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    for (int kill = 1; kill <= c.kills; ++kill)
      host ? KillFor(game, std::to_string(kill)) : StandStillFor(game, std::to_string(kill));
    for (int kill = 1; kill <= c.returnKills; ++kill)
      host ? StandStillFor(game, "back " + std::to_string(kill)) : KillFor(game, "back " + std::to_string(kill));
    if (host) {
      game.Wait(1);
      EndTheMatchIn(game, 3);
    }
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 60);
    if (host && c.extra == Extra::Offer) MatchRating::get_Instance().ratingNoticePending = true;
    const char* title = host ? c.firstTitle : c.secondTitle;
    // The gift's window opens over the title, which shows once the window is closed.
    const char* first = host && c.extra == Extra::Gift ? WhatShowsOf(Extra::Gift) : title;
    // Nothing comes down over the result as it shows: the notices that its pay brings wait until it has gone.
    bool noticeOverTheResult = false;
    game.WaitUntil(
        "the result's first screen",
        [&] {
          noticeOverTheResult = noticeOverTheResult || PopupWindow::IsNoticeShown();
          return game.Sees(first);
        },
        5);
    EXPECT_FALSE(noticeOverTheResult) << "a notice came down over the result as it showed";
    // The league's bar counts the points against the tier that they passed, as the profile held them.
    if (host && c.extra == Extra::League) {
      const Ref<LeagueProgress> league = LeagueProgress::get_Instance();
      EXPECT_TRUE(game.Sees(fmt::format("{} / {}", league->get_Points(), league->thresholds.at(3))));
    }
    // The back key at once takes the result to its Continue, rather than waiting for the title and the league.
    // A new league's unlocks stop it on their way, and are hurried by the key again.
    bool extraSeen = false;
    if (c.way == Way::Back) {
      // The gift's window, over the title, is what the key closes first: the title is read under it then.
      if (host && c.extra == Extra::Gift) {
        game.Back();
        game.WaitUntil(
            "the gift's window to close over the title",
            [&] { return !game.Sees(WhatShowsOf(c.extra)) && game.Sees(title); }, 1.2f);
        extraSeen = true;
      }
      game.Back();
      if (host && c.extra == Extra::League) {
        game.WaitUntil("the new league's unlocks, hurried to", [&] { return game.Sees(WhatShowsOf(c.extra)); }, 1.2f);
        extraSeen = true;
        game.Wait(0.5f);
        game.Back();
      }
      game.WaitUntil(
          "Continue, hurried by the back key", [&] { return static_cast<bool>(game.Find("Result/Continue")); }, 0.6f);
    }
    Progress expected = before;
    expected.coins += me->rewardCoins;
    expected.experience += me->rewardExperience;
    // One match pays by one rule: both players of a draw are paid alike, and told the same of it.
    const std::string paid = fmt::format("{} {}", me->rewardCoins, me->rewardExperience);
    game.Cue(host ? "first paid" : "second paid", paid);
    if (c.mode != GameMode::kFreeForAll && me->winningTeam == 0) {
      EXPECT_EQ(game.AwaitCue(host ? "second paid" : "first paid"), paid);
      EXPECT_TRUE(game.Sees("Neither team won, and only a winning team is paid."));
    }
    // Saved as the result shows, before anything flies.
    const Progress now = Saved();
    expected.level = now.level;
    expected.coins += LevelCoins(before.level, now.level);
    WriteExpected(profile, expected);
    game.LookAtScreen("result");
    if (host && c.killed) game.Kill();
    EXPECT_EQ(now.experience, expected.experience) << "the experience waits for the result's animation";
    EXPECT_EQ(now.coins, expected.coins) << "the coins wait for the result's animation";
    LeadOnToTheMenu(game, c.way, host ? c.extra : Extra::None, extraSeen, title);
    const Progress after = Saved();
    EXPECT_EQ(after.experience, expected.experience);
    EXPECT_EQ(after.coins, expected.coins);
  };
  PlayTogether({{first, [&](Game& game) { play(game, first, true); }, c.killed},
                {second, [&](Game& game) { play(game, second, false); }}});
  // A restart reads what the match left in the profile.
  for (const TestProfile& profile : {first, second}) {
    const Progress expected = ReadExpected(profile);
    Play(profile, [expected](Game& game) {
      game.WaitUntil("the level",
                     [] { return PlayerExperience::Instance && PlayerExperience::Instance->get_IsInitialized(); });
      const Progress saved = Saved();
      EXPECT_EQ(saved.coins, expected.coins);
      EXPECT_EQ(saved.experience, expected.experience);
      EXPECT_EQ(saved.level, expected.level);
      EXPECT_EQ(game.Coins(), expected.coins);
    });
  }
}

// Each state with each way on. A free-for-all: two kills win and pay, one kill wins too little to pay, the other
// loses at no score. A team fight: no kill, or one each between a newcomer and a player of the third level, is a
// draw that pays neither side; one kill wins for the killer's side and loses for the other.
constexpr Case kStates[] = {
    {"WinAtAHighScoreOverALossAtNone", GameMode::kFreeForAll, 2, 0, Extra::None, Way::Tapped, "Victory!", "Defeat"},
    {"WinAtTooLowAScore", GameMode::kFreeForAll, 1, 0, Extra::None, Way::Tapped, "Victory!", "Defeat"},
    {"TeamDrawAtNoScore", GameMode::kTeamFight, 0, 0, Extra::None, Way::Tapped, "Draw", "Draw"},
    {"TeamDrawAtALowScoreBetweenLevels", GameMode::kTeamFight, 1, 1, Extra::None, Way::Tapped, "Draw", "Draw", 3},
    {"TeamWinAndLoss", GameMode::kTeamFight, 1, 0, Extra::None, Way::Tapped, "Victory!", "Defeat", 3},
    {"GiftOverVictory", GameMode::kFreeForAll, 2, 0, Extra::Gift, Way::Tapped, "Victory!", "Defeat"},
    {"LevelUpAfterVictory", GameMode::kFreeForAll, 2, 0, Extra::LevelUp, Way::Tapped, "Victory!", "Defeat"},
    {"OfferAfterVictory", GameMode::kFreeForAll, 2, 0, Extra::Offer, Way::Tapped, "Victory!", "Defeat"},
    {"NewLeagueAfterVictory", GameMode::kFreeForAll, 2, 0, Extra::League, Way::Tapped, "Victory!", "Defeat"},
    {"KilledAsTheVictoryShows", GameMode::kFreeForAll, 2, 0, Extra::LevelUp, Way::Tapped, "Victory!", "Defeat", 1,
     true},
};

std::vector<Case> EachWay() {
  std::vector<Case> cases;
  for (const Case& state : kStates) {
    for (const Way way : {Way::Tapped, Way::Back}) {
      if (state.killed && way == Way::Back) continue;
      Case c = state;
      c.way = way;
      cases.push_back(c);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(States, ResultsJourneyOf, testing::ValuesIn(EachWay()), CaseName);

// How long a result takes from its title to its Continue at its own pace, with room for a busy machine: well short of
// the wait after which a stalled animation is given its Continue by force.
constexpr float kTitleToContinue = 5;

// Where the loser of a team fight stands as the match ends: with the match's menu open, shot down under it and still
// down, shot down under it and back in play under it, shot down with the killer's window before him, with the chat
// open, or shot down under the chat.
enum class AtTheEnd { MenuOpen, DownUnderTheMenu, BackUnderTheMenu, Down, ChatOpen, DownUnderTheChat };

std::string EndName(const testing::TestParamInfo<AtTheEnd>& info) {
  switch (info.param) {
    case AtTheEnd::MenuOpen:
      return "MenuOpen";
    case AtTheEnd::DownUnderTheMenu:
      return "DownUnderTheMenu";
    case AtTheEnd::BackUnderTheMenu:
      return "BackUnderTheMenu";
    case AtTheEnd::Down:
      return "Down";
    case AtTheEnd::ChatOpen:
      return "ChatOpen";
    case AtTheEnd::DownUnderTheChat:
      return "DownUnderTheChat";
  }
  return "";
}

class ResultsJourneyAtTheEnd : public ResultsJourney, public testing::WithParamInterface<AtTheEnd> {};

// Whatever the loser had open or was doing as the match ended, his result offers Continue, and Continue and the back
// key take him on to the table and the menu.
TEST_P(ResultsJourneyAtTheEnd, TheLosersResultLeadsOnWhateverWasOpenAtTheEnd) {
  const AtTheEnd at = GetParam();
  const TestProfile winner = TrainedProfile().StartingIn("Blank").WithCoins(10).Drawn();
  const TestProfile loser = TrainedProfile().StartingIn("Blank").WithCoins(10).WithLevel(3).Drawn();
  const bool underTheChat = at == AtTheEnd::ChatOpen || at == AtTheEnd::DownUnderTheChat;
  const bool underTheMenu = !underTheChat && at != AtTheEnd::Down;
  const bool shot = at != AtTheEnd::MenuOpen && at != AtTheEnd::ChatOpen;
  const auto play = [&](Game& game, bool host) {
    host ? HostOnlineMatch(game, GameMode::kTeamFight) : JoinOnlineMatch(game, GameMode::kTeamFight);
    EnterPlay(game);
    game.WaitUntil("everyone's body", [] {
      return MatchSceneInitializer::players.size() == 2 && MatchSceneInitializer::networkPlayers.size() == 2;
    });
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    if (host) {
      KillFor(game, "1");
      if (shot) KillFor(game, "2");
      if (at == AtTheEnd::BackUnderTheMenu) game.AwaitCue("back");
      EndTheMatchIn(game, 2);
    } else {
      StandStillFor(game, "1");
      ComeBackIntoPlay(game);
      if (underTheMenu) {
        game.TapTheView();
        game.Back();
        game.WaitToSee("Resume", 5);
      }
      if (underTheChat) {
        game.TapTheView();
        game.Press(KeyCode::T);
        game.WaitUntil("the chat", [] { return static_cast<bool>(ChatWindow::instance); }, 3);
      }
      if (shot) {
        game.Cue("standing 2");
        game.AwaitCue("killed 2");
      }
      if (at == AtTheEnd::BackUnderTheMenu) {
        game.WaitUntil("the next life", [] { return !PlayerController::Local()->get_IsDead(); }, 30);
        game.Cue("back");
      }
    }
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 60);
    game.WaitToSee(host ? "Victory!" : "Defeat", 10);
    // At the animation's own pace, as a living player's result plays, not by the force given to a stalled one.
    game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, kTitleToContinue);
    game.LookAtScreen("result");
    if (host) {
      game.Tap("Continue");
    } else {
      game.Back();
    }
    game.WaitUntil("the table between matches", [&] { return game.CanTap("Table/Leave"); }, 20);
    game.LookAtScreen("table");
    // The host was alone in the room before the other came: the table that comes back at the end does not say so.
    if (host)
      EXPECT_FALSE(game.Sees("Nobody else is here yet")) << "the table brought back what it said before the match";
  };
  PlayTogether({{winner, [&](Game& game) { play(game, true); }}, {loser, [&](Game& game) { play(game, false); }}});
}

INSTANTIATE_TEST_SUITE_P(Ends, ResultsJourneyAtTheEnd,
                         testing::Values(AtTheEnd::MenuOpen, AtTheEnd::DownUnderTheMenu, AtTheEnd::BackUnderTheMenu,
                                         AtTheEnd::Down, AtTheEnd::ChatOpen, AtTheEnd::DownUnderTheChat),
                         EndName);

// A result whose animation loses its place on the way, as when the screen that plays it is switched off and on again,
// still offers Continue in a few seconds, and the back key then takes the player on to the table.
TEST_F(ResultsJourney, AResultWhoseAnimationStallsStillOffersContinue) {
  Play(TrainedProfile().StartingIn("Blank").Drawn(), [](Game& game) {
    HostOnlineMatch(game, GameMode::kTeamFight);
    EnterPlay(game);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    EndTheMatchIn(game, 2);
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 30);
    game.WaitToSee("No coins or experience from this match", 5);
    const Ref<GameObject> screen = MatchTableScreen::instance->gameObject();
    screen->SetActive(false);
    game.Wait(0.1f);
    screen->SetActive(true);
    game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, 15);
    game.LookAtScreen("continue after a stall");
    game.Back();
    game.WaitUntil("the table between matches", [&] { return game.CanTap("Table/Leave"); }, 10);
  });
}

// The result does not go on by itself from under the gift's window: past the minute after which it would, the window
// still stands over the result, and once it is closed the result goes on with the window gone, not left under the
// screens that come next.
TEST_F(ResultsJourney, TheResultWaitsForTheGiftsWindowBeforeItGoesOnByItself) {
  TestProfile profile = TrainedProfile().StartingIn("Blank").Drawn();
  profile.Prepared([] { Storage::SetInt(MatchGift::kHintKey, 1, false); });
  Play(profile, [](Game& game) {
    HostOnlineMatch(game, GameMode::kTeamFight);
    EnterPlay(game);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    EndTheMatchIn(game, 2);
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 30);
    game.WaitToSee("A Gift for You", 10);
    game.Wait(ScoringRules::Get().resultContinueSeconds + 5);
    game.LookAtScreen("the gift past the minute");
    EXPECT_TRUE(game.Sees("A Gift for You")) << "the gift's window went";
    EXPECT_TRUE(MatchTableScreen::instance->result->continueArmed) << "the result went on from under the gift";
    game.Tap("Great!");
    game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, 5);
    game.Tap("Continue");
    game.WaitUntil("the table between matches", [&] { return game.CanTap("Table/Leave"); }, 10);
    EXPECT_FALSE(game.Sees("A Gift for You"));
  });
}

// The level that a player's row of the table shows, as it is drawn; empty while no row shows him.
std::string LevelShownFor(Game& game, const std::string& name) {
  for (const Ref<MatchTableRow>& row : FindObjectsOfType<MatchTableRow>()) {
    if (!row->gameObject()->activeInHierarchy() || row->get_IsMine() || row->get_PlayerName() != name ||
        !game.Sees(name))
      continue;
    const Ref<Transform> value = row->transform()->Find("Level/Value");
    return value ? value->GetComponent<UILabel>()->text() : "";
  }
  return "";
}

// The winner of a free-for-all reaches the next level by what it pays him; his rival, who waits at the table for the
// next match in the same room, reads that level on the winner's row, beside what he scored in the match that ended.
TEST_F(ResultsJourney, TheTableBetweenMatchesShowsTheLevelARivalReachedByTheMatch) {
  Case c{.name = "",
         .mode = GameMode::kFreeForAll,
         .kills = 2,
         .returnKills = 0,
         .extra = Extra::LevelUp,
         .way = Way::Tapped,
         .firstTitle = "Victory!",
         .secondTitle = "Defeat"};
  TestProfile winner = ProfileFor(c, true);
  TestProfile rival = ProfileFor(c, false);
  winner.Prepared([] { PlayerPrefs::SetString(ProfileWindow::kNicknameKey, "Hazel"); });
  rival.Prepared([] { PlayerPrefs::SetString(ProfileWindow::kNicknameKey, "Basil"); });
  const auto play = [c](Game& game, bool host) {
    host ? HostOnlineMatch(game, c.mode) : JoinOnlineMatch(game, c.mode);
    EnterPlay(game);
    game.WaitUntil("everyone's body", [] {
      return MatchSceneInitializer::players.size() == 2 && MatchSceneInitializer::networkPlayers.size() == 2;
    });
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    for (int kill = 1; kill <= c.kills; ++kill)
      host ? KillFor(game, std::to_string(kill)) : StandStillFor(game, std::to_string(kill));
    if (host) {
      game.Wait(1);
      EndTheMatchIn(game, 3);
    }
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 60);
    game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, 20);
    game.Tap("Continue");
    if (host) {
      game.WaitUntil("the new level", [] { return PlayerExperience::Instance->get_CurrentLevel() == 3; }, 20);
      game.Cue("winner", fmt::format("{} {}", me->nickname, PlayerExperience::Instance->get_CurrentLevel()));
      game.AwaitCue("read");
      return;
    }
    const std::string winnerCue = game.AwaitCue("winner");
    const std::string name = winnerCue.substr(0, winnerCue.rfind(' '));
    const std::string level = winnerCue.substr(winnerCue.rfind(' ') + 1);
    game.WaitUntil("the table between matches", [&] { return game.CanTap("Table/Leave"); }, 20);
    // The level that the winner's game tells the room comes with its next frames.
    game.Wait(2);
    game.LookAtScreen("the table with the winner at his new level");
    EXPECT_EQ(LevelShownFor(game, name), level) << "the table shows " << name << " at his level before the match";
    game.Cue("read");
  };
  PlayTogether({{winner, [&](Game& game) { play(game, true); }}, {rival, [&](Game& game) { play(game, false); }}});
}

// A won team fight counts in the winner's profile, and the server counts it too: the profile reads the server's counts
// back at each sign-in, so a win that was never reported would be gone after the next restart.
TEST_F(ResultsJourney, AnOnlineWinIsStillInTheProfileAfterARestart) {
  const Case c{.name = "",
               .mode = GameMode::kTeamFight,
               .kills = 1,
               .returnKills = 0,
               .extra = Extra::None,
               .way = Way::Tapped,
               .firstTitle = "Victory!",
               .secondTitle = "Defeat",
               .secondLevel = 3};
  const TestProfile winner = ProfileFor(c, true);
  const TestProfile loser = ProfileFor(c, false);
  const auto play = [c](Game& game, bool host) {
    host ? HostOnlineMatch(game, c.mode) : JoinOnlineMatch(game, c.mode);
    EnterPlay(game);
    game.WaitUntil("everyone's body", [] {
      return MatchSceneInitializer::players.size() == 2 && MatchSceneInitializer::networkPlayers.size() == 2;
    });
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    host ? KillFor(game, "1") : StandStillFor(game, "1");
    if (host) {
      game.Wait(1);
      EndTheMatchIn(game, 3);
    }
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 60);
    game.WaitToSee(host ? c.firstTitle : c.secondTitle, 5);
    if (!host) return;
    EXPECT_EQ(Storage::GetInt(ProgressKeys::TeamFightWinsKey), 1);
    game.WaitUntil(
        "the win reported to the server", [] { return PlayerPrefs::GetInt("online.matchesReported") == 1; }, 20);
  };
  PlayTogether({{winner, [&](Game& game) { play(game, true); }}, {loser, [&](Game& game) { play(game, false); }}});
  Play(winner, [](Game& game) {
    AwaitSignIn(game);
    game.WaitUntil("the server's record of the player", [] { return !OnlineServices::Instance->ownProfile.IsNull(); });
    EXPECT_EQ(Storage::GetInt(ProgressKeys::TeamFightWinsKey), 1) << "the win is gone from the profile";
  });
}

}  // namespace
}  // namespace quenzo
