#include <algorithm>
#include <chrono>

#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/leaderboards/leaderboard_loader.h"
#include "game/online/leaderboards/leaderboard_panel.h"
#include "game/online/leaderboards/leaderboard_panel_data.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/leaderboards/leaderboards_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/progression/league/league_progress.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "server/backend/backend.h"
#include "server/backend/database.h"
#include "support/journey.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

constexpr int kSeededPlayers = 1000;
constexpr std::int64_t kFirstSeededId = 7'000'000;
// An 8 x 8 chequered logo.
constexpr char kFairLogo[] =
    "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAYAAADED76LAAAAHElEQVR4nGP4f8n+f5XWif+"
    "4aAZ8kiCaYViYAABJrq9BtpsPoQAAAABJRU5ErkJggg==";

class LeaderboardsJourney : public Journey {
 protected:
  // In the top league, so that every tab opens.
  const TestProfile champion =
      TrainedProfile().Prepared([] { Storage::SetInt(LeagueProgress::kPointsTotalKey, 3100); });

  static void AwaitMenu(Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    LeagueProgress::get_Instance()->Refresh();
    game.Wait(0.5f);
  }

  // Players with the names, and the logos, that nobody would choose.
  static void SeedPlayers(Game& game) {
    game.OnServer([](TestServer& server) {
      server.backend().With([](server::Call& call) {
        for (int i = 0; i < kSeededPlayers; ++i) {
          const std::int64_t id = kFirstSeededId + i;
          std::string nickname = "Player " + std::to_string(i);
          if (i % 97 == 5) nickname = std::string(400, 'W');
          if (i % 97 == 6) nickname = "[ff0000]Red[-] [b]bold\n\tline";
          if (i % 97 == 7) nickname = "\xff\xfe broken \xc3";
          call.database.Execute("INSERT INTO accounts (id, device, last_gift) VALUES (?, 'seed', 0)", id);
          call.database.Execute("INSERT INTO profiles (account, nickname, level) VALUES (?, ?, ?)", id, nickname,
                                1 + i % 40);
          call.database.Execute("UPDATE league SET points = ? WHERE account = ?", 3000 - i * 3, id);
        }
        // Clans of the seeded players, with the names and logos that nobody would choose, and one fair one.
        const char* clanNames[] = {"[ff0000]Red[-] [b]clan\n\tline", "\xff\xfe broken \xc3", "WWWW", "Night Owls"};
        const std::string logos[] = {"not base64 at all!", "AAAA", std::string(20'000, 'Q'), kFairLogo};
        for (int c = 0; c < 4; ++c) {
          const std::int64_t leader = kFirstSeededId + c * 10;
          const std::string name = c == 2 ? std::string(400, 'W') : clanNames[c];
          call.database.Execute("INSERT INTO clans (id, name, folded_name, logo, leader) VALUES (?, ?, ?, ?, ?)",
                                700 + c, name, "seeded " + std::to_string(c), logos[c], leader);
          for (int member = 0; member < 10; ++member)
            call.database.Execute("INSERT INTO clan_members (account, clan) VALUES (?, ?)", leader + member, 700 + c);
        }
      });
    });
  }

  static Ref<LeaderboardsController> OpenLeaderboards(Game& game) {
    game.Tap("Leaders");
    game.WaitUntil("the leaderboards", [] {
      const auto controller = LeaderboardsController::get_Instance();
      return controller && controller->get_IsOpen() && controller->get_Window()->get_IsLayoutReady() &&
             !MainMenuController::instance->get_CentralPanel()->activeInHierarchy();
    });
    return LeaderboardsController::get_Instance();
  }
};

TEST_F(LeaderboardsJourney, AThousandPlayersScrollSmoothlyAndBadNamesBreakNoRow) {
  Play(champion, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    // The players arrive after the first lists were fetched: a new season fetches them again.
    SeedPlayers(game);
    LeaderboardsController::ForceRefresh(OnlineServices::Instance->AccountId);
    const Ref<LeaderboardsController> controller = OpenLeaderboards(game);
    game.WaitUntil("the fresh lists",
                   [&] { return controller->get_ListsState() == LeaderboardsController::ListsState::kFreshShown; });
    // The new season is told to a player of the top league over the window; he reads it and closes it.
    game.WaitToSee("Season over", 20);
    game.Tap("OK");
    game.Wait(0.5f);
    game.Screenshot("leaderboards_league_full");
    EXPECT_EQ(controller->get_LeagueEntries().size(), 100u);

    game.Tap("Best");
    game.Wait(0.5f);
    game.Screenshot("leaderboards_top_full");
    ASSERT_EQ(controller->get_TopEntries().size(), static_cast<size_t>(kSeededPlayers));
    EXPECT_TRUE(game.Sees("Player 0"));
    const Ref<UIWrapContent> list = controller->get_Window()->topList;
    EXPECT_EQ(list->transform()->childCount(), LeaderboardsController::kPooledRows);

    // Down the whole list and back, a screen a drag: the same fifteen rows are bound again and again.
    using Clock = std::chrono::steady_clock;
    double worstMilliseconds = 0;
    // A drag starts on a row a little above the list's middle, so that it starts inside the list.
    const std::optional<Vector2> row = game.TapPoint("TopList/2");
    ASSERT_TRUE(row);
    const Vector2 middle = *row;
    int drags = 0;
    while (!game.Sees("Player 998") && drags++ < 300) {
      const Clock::time_point start = Clock::now();
      game.Drag(middle + Vector2(0, -160), middle + Vector2(0, 160), 0.1f);
      const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 3;
      worstMilliseconds = std::max(worstMilliseconds, milliseconds);
    }
    game.Wait(1);
    game.Screenshot("leaderboards_top_scrolled");
    Log::Info("The worst drag took {:.1f} ms a frame", worstMilliseconds);
    EXPECT_LT(worstMilliseconds, 100 * kSanitizerSlowdown);
    EXPECT_EQ(list->transform()->childCount(), LeaderboardsController::kPooledRows);
    EXPECT_TRUE(game.Sees("Player 998"));
    EXPECT_FALSE(game.Sees("Player 0"));

    game.Tap("Friends");
    game.Wait(0.5f);
    game.Screenshot("leaderboards_friends_own");
    game.Tap("Clans");
    game.Wait(0.5f);
    EXPECT_EQ(controller->get_ClansEntries().size(), 4u);
    game.Screenshot("leaderboards_clans_full");

    game.Back();
    game.WaitUntil("the menu", [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });
    EXPECT_FALSE(controller->get_IsOpen());
    EXPECT_TRUE(game.CanTap("Settings"));
  });
}

// A player of the lower leagues: the window opens on his league at his own row and the best players stay locked.
// Within the hour the lists are not fetched again: a second opening shows those of the first.
TEST_F(LeaderboardsJourney, ANewcomerSeesHisLeagueNotTheBestAndTheListsAreNotFetchedAgainWithinTheHour) {
  Play(TrainedProfile(), [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    const Ref<LeaderboardsController> controller = OpenLeaderboards(game);
    game.WaitUntil("the fresh lists",
                   [&] { return controller->get_ListsState() == LeaderboardsController::ListsState::kFreshShown; });
    EXPECT_EQ(controller->get_Window()->get_SelectedTab(), LeaderboardsWindow::kLeagueTab);
    game.WaitToSee(ProfileWindow::GetNickname());
    // With no points yet he has no medal, and his place is written out instead.
    EXPECT_EQ(game.TextOf("LeagueList/0/Place"), "1");
    game.Screenshot("leaderboards_league_own");
    const std::string fetched = PlayerPrefs::GetString(LeaderboardsController::get_RequestTimeKey(), "");
    ASSERT_NE(fetched, "");

    game.Tap("Best");
    game.WaitToSee("Reach the top league");
    game.Screenshot("leaderboards_top_locked");
    game.Tap("Clans");
    game.WaitToSee("No clan has been founded yet");  // An empty board says why.
    game.Screenshot("leaderboards_clans_empty");
    game.Tap("League");
    game.Wait(0.5f);
    EXPECT_FALSE(game.Sees("No clan has been founded yet"));
    game.Back();
    game.WaitUntil("the menu", [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });

    game.Wait(10);
    OpenLeaderboards(game);
    game.Wait(5);
    EXPECT_EQ(controller->get_ListsState(), LeaderboardsController::ListsState::kFreshShown);
    EXPECT_EQ(PlayerPrefs::GetString(LeaderboardsController::get_RequestTimeKey(), ""), fetched);
    game.Back();
    game.WaitUntil("the menu", [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });
  });
}

// The league points that the device holds reach a server that has just given the player an account, whether it is his
// first one or one in place of an account it does not know: its league and his clan count them, as his own row does.
// The clan that he founds then is on the clans list at once, though the lists were fetched within the hour.
TEST_F(LeaderboardsJourney, ANewAccountBringsItsPointsToTheServerAndTheClansTabCountsThem) {
  // The server's league is read where the server lives; the cue tells the game that it holds the points.
  const auto serverHolds = [](Game& game, int points) {
    const std::int64_t account = std::stoll(OnlineServices::Instance->AccountId);
    game.OnServer([account, points](TestServer& server) {
      server.backend().With([&](server::Call& call) {
        if (call.database.QueryValue("SELECT points FROM league WHERE account = ?", account).ToInt() == points)
          Troupe::Cue("league" + std::to_string(account) + "at" + std::to_string(points));
      });
    });
    return game.IsCued("league" + std::to_string(account) + "at" + std::to_string(points));
  };
  const auto withPoints = [](TestProfile profile) {
    return profile.Prepared([] { Storage::SetInt(LeagueProgress::kPointsTotalKey, 30); });
  };

  Play(withPoints(TrainedProfile()), [&](Game& game) {
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    game.WaitUntil("the points on the server", [&] { return serverHolds(game, 30); });
  });

  Play(withPoints(TrainedProfile().Prepared([] { Storage::SetString(OnlineServices::accountIdKey, "5"); })),
       [&](Game& game) {
         AwaitMenu(game);
         OnlineServices& online = *OnlineServices::Instance;
         game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
         ASSERT_NE(online.AccountId, "5");
         game.WaitToSee("This server did not know your account 5");
         game.Tap("OK");
         game.Wait(1);
         game.Tap("Clans");
         game.WaitForScene("Clans");
         game.WaitToSee("Found a clan");
         game.Tap("ClanNameInput");
         game.Type("Greenhorns");
         game.Tap("CreateButton");
         game.WaitUntil("the clan", [&] { return !online.get_ClanId().empty(); });
         game.WaitToSee("Your clan is founded!");
         game.Tap("Later");
         game.WaitToSee("Invite your friends");
         game.Back();
         AwaitMenu(game);
         // The lists that the start fetched, before there was a clan, are old now: the window asks for them anew.
         // The clans tab is chosen while the kept lists show, before the fresh ones are in.
         const Ref<LeaderboardsController> controller = OpenLeaderboards(game);
         game.Tap("Clans");
         game.WaitUntil("the fresh lists", [&] {
           return controller->get_ListsState() == LeaderboardsController::ListsState::kFreshShown;
         });
         const auto own = std::ranges::find_if(controller->get_LeagueEntries(), &LeaderboardEntry::get_IsOwn);
         ASSERT_NE(own, controller->get_LeagueEntries().end());
         EXPECT_EQ((*own)->get_Score(), 30);
         game.WaitToSee("Greenhorns");
         game.Wait(0.5f);
         game.Screenshot("leaderboards_clans_new_account");
         ASSERT_EQ(controller->get_ClansEntries().size(), 1u);
         EXPECT_EQ(controller->get_ClansEntries()[0]->get_Score(), 30) << "the clan's points leave out its founder's";
         EXPECT_FALSE(controller->get_OwnClanRow()->activeInHierarchy())
             << "his clan is on the list and again below it";
         game.Tap("League");
         game.Wait(0.5f);
         EXPECT_TRUE(game.Sees("Greenhorns"));
         EXPECT_TRUE(serverHolds(game, 30));
       });
}

TEST_F(LeaderboardsJourney, WithTheServerDownTheWindowSaysSoAndCanBeLeft) {
  Play(TestProfile(champion).Offline(), [](Game& game) {
    AwaitMenu(game);
    const Ref<LeaderboardsController> controller = OpenLeaderboards(game);
    game.WaitToSee("The server cannot be reached", 5);
    game.Screenshot("leaderboards_offline");
    game.Tap("Window/Close");
    game.WaitUntil("the menu", [] { return MainMenuController::instance->get_CentralPanel()->activeInHierarchy(); });
    EXPECT_FALSE(controller->get_IsOpen());
  });
}

// The friends screen's loader: a loader that goes while its request is out gives back its place among the list
// requests, so that those after it are not kept waiting for ever.
TEST_F(LeaderboardsJourney, ALoaderDestroyedMidwayLeavesNoListRequestCounted) {
  Play(TrainedProfile(), [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    OnlineServices& online = *OnlineServices::Instance;
    const auto makeLoader = [&] {
      const Ref<GameObject> holder = GameObject::Create("Loader");
      const Ref<LeaderboardLoader> loader = holder->AddComponent<LeaderboardLoader>();
      loader->set_PlayerId(online.AccountId);
      return loader;
    };
    const Ref<LeaderboardLoader> first = makeLoader();
    game.WaitUntil("the first request", [&] { return online.listRequestsInFlight == 1; });
    Destroy(first->gameObject());
    game.Step();
    EXPECT_EQ(online.listRequestsInFlight, 0);

    const Ref<LeaderboardLoader> second = makeLoader();
    game.WaitUntil("the lists", [&] { return !second->get_Friends().empty(); });
    EXPECT_EQ(online.listRequestsInFlight, 0);
    EXPECT_TRUE(second->get_Friends().front()->get_IsOwn());
  });
}

// The friends screen's rankings: the league near the player, his friends and the clans, each a page of its own, the
// player's row marked; the back key closes them, and the reply kept shows at once when they open after a restart.
TEST_F(LeaderboardsJourney, TheFriendsScreensRankingsShowTheLeagueAndTheClansAndAreKeptForTheNextStart) {
  Play(champion, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    SeedPlayers(game);
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.Wait(1);
    game.Tap("Rankings");
    const Ref<LeaderboardPanel> panel = game.Find("PlayerList")->GetComponent<LeaderboardPanel>();
    game.WaitUntil("the league", [&] { return panel->leagueGrid->GetChildList().size() > 9; });
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees(ProfileWindow::GetNickname()));
    EXPECT_TRUE(game.Sees("Player 0")) << "his 3100 points rank him just above the best seeded player";
    EXPECT_TRUE(game.Sees("Players by league points this season"));
    EXPECT_FALSE(game.Sees("Find players")) << "the friends stayed under the rankings";
    EXPECT_FALSE(game.Sees("[ff0000]")) << "a name's markup is shown as tags";
    game.Screenshot("friends_rankings_league");

    game.Tap("ClansTab");
    game.WaitToSee("Night Owls");
    game.Tap("Legend/Switch/Off");
    game.WaitToSee("Equal points share a place");
    EXPECT_FALSE(game.Sees("Clans by the league points of their members"));
    game.Screenshot("friends_rankings_clans");
    game.Tap("FriendsTab");
    game.WaitToSee(ProfileWindow::GetNickname());
    game.Screenshot("friends_rankings_friends");

    // The window's refresh asks the server again, and what comes back is kept.
    PlayerPrefs::SetString(LeaderboardPanelData::kCacheKey, "{}");
    game.Tap("PlayerList/Window/Refresh");
    game.WaitUntil("the refreshed lists",
                   [] { return PlayerPrefs::GetString(LeaderboardPanelData::kCacheKey, "") != "{}"; });

    game.Back();
    game.WaitToSee("Find players");
    EXPECT_FALSE(game.Sees("Night Owls"));
    ASSERT_NE(PlayerPrefs::GetString(LeaderboardPanelData::kCacheKey, ""), "");
  });
  // With the server down, the next start shows what was kept.
  server.Stop();
  const ToleratedErrors noInvitations("The clan invitations were not fetched");
  Play(champion, [](Game& game) {
    AwaitMenu(game);
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.Wait(1);
    game.Tap("Rankings");
    const Ref<LeaderboardPanel> panel = game.Find("PlayerList")->GetComponent<LeaderboardPanel>();
    game.WaitUntil("the kept league", [&] { return panel->leagueGrid->GetChildList().size() > 9; }, 1);
    game.Tap("ClansTab");
    game.WaitToSee("Night Owls");
    game.Back();
    game.WaitToSee("Find players");
    game.Back();
    game.WaitForScene("MainMenu");
  });
}

