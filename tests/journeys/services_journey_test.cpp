/*
 * Plays the game through its outside services (video ads, achievements, reminders, social
 * networks, analytics and the log server) and checks what they pay, show and write. A journey runs
 * the game one or more times with Play on a saved profile; what one run stores, such as coins,
 * gems and the video pause, is there for the next run on the same profile. PassTime moves the
 * clock between runs, so the order of the Play and PassTime calls is part of what is tested. Some
 * checks read the profile's folder once a run has ended, and settings.yaml has to be written there
 * before the run it is meant for.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/device/ad_kit.h"
#include "engine/device/analytics_log.h"
#include "engine/device/application.h"
#include "engine/device/key_value_file.h"
#include "engine/device/notification_services.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/device/social.h"
#include "engine/device/social_network.h"
#include "engine/net/http/http_server.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/json/json.h"
#include "game/core/social/cooldown_registry.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/pets/egg_state.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_promotions.h"
#include "game/menus/main/menu_sign_in.h"
#include "game/menus/popups/item_offer_popup.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/settings/rating_dialog.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/social/player_details_window.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/services/link_offer_poller.h"
#include "game/online/services/online_services.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/pets/pet_hatch_window.h"
#include "game/progression/rewards/link_reward_button.h"
#include "game/services/achievements/achievements_service.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/ads/rewarded_video_popup.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/services/diagnostics/debug_log_server.h"
#include "game/storage/cloud/pending_items.h"
#include "game/storage/storage.h"
#include "support/journey.h"

namespace quenzo {
namespace {

// The label doubles as the shop offer's address: the journeys tap it by this text, and its absence
// is how they tell that no video is on offer.
constexpr char kOffer[] = "+1 Coin";
// The ad log's date of 2026-06-02 and the due days of the reminders are both reckoned from this
// moment, so moving it means changing the log's date as well.
const DateTime kFirstMorning(2026, 6, 1, 10, 0, 0, DateTimeKind::Utc);  // When every journey begins.

// The balances of 40 coins and 12 gems are the base of the exact sums below, such as 40 + 1 = 41
// coins after one video and 12 + 10 = 22 gems after one sign-in. Changing them breaks those
// expectations.
class ServicesJourney : public Journey {
 protected:
  // One profile serves the whole test, so several Play calls on it act as restarts of one player's
  // game. Tests that need other settings or stored values make a profile of their own.
  const TestProfile profile = TrainedProfile().WithCoins(40).WithGems(12);
};

// Used both after a start and on coming back from another screen. It returns only when the scene
// is loaded, the controller exists and its start-up is over, since a tap made earlier could meet a
// menu that is still busy.
void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  // The instance is tested first, as the scene can be there before its controller has set it.
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  game.Wait(0.5f);
}

// Expects the main menu to be on the screen already, as the shop is opened from the menu's
// balances.
void OpenShop(Game& game) {
  game.Tap("Balances/Shop");
  game.WaitUntil("the shop", [] { return CurrencyShop::get_Instance()->IsWindowOpen(); }, 5);
}

// Watches one video from the shop's offer, to the end or not.
void WatchVideo(Game& game, bool toTheEnd, const char* shot = nullptr) {
  // The wait of up to ten seconds lets the offer come back after a video that was closed early, so
  // two calls can follow one another directly.
  game.Tap(kOffer, 10);
  game.WaitToSee("local stand-in of the ad service", 5);
  if (shot) game.Screenshot(shot);
  game.Tap(toTheEnd ? "Watch it all" : "Close early");
  // Passes on either sign that the showing is over: the scheduler is idle or missing, or it exists
  // in some state other than showing. The order matters, as the state is asked only of a scheduler
  // that the first test has not ruled out.
  game.WaitUntil("the video to end", [] {
    return AdScheduler::IsIdleOrMissing() || !AdScheduler::get_Instance()->IsState<VideoShowingState>();
  });
  // Gives a wrongly paid coin time to arrive; without this second, the check that a video closed
  // early pays nothing could pass too soon.
  game.Wait(1);
}

TEST_F(ServicesJourney, ThreeVideosADayPayOneCoinEachAndAVideoClosedEarlyPaysNothing) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    OpenShop(game);
    game.Screenshot("services_shop_video_offer");
    WatchVideo(game, false, "services_video_dialog");
    // Still 40, and the next call finds the offer at once, so a video closed early neither pays
    // nor starts the hour's pause.
    EXPECT_EQ(game.Coins(), 40);
    WatchVideo(game, true);
    game.WaitUntil("the first reward", [&] { return game.Coins() == 41; }, 5);
    // The second unlocks an hour after the first.
    EXPECT_FALSE(game.CanTap(kOffer));
    EXPECT_TRUE(AdScheduler::get_Instance()->IsState<VideoWaitingState>());
  });
  // Exactly the hour that the second video waits for. The time passes while the game is closed, so
  // the wait has to be kept in the profile.
  PassTime(3600);
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    OpenShop(game);
    WatchVideo(game, true);
    game.WaitUntil("the second reward", [&] { return game.Coins() == 42; }, 5);
  });
  // The third video comes after a longer pause, here two hours, still on the same day: with the
  // game begun at 10:00 UTC, about three hours have passed in all.
  PassTime(2 * 3600);
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    OpenShop(game);
    WatchVideo(game, true);
    game.WaitUntil("the third reward", [&] { return game.Coins() == 43; }, 5);
    // Three videos use up the day, so the state is the exhausted one and not the waiting one that
    // followed the first video.
    EXPECT_TRUE(AdScheduler::get_Instance()->IsState<VideoExhaustedState>());
    EXPECT_FALSE(game.CanTap(kOffer));
    // One, although three videos were watched to the end: the kit counts the showings of the
    // present run only, and the daily limit rests on what is stored.
    EXPECT_EQ(AdKit::ShownCount(AdFormat::RewardedVideo), 1);
  });
}

// The menu's own offer: while idle it shows, a tap plays a video and pays, and then its panel counts down to the next.
TEST_F(ServicesJourney, TheMenusVideoOfferPaysAndThenCountsDownToTheNextVideo) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.WaitToSee("Free coins", 5);
    game.Screenshot("services_menu_video_offer");
    game.Tap("VideoOffer");
    game.WaitToSee("local stand-in of the ad service", 10);
    game.Tap("Watch it all");
    game.WaitUntil("the reward", [&] { return game.Coins() == 41; }, 10);
    game.WaitToSee("Next video in", 5);
    EXPECT_FALSE(game.Sees("Free coins"));
    game.Screenshot("services_menu_video_countdown");
    // The countdown starts at 3600 seconds and runs on while the test looks, so it may still read
    // 1:00:00 or already be in the fifty-ninth minute.
    EXPECT_TRUE(game.Sees("1:00:00") || game.Sees("59:")) << "an hour to the next video";
  });
  // The pause outlives a restart: ten minutes on, the panel counts down the fifty left.
  PassTime(600);
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.WaitToSee("Next video in", 5);
    EXPECT_FALSE(game.Sees("Free coins"));
    // 3600 - 600 = 3000 seconds are left, which is 50:00, or a little less once the menu has
    // loaded.
    EXPECT_TRUE(game.Sees("50:00") || game.Sees("49:")) << "fifty minutes to the next video";
    game.Screenshot("services_menu_video_countdown_after_restart");
  });
}

// The show log is dated tomorrow: the device's clock was set back. The shop keeps its video offer hidden even once the
// clock is put right, until the next start of the game reads the clock afresh.
TEST_F(ServicesJourney, AClockSetBackBehindTheAdLogKeepsTheVideoOfferHiddenForTheShopsLife) {
  // The log holds a day with an empty list of showings, so it is the date alone that hides the
  // offer and not a used-up daily limit.
  const TestProfile setBack = TrainedProfile().WithCoins(40).Prepared(
      [] { Storage::SetString(AdScheduler::kShowLogKey, R"({"2026-06-02":[]})"); });
  Play(setBack, [](Game& game) {
    AwaitMenu(game);
    OpenShop(game);
    game.Wait(1);
    EXPECT_FALSE(game.Sees(kOffer));
    // The shop is closed and opened again within the same run, which shows that reopening the
    // window does not make it judge the clock anew.
    game.Press(KeyCode::Escape);
    game.WaitUntil("the shop to close", [] { return !CurrencyShop::get_Instance()->IsWindowOpen(); }, 5);
    // The player puts the clock right: it is the log's day now, with no video watched yet.
    Clock::Advance(24 * 3600);
    game.Wait(2);
    OpenShop(game);
    game.Wait(2);
    EXPECT_FALSE(game.Sees(kOffer));
  });
  PassTime(24 * 3600);
  Play(setBack, [](Game& game) {
    AwaitMenu(game);
    OpenShop(game);
    game.WaitToSee(kOffer, 5);
  });
}

TEST_F(ServicesJourney, TheMenuSignsInToTheGameServiceAndCountsItsStartsTowardsAnAchievement) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    // The achievements window is asked for only if the player is authenticated, so the sign-in has
    // to be over before the call below.
    game.WaitUntil("the sign-in", [] { return Social::localUser().authenticated; }, 5);
    game.Wait(3);
    AchievementsService::ShowAchievementsIfAuthenticated();
    // One start out of five is 20%; the second run on the same profile makes it two out of five,
    // 40%.
    game.WaitToSee("Regular: start the game five times: 20%", 5);
    game.Wait(1);
    game.Screenshot("services_achievements");
    game.Tap("Close");
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Wait(3);
    AchievementsService::ShowAchievementsIfAuthenticated();
    game.WaitToSee("Regular: start the game five times: 40%", 5);
  });
}

// A second visit of the menu in the same run neither signs in again nor counts another start.
TEST_F(ServicesJourney, TheMenuSignsInOnceARunAndItsStartUpCountsEachVisit) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Wait(1);
    EXPECT_TRUE(MenuSignIn::signInStarted);
    const Task<bool> ready = MenuSignIn::get_MenuReadyTask();
    // The result is read on the next line, so the test stops here if the task has not finished.
    ASSERT_TRUE(ready.IsCompleted());
    EXPECT_FALSE(ready.Result());
    // Kept to compare with after the return to the menu: the same number then proves that the
    // second visit counted no further start.
    const int launches = PlayerPrefs::GetInt(LaunchAchievementReporter::kLaunchCountPrefKey);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(Storage::GetInt(ProgressKeys::get_MenuHintRunsKey(), false), 3);
    // An event that is reported once leaves a mark in the storage under this prefix and its own
    // name, which is how the test sees the report without reading the analytics file.
    const std::string once = std::string(AnalyticsEvents::kOncePrefix) + MainMenuController::kTutorialBehindEvent;
    EXPECT_EQ(Storage::GetString(once), "1") << "the tutorial's end is not reported at the menu";

    // Connect is a scene of its own, so coming back loads the main menu again and runs its
    // start-up a second time.
    game.Tap("Online");
    game.WaitForScene("Connect");
    game.Tap("Back");
    AwaitMenu(game);
    game.Wait(1);
    EXPECT_EQ(PlayerPrefs::GetInt(LaunchAchievementReporter::kLaunchCountPrefKey), launches);
    EXPECT_EQ(Storage::GetInt(ProgressKeys::get_MenuHintRunsKey(), false), 3);
  });
}

// The restore's fetch holds the screen: a blocking backdrop and the busy text, the back key does nothing, and then
// the restored items are owned.
TEST_F(ServicesJourney, ARestoreFetchesTheSavedItemsBehindABlockingPopup) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    // The first twelve tracked keys stand for a save; the last of them is the one watched, so the
    // restore must have gone through the whole list.
    const std::vector<std::string> keys(PendingItems::GetTrackedKeys().begin(),
                                        PendingItems::GetTrackedKeys().begin() + 12);
    const std::string& key = keys.back();
    // Zero beforehand, so that the 1 found after the restore can only come from it.
    ASSERT_EQ(Storage::GetInt(key), 0);
    // Hands over the saved items as if the fetch had succeeded, as a JSON list of keys. The
    // routine started below then has something to restore.
    PendingItems::get_Instance().ApplySnapshot(OperationStatus::Success, JsonValue::ListOf(keys).ToString(),
                                               [](bool) {});
    // The callback writes to this local, so the test has to wait for it to be set before the
    // variable goes out of scope.
    bool done = false;
    CoroutineHost::get_Instance()->StartCoroutine(MenuSignIn::FetchPendingItemsRoutine([&] { done = true; }));
    // The popup needs a moment to come up after the routine has started, and the restore must not
    // be over yet: two single frames keep within that gap, where a wait in seconds could miss it.
    game.Step();
    game.Step();
    EXPECT_TRUE(PopupWindow::IsModal());
    // Pressed while the popup is modal. If it got through, it would act on the menu or end the
    // popup before the restore is done.
    game.Back();
    game.WaitUntil("the restore", [&] { return done; }, 5);
    EXPECT_EQ(Storage::GetInt(key), 1);
    EXPECT_FALSE(PopupWindow::IsModal());
    // With the popup gone the key is pressed once more, and the menu must still stand.
    game.Back();
    EXPECT_TRUE(MainMenuController::instance);
  });
}

TEST_F(ServicesJourney, LeavingTheGameSchedulesTwoComeBackRemindersForTheAfternoon) {
  Play(profile, [](Game& game) { AwaitMenu(game); });
  // Reads what the run left on disk: the reminders are scheduled as the game is left, so they are
  // in the file only after Play returns.
  KeyValueFile notifications(profile.folder() / "notifications");
  std::vector<DateTime> reminders;
  for (const JsonValue& record : notifications.Get("local").AsList()) {
    const std::string body = record["body"].ToText();
    if (body == "Come back") reminders.push_back(DateTime::Parse(record["fireDate"].ToText()).ToLocalTime());
  }
  // An assertion and not an expectation, since the loop below reads both entries by index.
  ASSERT_EQ(reminders.size(), 2u);
  // Days are compared in local time on both sides, as the reminders were turned to local time
  // above; a date in UTC could be a day off in some time zones.
  const DateTime today = kFirstMorning.ToLocalTime().Date();
  for (std::size_t i = 0; i < 2; ++i) {
    // The first is due in three days and the second in seven: counted from 1 June, on 4 June and 8
    // June. The order in the file matters here.
    EXPECT_EQ(reminders[i].Date(), today.AddDays(i == 0 ? 3 : 7));
    // The hour is not fixed, so the test accepts a span of one hour around four in the afternoon.
    EXPECT_GE(reminders[i].TimeOfDay(), TimeSpan(15, 30, 0));
    EXPECT_LE(reminders[i].TimeOfDay(), TimeSpan(16, 30, 0));
  }
  // Coming back takes them away.
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    EXPECT_TRUE(NotificationServices::scheduledLocalNotifications().empty());
  });
}

// A free loopback port below the range that the system hands out by itself, so that no server of the test takes it
// meanwhile. The game serves its log on 51000 as shipped, which other test runs on this machine may hold.
int FreePort() {
  // Starting from the process id sets test runs side by side on different ports. The step wraps
  // within 20000 to 29999: after 20000 comes 20000 + 1 % 10000 = 20001, and after 29999 comes
  // 20000 + 10000 % 10000 = 20000.
  for (int port = 20000 + ::getpid() % 10000;; port = 20000 + (port - 19999) % 10000) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // A port counts as free if it can be bound. The probe never listens and is closed before the
    // port is returned, so that the game's server can bind it next.
    const bool free = ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    if (free) return port;
  }
}

// Has to be called before the Play it is meant for. It makes the folder itself, as a profile that
// has not been played may have none yet, and the file is closed by the end of the statement, so
// the game finds it complete.
void WriteSettings(const TestProfile& profile, const std::string& yaml) {
  std::filesystem::create_directories(profile.folder());
  std::ofstream(profile.folder() / "settings.yaml") << yaml;
}

TEST_F(ServicesJourney, ATestBuildServesItsLogOnLoopbackAndAReleasedBuildDoesNotListen) {
  EXPECT_EQ(Settings::GetInt(DebugLogServer::kPortSetting), 51000);
  const int port = FreePort();
  // The released build gets the free port too, so a missing reply means that the game does not
  // listen and not that the test asked at the wrong port.
  WriteSettings(profile, fmt::format("build:\n  logPort: {}\n", port));
  Play(profile, [port](Game& game) {
    AwaitMenu(game);
    // No reply at all is expected, which differs from the 404 that a listening server gives for an
    // unknown path.
    EXPECT_FALSE(HttpServer::Get(port, DebugLogServer::kLogPath));
  });
  const TestProfile testBuild = TrainedProfile();
  WriteSettings(testBuild, fmt::format("build:\n  testBuild: true\n  logPort: {}\n", port));
  Play(testBuild, [port](Game& game) {
    AwaitMenu(game);
    const std::optional<HttpServerReply> first = HttpServer::Get(port, DebugLogServer::kLogPath);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    // This line is logged once the menu is up, so the fetch has to come after AwaitMenu.
    EXPECT_NE(first->body.find("The main menu is ready"), std::string::npos);
    EXPECT_EQ(first->body.find(DebugLogServer::kMarker), std::string::npos);
    // Only what was logged since.
    Log::Info("Between two fetches");
    const std::optional<HttpServerReply> second = HttpServer::Get(port, DebugLogServer::kLogPath);
    ASSERT_TRUE(second);
    EXPECT_NE(second->body.find("Between two fetches"), std::string::npos);
    EXPECT_EQ(second->body.find("The main menu is ready"), std::string::npos);
    const std::optional<HttpServerReply> elsewhere = HttpServer::Get(port, "/elsewhere");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404);
  });
}

TEST_F(ServicesJourney, EventsReachTheAnalyticsFile) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    // The menu can be ready before the ad kit has started, and the customerUserId event comes with
    // that start; ending the run earlier would leave it out of the file.
    game.WaitUntil("the ad kit", [] { return AdScheduler::kitStarted; }, 10);
  });
  const std::optional<std::string> text = Files::TryReadText(profile.folder() / "analytics" / "events.log");
  ASSERT_TRUE(text);
  std::istringstream lines(*text);
  // A set, as only the presence of an event matters here and not its order or how often it was
  // sent.
  std::set<std::string> events;
  for (std::string line; std::getline(lines, line);)
    events.insert(Json::ParseOrNull(line).Get("event").ToText());
  EXPECT_TRUE(events.contains("sessionStarted"));
  EXPECT_TRUE(events.contains("appLaunch"));
  EXPECT_TRUE(events.contains("Level")) << *text;
  // The ad kit's start tells the attribution tracker who the player is.
  EXPECT_TRUE(events.contains("customerUserId")) << *text;
}

TEST_F(ServicesJourney, EachNetworksFirstSignInPaysTenGemsOnce) {
  // Both runs go the same way through the settings; the flag changes only the title expected, the
  // pictures taken and the balances.
  const auto signInToBoth = [](Game& game, bool firstTime) {
    AwaitMenu(game);
    game.Tap("Settings");
    game.Tap("SocialSignIn", 5);
    game.WaitToSee(firstTime ? "A gift for signing in" : "Sign in", 5);
    if (firstTime) game.Screenshot("services_social_reward_offer");
    game.Tap("SignIn", 5);
    game.WaitToSee("local stand-in of the social network", 5);
    game.Wait(0.5f);
    if (firstTime) game.Screenshot("services_social_sign_in");
    game.Tap("Sign in");
    game.WaitUntil("the sign-in", [] { return SocialNetwork::IsLoggedIn(); }, 5);
    game.Wait(1);
    // The first time 12 + 10 = 22. On the later start the player already holds the 32 gems of both
    // gifts, and signing in must leave them as they are.
    EXPECT_EQ(game.Gems(), firstTime ? 22 : 32);
    // Then the network asks once more, to let the game post.
    game.WaitToSee("allow: publish_actions", 5);
    game.Tap("Sign in");
    // The gift's popup has done its job and closes by itself, back to the settings.
    game.WaitUntil("the gift's popup to close", [&] { return !game.CanTap("SignIn"); }, 5);
    game.Wait(0.5f);
    game.Tap("MicroblogSignIn", 5);
    game.WaitToSee("local stand-in of the microblogging service", 5);
    game.Tap("Sign in");
    game.WaitUntil("the microblog", [] { return Microblog::IsLoggedIn(); }, 5);
    game.Wait(1);
    // The first run comes here from 22 and gains the second network's 10; the second run has 32
    // from the start and keeps it.
    EXPECT_EQ(game.Gems(), firstTime ? 32 : 32);
    game.Screenshot(firstTime ? "services_signed_in" : "services_signed_in_again");
  };
  Play(profile, [&](Game& game) { signInToBoth(game, true); });
  // Signing in again on a later start pays nothing more.
  Play(profile, [&](Game& game) { signInToBoth(game, false); });
}

// Once signed in and paid for it, the player is offered 10 gems for a visit to the game's page, once.
TEST_F(ServicesJourney, AVisitToTheGamesPagePaysTenGemsOnce) {
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    EXPECT_FALSE(game.CanTap("PageVisitButton")) << "before signing in";
    game.Tap("Settings");
    game.Tap("SocialSignIn", 5);
    game.Tap("SignIn", 5);
    game.WaitToSee("local stand-in of the social network", 5);
    game.Tap("Sign in");
    game.WaitUntil("the sign-in", [] { return SocialNetwork::IsLoggedIn(); }, 5);
    game.WaitToSee("allow: publish_actions", 5);
    game.Tap("Sign in");
    // The gift's popup has done its job and closes by itself, back to the settings.
    game.WaitUntil("the gift's popup to close", [&] { return !game.CanTap("SignIn"); }, 5);
    game.Wait(0.5f);
    // Leaves the settings for the menu, where the offer of the visit stands.
    game.Back();
    game.WaitUntil("the page's offer", [&] { return game.CanTap("PageVisitButton"); }, 3);
    game.Screenshot("services_page_visit_offer");
    // Read after the gift for signing in has been paid, so that the difference below is the
    // visit's reward alone.
    const int gems = game.Gems();
    game.Tap("PageVisitButton");
    game.Wait(0.5f);
    EXPECT_EQ(game.Gems(), gems + EconomyRules::Get().pageVisitRewardGems);
    EXPECT_FALSE(game.CanTap("PageVisitButton"));
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    game.Wait(2);
    EXPECT_FALSE(game.CanTap("PageVisitButton")) << "a second visit pays nothing";
  });
}

TEST_F(ServicesJourney, WithNoVideoForFiveSecondsTheVideoPopupShowsItsErrorPanel) {
  const TestProfile noAds = TrainedProfile();
  // Written for a profile of its own, as the other journeys need videos to be on hand.
  WriteSettings(noAds, "ads:\n  fill: never\n");
  Play(noAds, [](Game& game) {
    AwaitMenu(game);
    // As the free reward box's indicator does.
    const Ref<RewardedVideoPopup> popup =
        Instantiate(Resources::Load<GameObject>(RewardedVideoPopup::kPrefab))->GetComponent<RewardedVideoPopup>();
    // Lets the new popup live through one frame before it is told to look for a video.
    game.Step();
    popup->Watch();
    game.WaitToSee("Looking for a video", 2);
    game.Wait(1);
    game.Screenshot("services_video_popup_loading");
    EXPECT_FALSE(game.Sees("No video is available right now"));
    // Together with the second before, 5.5 seconds have gone by, just over the five after which
    // the popup gives up. The check above stands at about one second, where the error must not
    // show yet.
    game.Wait(4.5f);
    game.WaitToSee("No video is available right now", 2);
    game.Screenshot("services_video_popup_error");
    game.Tap("OK");
    game.WaitUntil("the popup to close", [&] { return !game.Sees("Free video"); }, 3);
  });
}

// What the analytics file holds: each line's event with the text of its values.
std::vector<std::pair<std::string, std::string>> LoggedEvents(const TestProfile& profile) {
  // Keeps the order and the repeats of the file, and stays empty if there is no file, so a search
  // in it then simply finds nothing.
  std::vector<std::pair<std::string, std::string>> events;
  const std::optional<std::string> text = Files::TryReadText(profile.folder() / "analytics" / "events.log");
  if (!text) return events;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    const JsonValue entry = Json::ParseOrNull(line);
    // The values are turned back into JSON text, so a caller can look for a word without knowing
    // under which name it was sent.
    events.emplace_back(entry.Get("event").ToText(), Json::Serialize(entry.Get("values")));
  }
  return events;
}

// Each happening of play that has a report of its own sends it where it happens: the promoted link shown and opened,
// a rating, a sticker pack and an item window from the menu, a hatched egg, an invitation to play and a join of a
// marked friend, and an armoury purchase of a discounted weapon from the weapons' offers.
TEST_F(ServicesJourney, EachHappeningOfPlaySendsItsOwnReport) {
  // Served before the game starts, as the poller asks for the offer during the run. The wide span
  // of levels keeps the player's level from deciding whether the link shows.
  server.Serve("link_offer.json",
               R"({"offer": {"link": "https://example.org/survey", "minLevel": 0, "maxLevel": 31}})");
  // The large balances pay for both the sticker pack and the weapon. The egg is stored as ready,
  // so the menu can open its hatching at once.
  const TestProfile player = TrainedProfile().WithCoins(5000).WithGems(500).Prepared([] {
    Storage::SetInt(ProgressKeys::get_MenuHintRunsKey(), 3);
    EggStateList saved;
    saved.states.push_back({.id = EggsManager::kDeviceClockEggId, .counter = 1, .startTime = 1, .ready = true});
    Storage::SetString(EggsManager::kEggsStorageKey, saved.ToString());
  });
  Play(player, [](Game& game) {
    AwaitMenu(game);
    const Ref<LinkOfferPoller> poller = OnlineServices::Instance->GetComponent<LinkOfferPoller>();
    // The promoted link can be refreshed only from an offer that has arrived, so the poller's
    // result is awaited first.
    game.WaitUntil("the link offer", [&] { return poller->get_Result().IsCompletedSuccessfully(); }, 10);
    MainMenuController::instance->promotions->RefreshPromoLink(std::nullopt);
    std::vector<std::string> opened;
    Application::UrlOpened().Add([&](std::string url) { opened.push_back(url); });
    game.Tap("PromoLink", 5);
    EXPECT_EQ(opened.size(), 1u);

    RatingDialog::get_Instance()->PromptNow();
    game.WaitToSee("How do you like the game?", 2);
    game.Tap("Star4");
    game.Tap("Rate");
    // The thanks stay up for a set time after rating; the test sits them out before it opens the
    // next window.
    game.Wait(RatingDialog::kThanksSeconds + 0.5f);

    MainMenuController::ShowSkinPopup();
    game.Wait(0.5f);
    game.Tap("Animals/Buy");
    game.WaitUntil("the pack", [] { return UnlockKinds::IsUnlocked(UnlockKind::Animals); });
    game.Back();

    game.Tap("Eggs");
    game.WaitUntil("the hatch window", [] { return static_cast<bool>(FindObjectOfType<PetHatchWindow>()); });
    const Ref<PetHatchWindow> hatch = FindObjectOfType<PetHatchWindow>();
    game.Wait(0.3f);
    // Going back first brings up the new pet's card, and only after that has shown does going back
    // close the window. The wait between the two keeps them from running into one.
    hatch->OnBack();
    game.WaitUntil("the new pet", [&] { return hatch->petCard->activeInHierarchy(); });
    game.Wait(0.5f);
    game.Back();
    game.Step();
    hatch->OnBack();
    game.WaitUntil("the window closed", [] { return !FindObjectOfType<PetHatchWindow>(); });

    // A friend's row, as the friends window fills it.
    const std::string friendId = "ann";
    // The friend is marked before the row is shown and joined, as the join to be reported is that
    // of a marked friend.
    CooldownRegistry::get_Instance()->MarkAndNotify(friendId, "Ann is online");
    const Ref<Transform> screen = Instantiate(Resources::Load<GameObject>("ui/theme/screen"))->transform();
    const Ref<PlayerDetailsWindow> row =
        Instantiate(Resources::Load<PlayerDetailsWindow>("online/friends/friend_row"), screen);
    row->Show(friendId, PlayerDetailsWindow::kFriendView);
    const Ref<GameObject> join = row->transform()->Find("AsFriend/Join")->gameObject();
    const Ref<GameObject> invite = row->transform()->Find("AsFriend/Invite")->gameObject();
    // The two buttons are switched by hand, one at a time: first the invitation, then the join.
    join->SetActive(false);
    invite->SetActive(true);
    game.Wait(0.2f);
    game.Tap("AsFriend/Invite");
    invite->SetActive(false);
    join->SetActive(true);
    game.Wait(0.2f);
    game.Tap("AsFriend/Join");
    // The row stands on a screen of its own over the menu, so both are taken away before the
    // armoury is opened.
    Destroy(screen->gameObject());
    game.Wait(0.2f);

    MainMenuController::instance->OpenItemWindow(ItemGrants::kStarterPlate);
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); }, 5);
    game.Tap("Offers");
    game.Tap("WeaponsGroup");
    game.Wait(0.2f);
    LobbyHub& hub = *LobbyHub::Instance;
    // The cards read below belong to the group chosen now, so a tap that did not switch it has to
    // stop the test here.
    ASSERT_EQ(hub.get_Choice()->get_Category(), ArmouryCategories::kWeaponsGroup);
    std::optional<HubSelection> bought;
    // Takes the first card that is on sale, not yet owned and priced in coins. Which weapon that
    // is can differ, so the item is kept for the checks that follow.
    for (const Ref<ItemListCell>& cell : hub.get_CardGrid()->FilledCards()) {
      const HubSelection& item = cell->get_Item();
      if (ArmouryItemState::TagOnSale(item).empty() || ArmouryItemState::IsOwned(item)) continue;
      const auto price = ItemPrices::TryGetItemPrice(item.tag, item.category, false, true, false);
      if (!price || price->get_Currency() != CoinsCurrency::CoinsKey) continue;
      // The item chosen already is not tapped again: in the armoury, two taps on one card open its
      // window of upgrades, which would stand over the Buy button.
      if (!(hub.get_Choice()->get_Current() == item)) game.Tap(cell->gameObject()->name());
      bought = item;
      break;
    }
    // The lines below read the item out of the optional, which must not be done when the loop
    // found none.
    ASSERT_TRUE(bought) << "nothing on sale among the weapons' offers";
    game.Wait(0.2f);
    PersonalDiscounts::Instance->ComputeDiscount(ArmouryItemState::TagOnSale(*bought));
    game.Tap("Buy");
    game.WaitUntil("the purchase", [&] { return ArmouryItemState::IsOwned(*bought); }, 5);
  });

  // Read after the run has ended, so the events of the whole journey are searched together.
  const auto events = LoggedEvents(player);
  const auto sent = [&](const std::string& event, const std::string& value) {
    // The event's name has to match in full, while the value may be a part of the text of its
    // values.
    return std::ranges::any_of(events, [&](const auto& entry) {
      return entry.first == event && entry.second.find(value) != std::string::npos;
    });
  };
  EXPECT_TRUE(sent("Link Offer", "Declined"));
  EXPECT_TRUE(sent("Link Offer", "Opened"));
  // The quotation marks are part of the search, so only a value that is exactly this word counts
  // and not a longer one that contains it.
  EXPECT_TRUE(sent("Rating", "\"Rated\""));
  EXPECT_TRUE(sent("Pair", "Bought from the menu"));
  EXPECT_TRUE(sent("Pair", "Menu item window"));
  EXPECT_TRUE(sent("Egg", "Hatched"));
  EXPECT_TRUE(sent("Battle Invite", "Sent"));
  EXPECT_TRUE(sent("Battle Invite", "Joined"));
  // The event's name is put together from the looked-up name of the category, so it follows that
  // name if it changes.
  EXPECT_TRUE(sent(AnalyticsFacade::LookupName(ArmouryCategories::kWeaponsGroup) + " Bought", ""));
  EXPECT_TRUE(sent("Rated Item", ""));
}

}  // namespace
}  // namespace quenzo