// A player who takes a new name at the name window finds it at once on his rows of the friends screen's rankings,
// where the server's league held the name that the game had given him.
TEST_F(LeaderboardsJourney, ANewNameShowsAtOnceOnThePlayersRowsOfTheRankings) {
  const TestProfile newcomer = FreshProfile().Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 0);
  });
  Play(newcomer, [](Game& game) {
    game.WaitUntil("the sign-in", [] { return OnlineServices::onlineEnabled; });
    game.WaitToSee("Your name");
    const std::string oldName = ProfileWindow::GetNickname();
    game.Tap("Change");
    game.Tap("Input");
    for (int i = 0; i < 30; ++i)
      game.Press(KeyCode::Backspace);
    game.Type("Renamed Ace");
    game.Tap("Confirm");
    game.WaitUntil("the window to close", [&] { return !game.Sees("Your name"); });
    ASSERT_EQ(ProfileWindow::GetNickname(), "Renamed Ace");
    AwaitMenu(game);
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.Wait(1);
    game.Tap("Rankings");
    game.WaitToSee("Players by league points this season");
    game.WaitUntil("the lists", [] { return PlayerPrefs::HasKey(LeaderboardPanelData::kCacheKey); });
    game.Wait(1);
    game.LookAtScreen("rankings_after_a_new_name");
    EXPECT_TRUE(game.Sees("Renamed Ace"));
    EXPECT_FALSE(game.Sees(oldName)) << "the league names the player as he was";
    game.Tap("FriendsTab");
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("Renamed Ace"));
    EXPECT_FALSE(game.Sees(oldName)) << "the friends' list names the player as he was";
  });
}

}  // namespace
}  // namespace quenzo
