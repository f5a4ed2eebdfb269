/*
 * Runs the game against a server, the fixture's own or separate server processes, and checks what
 * passes between them: accounts, time, gifts, reports, friends, clans, settings and sessions. A
 * test mostly prepares a profile, plays it one or more times, and compares what the game holds
 * with what the server was asked. State crosses between plays of one profile through what is
 * stored on the device, and between two players at once through named cues. An interceptor on the
 * server's backend counts requests, or answers some of them itself; returning nullopt leaves a
 * request to the server.
 */
#include <regex>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/scene/frame_loop.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/social/cooldown_registry.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/backend_session.h"
#include "game/online/services/link_offer_poller.h"
#include "game/online/services/online_clan.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_experiment.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_records.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/online/services/segment_assignment.h"
#include "game/online/services/server_clock.h"
#include "game/online/services/server_request.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/dated_entry_store.h"
#include "game/online/social_data/nearby_player_discovery.h"
#include "game/storage/storage.h"
#include "server/backend/backend.h"
#include "support/clan_steps.h"
#include "support/journey.h"
#include "support/server_process.h"
#include "support/test_stores.h"

namespace quenzo {
namespace {

// Handed over as the clan's logo both where a clan is created and where the logo's upload is
// refused.
constexpr char kLogo[] =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
// One play leaves its account id under this key so that a later play of the same profile can
// compare; a C++ variable would not show that the device itself kept its state.
constexpr char kNotedIdKey[] = "test.notedId";

// Ask and Accept belong in the two halves of one joint play: each blocks on a cue that only the
// other gives.
class OnlineJourney : public Journey {
 protected:
  // Each call makes another player, so a test that plays the same one twice keeps the returned
  // profile in a variable.
  static TestProfile Veteran() { return TrainedProfile().StartingIn("Blank"); }

  // Returns only when the coroutine has finished, so that the expectations after it read the
  // fetched clan and not the state before.
  static void FetchClan(Game& game) {
    const Coroutine fetch = OnlineClan::Instance->StartCoroutine(&OnlineClan::FetchClanData);
    game.WaitUntil("the clan's data", [&] { return fetch.isDone(); });
  }

  // Only queues the message and saves the queue; nothing is sent from here. That lets a test write
  // while the server is down, and the saved outbox carries the message into the next start.
  static void Write(const std::string& friendId, const std::string& text) {
    DatedEntryStore::outbox[friendId].push_back({.text = text, .time = Time::realtimeAsDouble(), .isRead = true});
    DatedEntryStore::Save();
  }

  // Pausing and unpausing at once gives the game a resume without any time away. The second
  // afterwards leaves room for the requests that the resume sets off, as callers check their
  // results right after.
  static void Resume(Game& game) {
    FrameLoop::SetPaused(true);
    FrameLoop::SetPaused(false);
    game.Wait(1);
  }

  // The two sides of becoming friends; each answers the other's id.
  static std::string Ask(Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    // The own id is given before the other's is awaited, here and in Accept; if both waited first,
    // neither would go on.
    game.Cue("asker", online.AccountId);
    const std::string other = game.AwaitCue("accepter");
    OnlineFriends::Instance->SendFriendRequest(other, {});
    // Waits for the friend's record and not just for the accepted request, so a caller may use the
    // friend's data as soon as this returns.
    PollFriendsUntil(game, "the friend's record", [&] { return online.friendRecords.contains(other); });
    return other;
  }
  // The answering half of Ask, with the two cue names swapped. It accepts only after the request
  // has shown up in a poll, and returns once the friendship holds on this side.
  static std::string Accept(Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    game.Cue("accepter", online.AccountId);
    const std::string other = game.AwaitCue("asker");
    PollFriendsUntil(game, "the request", [&] { return HasId(online.receivedRequestIds, other); });
    OnlineFriends::Instance->AcceptFriendRequest(other, nullptr);
    game.WaitUntil("the friendship", [&] { return SocialQueries::IsFriend(other); });
    return other;
  }
};

TEST_F(OnlineJourney, AFreshInstallRegistersAndLaterSignsInAsSoonAsTheServerIsBack) {
  // Registration tokens, signatures and keys are long runs of hexadecimal digits, and none may reach the log.
  static std::vector<std::string> secretLines;
  // Static, because the log handler captures nothing and goes on writing here after the
  // preparation that added it has returned.
  const TestProfile profile = FreshProfile().StartingIn("Blank").Prepared([] {
    Log::AddHandler([](LogLevel, std::string_view line) {
      // Finds 32 hexadecimal digits in a row anywhere in a line, so a run of 64 is caught as well,
      // while a short account number passes. Static, so that the pattern is built once and not for
      // each line.
      static const std::regex secret("[0-9a-fA-F]{32}");
      if (std::regex_search(line.begin(), line.end(), secret)) secretLines.emplace_back(line);
    });
  });
  Play(profile, [](Game& game) {
    PlayerPrefs::SetString(kNotedIdKey, AwaitSignIn(game).AccountId);
    game.WaitUntil("the settings", [] { return SegmentAssignment::Instance->settingsReady; });
    EXPECT_EQ(secretLines, std::vector<std::string>());
    // The account and the noted id must be on the device by now, since the second play compares
    // them after this end.
    game.Kill();
  });
  // The second start therefore finds no server, and must sign in later by its own repeated
  // attempts.
  server.Stop();
  Play(profile, [](Game& game) {
    game.Wait(20);
    game.OnServer([](TestServer& server) { server.Start(); });
    game.Wait(5);
    // The server is back at 20 s, yet the game is expected offline at 25 s and online at 31 s. The
    // two checks bracket the next attempt, so a change to the spacing of attempts moves these
    // waits too.
    EXPECT_FALSE(OnlineServices::onlineEnabled);
    game.Wait(6);
    EXPECT_TRUE(OnlineServices::onlineEnabled);
    EXPECT_EQ(OnlineServices::Instance->AccountId, PlayerPrefs::GetString(kNotedIdKey));
  });
}

TEST_F(OnlineJourney, AnAccountThatTheServerDoesNotKnowIsReplaced) {
  // The id is put on the device by hand, without any registration, so the server has no account to
  // match it.
  Play(Veteran().Prepared([] { Storage::SetString(OnlineServices::accountIdKey, "5"); }), [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    EXPECT_NE(Storage::GetString(OnlineServices::accountIdKey), "5");
    // A profile that arrives shows that the replacement account works with the server, beyond
    // having a new number.
    game.WaitUntil("the profile", [&] { return online.ownProfile.IsObject(); });
  });
}

// A server that has lost its data, or another one, does not know the account: it makes a new one. The player is told
// his new id once, at the menu, keeps what is on his device, and finds himself by that id.
TEST_F(OnlineJourney, AServerThatDoesNotKnowTheAccountMakesANewOneAndThePlayerIsToldOnce) {
  // Two processes with separate data: moving the profile from the first to the second is what
  // makes its account unknown.
  const ServerProcess first;
  const ServerProcess second;
  const TestProfile profile = TrainedProfile().WithCoins(123);
  const auto onFirst = [](Game& game) { PlayerPrefs::SetString(kNotedIdKey, AwaitSignIn(game).AccountId); };
  const auto toldOnSecond = [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    const std::string old = PlayerPrefs::GetString(kNotedIdKey);
    ASSERT_FALSE(old.empty());
    // This also requires that two fresh servers do not give their first accounts the same number,
    // or the change could not be seen.
    EXPECT_NE(online.AccountId, old);
    EXPECT_EQ(Storage::GetString(OnlineServices::accountIdKey), online.AccountId);
    EXPECT_EQ(game.Coins(), 123);
    game.WaitForScene("MainMenu");
    game.WaitToSee("This server did not know your account " + old);
    EXPECT_TRUE(game.Sees("your player ID is now " + online.AccountId));
    game.Screenshot("account_replaced");
    game.Tap("OK");
    game.Wait(1);
    game.Tap("Friends");
    game.WaitForScene("Friends");
    game.Tap("Find players");
    game.Tap("SearchBlock/Search");
    game.Type(online.AccountId);
    game.Tap("SearchButton");
    game.WaitToSee("That's you");
    // Replaces the first server's id, so that the third play compares with the account made here.
    PlayerPrefs::SetString(kNotedIdKey, online.AccountId);
  };
  const auto backOnSecond = [](Game& game) {
    EXPECT_EQ(AwaitSignIn(game).AccountId, PlayerPrefs::GetString(kNotedIdKey));
    game.WaitForScene("MainMenu");
    // A notice that should stay away cannot be waited for, so the menu is given three seconds in
    // which it would have appeared.
    game.Wait(3);
    EXPECT_FALSE(game.Sees("did not know your account"));
  };
  // Each play takes a copy of the profile, so the address set for one does not carry into the
  // next, while what is stored on the device is common to all three.
  PlayTogetherOnTheirServers({{TestProfile(profile).OnServer(first.address()), onFirst}});
  PlayTogetherOnTheirServers({{TestProfile(profile).OnServer(second.address()), toldOnSecond}});
  PlayTogetherOnTheirServers({{TestProfile(profile).OnServer(second.address()), backOnSecond}});
}

TEST_F(OnlineJourney, TheServersTimeIsFollowedAndAskedForAgainOnResume) {
  static constexpr std::int64_t kTime = 2'000'000'000;
  server.backend().SetTime(DateTime::FromUnixSeconds(kTime));
  Play(Veteran(), [](Game& game) {
    game.WaitUntil("the time", [] { return ServerClock::serverTimeKnown; });
    const std::int64_t first = ServerClock::get_ServerTimeSeconds();
    EXPECT_NEAR(first, kTime, 10);
    // With the game's time standing still, the server's clock must go on by real time; one that
    // added up scaled time would still read its first value after the wait.
    Time::set_timeScale(0);
    game.Wait(10.5f);
    // Whole seconds: 10.5 s later the clock reads 10 or 11 more, by where in its second it began.
    EXPECT_NEAR(ServerClock::get_ServerTimeSeconds(), first + 10.5, 0.5);

    // The jump can be learned only by asking again: a clock that just ran on from the first answer
    // would be nearly 5000 s short, far outside the tolerance of 2.
    game.OnServer([](TestServer& server) { server.backend().SetTime(DateTime::FromUnixSeconds(kTime + 5000)); });
    Resume(game);
    EXPECT_NEAR(ServerClock::get_ServerTimeSeconds(), kTime + 5000, 2);
  });
}

TEST_F(OnlineJourney, TheDailyGiftComesOnceWhenItIsDue) {
  const TestProfile profile = Veteran();
  // One start of the same profile for each call. The stored reward key is read only when a gift is
  // due, because an earlier gift may have left it at 1.
  const auto expectGift = [&](bool due) {
    Play(profile, [due](Game& game) {
      AwaitSignIn(game);
      game.Wait(1);
      EXPECT_EQ(OnlineServices::dailyGiftDue, due);
      if (due) EXPECT_EQ(Storage::GetInt(ProgressKeys::get_DailyRewardAvailableKey()), 1);
    });
  };
  // The first start begins the wait. After 22 hours nothing is due; one more hour makes 82,800 s,
  // and the seconds that the plays themselves take carry it past 23 hours. The start after the
  // gift finds a new wait running.
  expectGift(false);
  PassTime(22 * 3600);
  expectGift(false);
  PassTime(3600);
  expectGift(true);
  expectGift(false);

  // More than 23 hours exactly.
  for (const auto [seconds, due] : {std::pair{"82800", false}, std::pair{"82801", true}}) {
    // Answers only the gift's question, with a bare number in JSON (the doubled braces are fmt's
    // escape for single ones). The seconds are captured by value, since the interceptor is called
    // after this statement is done.
    server.backend().Intercept([seconds](const server::Request& request) -> std::optional<server::Reply> {
      if (request.Field(protocol::kActionField, "") != action::kCheckGift) return std::nullopt;
      return fmt::format(R"({{"{}": {}}})", key::kSeconds, seconds);
    });
    expectGift(due);
  }
}

// The server says that the gift is due and starts the next wait, but its answer never arrives.
TEST_F(OnlineJourney, ADailyGiftWhoseAnswerIsLostComesAtTheNextChanceAndOnce) {
  const TestProfile profile = Veteran();
  // Registers the account and starts its first wait, without which the time passed next would
  // count towards nothing.
  Play(profile, [](Game& game) { AwaitSignIn(game); });
  PassTime(82'801);
  int asks = 0;
  // Handle brings the same request through this interceptor again. The flag lets that inner pass
  // go straight to the server; otherwise it would be counted as a second ask.
  bool passing = false;
  server.backend().Intercept([&](const server::Request& request) -> std::optional<server::Reply> {
    if (passing || request.Field(protocol::kActionField, "") != action::kCheckGift) return std::nullopt;
    if (++asks > 1) return std::nullopt;
    passing = true;
    // The server carries the request out and its reply is dropped, so its side has moved on while
    // the game only sees an error.
    server.backend().Handle(request);
    passing = false;
    return server::Reply::ServerError();
  });
  Play(profile, [](Game& game) {
    AwaitSignIn(game);
    game.WaitUntil("the gift", [] { return OnlineServices::dailyGiftDue; });
    EXPECT_EQ(Storage::GetInt(ProgressKeys::get_DailyRewardAvailableKey()), 1);
  });
  // One lost ask and one answered. Checked before the last play, whose own ask passes the same
  // interceptor and would raise the count to three.
  EXPECT_EQ(asks, 2);
  Play(profile, [](Game& game) {
    AwaitSignIn(game);
    game.Wait(1);
    EXPECT_FALSE(OnlineServices::dailyGiftDue) << "given once only";
  });
}

// Refused, each is sent again after a longer wait, until it is accepted.
TEST_F(OnlineJourney, ARefusedMatchReportAndClanLogoAreSentAgainLessAndLessOften) {
  std::map<std::string, int> asks;
  bool refusing = true;
  server.backend().Intercept([&](const server::Request& request) -> std::optional<server::Reply> {
    const std::string name = request.Field(protocol::kActionField, "");
    if (name != action::kReportMatch && name != action::kSetClanLogo) return std::nullopt;
    ++asks[name];
    // The optional is spelled out in one branch so that the conditional has a single type for
    // both. Every ask is counted above, whether it is then refused or accepted.
    return refusing ? std::optional<server::Reply>(protocol::kFailureReply) : server::Reply(protocol::kNoDataReply);
  });
  Play(Veteran(), [&](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    const int reported = PlayerPrefs::GetInt("online.matchesReported");
    // The clan exists only in the game's memory: the interceptor answers the logo's upload in the
    // server's place, so the server need not know this clan.
    online.set_ClanId("12345678");
    online.clanLogo = kLogo;
    OnlineReports::Instance->StartCoroutine(&OnlineReports::SendMatchReport, 1);
    OnlineClan::Instance->StartClanLogoUpload();
    // Long enough for the fifth sending at 150 s and short of a sixth, whose wait would be 160 s
    // if the doubling goes on.
    game.Wait(160);
    // Switched through the server's side, since that is where the interceptor reads it.
    game.OnServer([&](TestServer&) { refusing = false; });
    // A sixth sending after another doubling falls at 310 s, which is 150 s into this wait; hence
    // the limit of 200 s.
    game.WaitUntil(
        "the accepted report", [&] { return PlayerPrefs::GetInt("online.matchesReported") > reported; }, 200);
  });
  // Sent at 0, 10, 30, 70 and 150 s, then once more when accepted; every 10 s would be 17 times by then.
  for (const char* name : {action::kReportMatch, action::kSetClanLogo}) {
    // Five refusals and one acceptance make six, with one allowed either way. Only the report's
    // acceptance is waited for, so the logo may still stand at five.
    EXPECT_GE(asks[name], 5) << name;
    EXPECT_LE(asks[name], 7) << name;
  }
}

TEST_F(OnlineJourney, TheProfileCarriesAnAccuracyOnlyOnceAShotHasBeenFired) {
  std::vector<std::string> accuracies;
  // Only listens: it notes the accuracy of each uploaded profile, or "none" where the field is
  // absent, and lets the server answer.
  server.backend().Intercept([&](const server::Request& request) -> std::optional<server::Reply> {
    if (request.Field(protocol::kActionField, "") == action::kUploadProfile) {
      accuracies.push_back(request.Field(key::kAccuracy, "none"));
    }
    return std::nullopt;
  });
  Play(Veteran(), [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    online.CaptureProfileSnapshot();
    // Four hits with no shots show that the shots decide, as a rate over zero shots has no value.
    // Two hits of eight shots then give 25.
    for (const auto [hits, shots] : {std::pair{4, 0}, std::pair{2, 8}}) {
      ProfileWindow::hits = hits;
      ProfileWindow::shots = shots;
      online.StartProfileUpload(false);
      game.Wait(1);
    }
  });
  ASSERT_GE(accuracies.size(), 2u);
  // Counted from the end, because the game may have uploaded its profile by itself before the two
  // uploads made here.
  EXPECT_EQ(accuracies.at(accuracies.size() - 2), "none");
  EXPECT_EQ(accuracies.back(), "25");
}

TEST_F(OnlineJourney, FriendsExchangeMessagesAlsoWhileOneIsAwayOrOffline) {
  const TestProfile ann = Veteran();
  const TestProfile bob = Veteran();
  PlayTogether({{ann,
                 [](Game& game) {
                   const std::string other = Ask(game);
                   Write(other, "Hello");
                   OnlineFriends::Instance->StartGameInviteRequest(other);
                   // The message leaves with a poll and not when it is written, so the writer
                   // polls until it is filed among the entries. Ending the play earlier could
                   // leave it in the outbox.
                   PollFriendsUntil(game, "the confirmation", [&] { return DatedEntryStore::entries.contains(other); });
                 }},
                {bob, [](Game& game) {
                   const std::string other = Accept(game);
                   PollFriendsUntil(game, "the message", [] { return DatedEntryStore::unreadCount == 1; });
                   EXPECT_EQ(DatedEntryStore::entries.at(other).at(0).text, "Hello");
                   PollFriendsUntil(game, "the invitation",
                                    [] { return CooldownRegistry::get_Instance()->get_MarkedCount() == 1; });
                 }}});

  server.Stop();
  // Each text is written in a start of its own, so the second must join the outbox that the first
  // one saved and not replace it. The friend's id comes from the device, as no server answers.
  for (const char* text : {"Are you there?", "Bob?"})
    Play(ann, [text](Game&) { Write(OnlineServices::Instance->friendIds.at(0), text); });
  server.Start();
  Play(ann, [](Game& game) {
    // An empty list means that the server has confirmed every message, those of both offline
    // starts included.
    game.WaitUntil("the confirmations", [] { return DatedEntryStore::GetStoredOutboxText() == "[]"; });
  });
  Play(bob, [](Game& game) {
    // "Hello" was never marked as read, so it counts with the two later ones. The last text at
    // index 2 shows that the order of writing was kept.
    game.WaitUntil("the messages", [] { return DatedEntryStore::unreadCount == 3; });
    EXPECT_EQ(DatedEntryStore::entries.Values().at(0).at(2).text, "Bob?");
  });
}

// Two shipped servers on one PostgreSQL database serve one set of players: a player on one befriends a player on the
// other, and their messages cross from server to server.
TEST_F(OnlineJourney, FriendsOnTwoServersOfOneDatabaseBefriendAndWriteToEachOther) {
  const std::optional<std::string> database = TestStores::Database(TestStore::Postgresql);
  if (!database) GTEST_SKIP() << "no PostgreSQL cluster is named: scripts/test starts one";
  // Both processes are given the same database and have nothing else in common here, so whatever
  // one player sees of the other has passed through it.
  const ServerProcess first({"--database", *database});
  const ServerProcess second({"--database", *database});
  // If both players reached one server, the test would pass without any crossing.
  ASSERT_NE(first.address().httpPort, second.address().httpPort);
  PlayTogetherOnTheirServers(
      {{Veteran().OnServer(first.address()),
        [](Game& game) {
          const std::string other = Ask(game);
          Write(other, "Hello from the first server");
          PollFriendsUntil(game, "the answer", [] { return DatedEntryStore::unreadCount == 1; });
          // Searched and not taken by index, since the entries of one friend may also hold the
          // message that this side wrote.
          EXPECT_TRUE(std::ranges::any_of(DatedEntryStore::entries.at(other),
                                          [](const auto& entry) { return entry.text == "And from the second"; }));
        }},
       {Veteran().OnServer(second.address()), [](Game& game) {
          const std::string other = Accept(game);
          PollFriendsUntil(game, "the message", [] { return DatedEntryStore::unreadCount == 1; });
          EXPECT_EQ(DatedEntryStore::entries.at(other).at(0).text, "Hello from the first server");
          Write(other, "And from the second");
          // The answer is still only queued at this point; staying until the outbox is empty lets
          // it reach the other player.
          PollFriendsUntil(game, "the confirmation", [] { return DatedEntryStore::GetStoredOutboxText() == "[]"; });
        }}});
}

TEST_F(OnlineJourney, FriendsFormAClanThatIsStillThereAfterARestart) {
  const TestProfile bob = Veteran();
  const auto found = [](Game& game) {
    const std::string other = Ask(game);
    OnlineServices& online = *OnlineServices::Instance;
    OnlineClan::Instance->CreateClan(online.AccountId, "Night Owls", kLogo,
                                     [](const std::string& problem) { FAIL() << problem; });
    game.WaitUntil("the clan", [&] { return !online.get_ClanId().empty(); });
    // Entered by hand as the invitation's pending mark; the fetch after the friend has joined must
    // clear it.
    online.pendingClanInviteIds.push_back(other);
    // The clan's id travels as the cue's text, for the other side has no clan to read it from yet.
    // The callback refers to locals of this function, which stay alive because it waits for
    // "joined" next.
    OnlineClan::SendClanInvite(other, [&](bool, bool) { game.Cue("invited", online.get_ClanId()); });
    game.AwaitCue("joined");
    // Fetched after the friend's cue, since an earlier answer would not list him as a member.
    FetchClan(game);
    EXPECT_TRUE(SocialQueries::IsClanLeader());
    EXPECT_TRUE(SocialQueries::IsClanMember(other));
    EXPECT_TRUE(online.pendingClanInviteIds.empty());
  };
  const auto join = [](Game& game) {
    Accept(game);
    OnlineServices& online = *OnlineServices::Instance;
    // The id from the cue is staged before joining; once the membership stands, no join may be
    // left pending.
    online.stagedClanId = game.AwaitCue("invited");
    OnlineClan::Instance->JoinClan(online.stagedClanId);
    game.WaitUntil("the membership", [&] { return !online.get_ClanId().empty(); });
    EXPECT_EQ(online.pendingClanJoinId, "");
    game.Cue("joined");
  };
  PlayTogether({{Veteran(), found}, {bob, join}});

  // The restarted server has to find the clan in what it stored, not in its memory.
  server.Stop();
  server.Start();
  Play(bob, [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    EXPECT_EQ(online.clanName, "Night Owls");
    std::string problem;
    // Bob joined and did not found the clan, so the rename must come back refused. The wait is for
    // that exact reply, and any other runs into the time limit.
    OnlineClan::Instance->StartClanRename("Bob's Own", nullptr, [&](const std::string& reply) { problem = reply; });
    game.WaitUntil("the refusal", [&] { return problem == protocol::kFailureReply; });
    OnlineClan::Instance->RemoveFromClan(std::nullopt);
    // The removal reports nothing back here, so it gets half a second before the fetch that must
    // show its effect.
    game.Wait(0.5f);
    FetchClan(game);
    EXPECT_EQ(online.get_ClanId(), "");
  });
}

// An invitation to a clan waiting for the player is marked on the menu's clans button at the next start.
TEST_F(OnlineJourney, AClanInvitationIsMarkedOnTheMenusClansButton) {
  const TestProfile bob = Veteran();
  const auto invite = [](Game& game) {
    const std::string other = Ask(game);
    OnlineServices& online = *OnlineServices::Instance;
    OnlineClan::Instance->CreateClan(online.AccountId, "Night Owls", kLogo,
                                     [](const std::string& problem) { FAIL() << problem; });
    game.WaitUntil("the clan", [&] { return !online.get_ClanId().empty(); });
    online.pendingClanInviteIds.push_back(other);
    bool sent = false;
    // The cue is given only after the invitation's callback, because the friend stops playing at
    // the cue and his next start has to find the invitation.
    OnlineClan::SendClanInvite(other, [&](bool, bool) { sent = true; });
    game.WaitUntil("the invitation", [&] { return sent; });
    game.Cue("invited");
  };
  const auto wait = [](Game& game) {
    Accept(game);
    game.AwaitCue("invited");
  };
  PlayTogether({{Veteran(), invite}, {bob, wait}});
  // A copy of bob, so it is the same player with the same account, but started elsewhere than in
  // Blank, since the badge hangs on the menu.
  TestProfile inMenu = bob;
  inMenu.StartingIn("");
  Play(inMenu, [](Game& game) {
    game.WaitForScene("MainMenu");
    game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
    game.WaitUntil("the clans button's badge", [&] { return static_cast<bool>(game.Find("Clans/InviteBadge")); }, 10);
    game.Screenshot("menu_clan_invitation");
  });
}

TEST_F(OnlineJourney, AFriendSeesWhatIsBeingPlayedAndWhatIsWorn) {
  const auto play = [](Game& game) {
    Ask(game);
    Storage::SetString(ItemStorageKeys::get_WornHatKey(), "top_hat");
    OnlineServices::Instance->UploadAppearance();
    // The room itself needs no room server in this mode, while the status about it still goes to
    // the game's own server, where the friend reads it.
    RoomNetwork::set_offlineMode(true);
    game.WaitUntil("the connection", &RoomNetwork::connected);
    RoomNetwork::CreateRoom("den", {.customRoomProperties = {{ConnectScreenController::MapIdKey, 7}}});
    MatchModeState::set_CurrentMode(4);
    ConnectScreenController::connectTier = 2;
    game.WaitUntil("the room", &RoomNetwork::inRoom);
    // The room must stay open until the friend has looked, so this side waits for his cue.
    game.AwaitCue("seen");
  };
  const auto watch = [](Game& game) {
    const std::string other = Accept(game);
    OnlineServices& online = *OnlineServices::Instance;
    PollFriendsUntil(game, "the status", [&] { return TextOf(online.friendStatuses[other], key::kStatus) == "124"; });
    // The number 7 that the other side set as the room's map arrives here as text.
    EXPECT_EQ(TextOf(online.friendStatuses[other], key::kMap), "7");

    // Two fetches at once are each filed under their own player.
    OnlineRecords::Instance->WatchProfile(other);
    // The own profile is fetched while the friend's is on its way. Were the answers mixed up, the
    // entry filed under the friend would carry this player's id.
    OnlineRecords::Instance->StartCoroutine(OnlineRecords::Instance->FetchAndFileProfile(online.AccountId));
    game.Wait(0.5f);
    const JsonValue profile = SocialQueries::FindPlayerInfo(other)->Get(key::kProfile);
    EXPECT_EQ(profile[key::kId], other);
    EXPECT_EQ(profile[key::kWorn].AsList().at(1)[key::kName], "top_hat");
    EXPECT_NE(profile[key::kSkin], "");
    game.Cue("seen");
  };
  PlayTogether({{Veteran(), play}, {Veteran(), watch}});
}

TEST_F(OnlineJourney, AFailedPollKeepsTheRequestsAndAPlayerNearbyIsSuggested) {
  const auto ask = [](Game& game) {
    AwaitSignIn(game);
    OnlineFriends::Instance->SendFriendRequest(game.AwaitCue("id"), {});
    FindObjectOfType<NearbyPlayerDiscovery>()->Broadcast();
    game.AwaitCue("done");
  };
  const auto listen = [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    game.Cue("id", online.AccountId);
    PollFriendsUntil(game, "the request", [] { return SocialQueries::HasRequestRecords(); });
    const std::string other = online.receivedRequestIds.at(0);
    game.WaitUntil("the announcement", [&] { return HasId(NearbyPlayerDiscovery::seenIds, other); });
    OnlineRecords::Instance->StartLevelReport();
    game.WaitUntil("the suggestion", [&] { return SocialQueries::GetSuggestionMark(other) == SuggestionMark::Nearby; });

    // With the server gone the forced refresh must fail. An emptied list afterwards would mean
    // that a failure was taken for an answer with no requests.
    game.OnServer([](TestServer& server) { server.Stop(); });
    OnlineFriends::Instance->ForceRefresh(false);
    game.Wait(1);
    EXPECT_EQ(online.receivedRequestIds, IdList{other});
    game.Cue("done");
  };
  PlayTogether({{Veteran(), ask}, {Veteran(), listen}});
}

TEST_F(OnlineJourney, TheServersDocumentsRetuneTheGame) {
  // The 12.6 seconds are expected as 13 below, so the value is rounded to the nearest whole
  // second; cutting it off would give 12.
  server.Serve("server_settings.json", R"({"friendLimit": 7, "presenceSeconds": 12.6})");
  server.Serve("link_offer.json", R"({"offer": {"link": "https://example.org/a", "minLevel": 3, "maxLevel": 9}})");
  server.Serve("experiment.json", R"({"enabled": 1, "name": "ads", "first": {}, "second": {}, "configuration": {}})");
  server.Serve("news.json", R"([{"date": 2}, {"date": 1}])");
  const TestProfile profile = Veteran().Prepared([] {
    PlayerOptions::set_ExperimentGroup(0);
    PlayerPrefs::SetString(OnlineDownloads::NewsStorageKey, R"([{"date": 1, "read": 1}, {"date": 0, "read": 0}])");
  });
  Play(profile, [](Game& game) {
    OnlineServices& online = AwaitSignIn(game);
    game.Wait(2);
    EXPECT_EQ(OnlineTuning::presenceInterval, 13);
    EXPECT_TRUE(OnlineExperiment::get_CohortText().ends_with("_ads"));
    // Merged with the stored list: date 2 is new and unread, date 1 keeps its read mark from the
    // device, and date 0 is dropped because the server no longer lists it.
    EXPECT_EQ(PlayerPrefs::GetString(OnlineDownloads::NewsStorageKey), R"([{"date":2,"read":0},{"date":1,"read":1}])");
    const LinkOffer offer = online.GetComponent<LinkOfferPoller>()->get_Result().Result();
    // The player's id is added to the document's link as a parameter. Only the beginning is
    // compared, so more parameters may follow.
    EXPECT_TRUE(offer.get_Url().starts_with("https://example.org/a?player=" + online.AccountId));

    game.OnServer([](TestServer& server) { server.Serve("experiment.json", R"({"enabled": 0})"); });
    Resume(game);
    EXPECT_EQ(OnlineExperiment::get_CohortText(), "");
  });
  server.Stop();
  // No server answers this start, so the limit of 7 and the applied experiment can come only from
  // what the first play stored.
  Play(profile, [](Game&) {
    EXPECT_EQ(OnlineTuning::FriendLimit, 7);
    EXPECT_TRUE(OnlineExperiment::experimentApplied);
  });
}

TEST_F(OnlineJourney, ANewPlayerGetsHisSegmentsSettings) {
  // With a single segment in the list the assignment has one possible outcome, so serving the
  // settings of that one is enough.
  server.Serve("server_settings.json", R"({"friendLimit": 100, "segments": ["gentle"]})");
  server.Serve("settings/gentle.json", "{}");
  Play(FreshProfile().StartingIn("Blank"), [](Game& game) {
    game.WaitUntil("the settings", [] { return SegmentAssignment::Instance->settingsReady; });
    EXPECT_TRUE(PlayerOptions::get_CustomSettingsApplied());
  });
}

TEST_F(OnlineJourney, NeitherEmptyRepliesNorResumesMultiplyTheRequests) {
  int experiments = 0;
  int rankTables = 0;
  int versionChecks = 0;
  int assignments = 0;
  // The rank table is only counted and left to the server. The other three are counted and
  // answered with an empty reply: the comma operator raises the count and then yields the empty
  // text.
  server.backend().Intercept([&](const server::Request& request) -> std::optional<server::Reply> {
    rankTables += request.path.ends_with("rank_table.json");
    if (request.path.ends_with("experiment.json")) return ++experiments, "";
    if (request.path.ends_with("settings_version.json")) return ++versionChecks, "";
    if (request.Field(protocol::kActionField, "") == action::kAssignSettings) return ++assignments, "";
    return std::nullopt;
  });
  const TestProfile veteran = Veteran().Prepared([] {
    PlayerOptions::set_ExperimentGroup(0);
    PlayerOptions::set_BeginnerRooms(true);
  });
  Play(veteran, [](Game& game) {
    game.Wait(5);
    Resume(game);
    Resume(game);
    // Moves the clock past the wait for the next request without playing through it. With the
    // start and two resumes before it, this brings each count to four, as long as empty replies
    // are not asked about again at once.
    Clock::Advance(1800);
    game.Wait(5);
  });
  // At the start, at each resume, and once when the wait is over.
  EXPECT_EQ(experiments, 4);
  EXPECT_EQ(rankTables, 4);
  EXPECT_EQ(versionChecks, 4);

  // A new player who gets no answer asks for his segment again about once a second, from start-up on.
  Play(FreshProfile().StartingIn("Blank"), [](Game& game) { game.Wait(5); });
  // The interceptor above is still in place, so these asks get empty replies too. The upper bound
  // catches a game that asks with every frame.
  EXPECT_GE(assignments, 5);
  EXPECT_LE(assignments, 10);
}

// The game opens a session with one signed request once it has signed in, and sends its later requests within it. A
// server restarted under it has forgotten the session: the game's next request is answered as ever, sent again signed,
// and the game opens another session, which its requests then go within.
std::atomic<int> requestsWithinSessions = 0;
// Kept apart from the count before the restart, so that earlier requests cannot satisfy the last
// expectation. Atomic, because the server's side adds while the test reads.
std::atomic<int> withinSessionsAfterTheRestart = 0;

void CountSessions(TestServer& server) {
  server.backend().Intercept([](const server::Request& request) -> std::optional<server::Reply> {
    requestsWithinSessions += request.Has(protocol::kSessionField);
    return std::nullopt;
  });
}

TEST_F(OnlineJourney, RequestsGoWithinASessionThatTheGameOpensAgainWhenARestartedServerSendsThemBack) {
  CountSessions(server);
  Play(Veteran(), [](Game& game) {
    AwaitSignIn(game);
    game.WaitUntil("a session", [] { return !BackendSession::get_Id().empty(); });
    const std::string first = BackendSession::get_Id();
    // The same form is posted at every stage. Whether it goes within a session or signed is
    // settled beneath it, so the poll checks only that the caller gets a proper answer, and the
    // counters show which way was taken.
    const auto poll = [&](const char* what) {
      const ServerRequest request =
          ServerForm::Signed(action::kPollFriends).With(key::kMessages, "[]").With(key::kStored, "[]").Post();
      game.WaitUntil(what, [&] { return request.isDone(); });
      EXPECT_TRUE(request.Succeeded()) << what << ": " << request.Problem();
      EXPECT_TRUE(request.Parsed().Has(key::kFriends)) << what << ": " << request.Reply();
    };
    poll("a poll within the session");
    game.OnServer([](TestServer& server) {
      EXPECT_GT(requestsWithinSessions.load(), 0);
      server.Stop();
      server.Start();
      // Installed anew after the restart, and counting into the second counter from here on.
      server.backend().Intercept([](const server::Request& request) -> std::optional<server::Reply> {
        withinSessionsAfterTheRestart += request.Has(protocol::kSessionField);
        return std::nullopt;
      });
    });
    // What is stamped before the second that the server started in is refused, within a session or not.
    game.Wait(2);
    poll("a poll that the restarted server sends back");
    // A session sent back so soon after it opened is followed by a stretch of signed requests.
    game.WaitUntil(
        "another session", [&] { return !BackendSession::get_Id().empty() && BackendSession::get_Id() != first; },
        BackendSession::kSignedSecondsAfterQuickLoss + Game::kPatience);
    poll("a poll within the new session");
    // Opened again before it expires, with the requests going on meanwhile.
    const std::string second = BackendSession::get_Id();
    // Leaves the session no more than its renewal margin to live, so the game should open the next
    // one while this one still serves.
    Clock::Advance(protocol::kSessionSeconds - BackendSession::kRenewSeconds);
    poll("a poll as the session nears its end");
    game.WaitUntil("the session that follows",
                   [&] { return !BackendSession::get_Id().empty() && BackendSession::get_Id() != second; });
    poll("a poll within the session that follows");
  });
  // The one sent back, and the two polls within the new session and the one within the next, besides what the game
  // sent of itself.
  EXPECT_GE(withinSessionsAfterTheRestart.load(), 4);
}

// A man in the middle of plain HTTP who passes a request within a session on to the server, and answers new_session
// in its place, gets it again signed with the same stamp and nonce: the server that carried out the first refuses the
// copy as a replay, so that nothing he says makes the game's request count twice. One that the server itself sent back
// was never admitted, and its copy is served.
struct SentBackAsk {
  // The first ask that came within a session; an empty nonce means that none has been caught yet.
  // The two flags stay false until the same ask arrives again without a session.
  std::string stamp;
  std::string nonce;
  bool copySigned = false;
  bool copyHadTheSameStampAndNonce = false;
};
// Guards the record, which the interceptor fills on the server's side while the test resets and
// reads it.
std::mutex sentBackMutex;
SentBackAsk sentBack;

void AnswerTheFirstTaggedAskInTheServersPlace(TestServer& server, bool passedOn) {
  {
    // The record is cleared for each round of the test. The block ends the lock before the
    // interceptor, which takes the same one, is installed.
    const std::lock_guard lock(sentBackMutex);
    sentBack = {};
  }
  server::Backend& backend = server.backend();
  backend.Intercept([&backend, passedOn](const server::Request& request) -> std::optional<server::Reply> {
    if (request.Field(protocol::kActionField, "") != action::kRoomTicket) return std::nullopt;
    const std::lock_guard lock(sentBackMutex);
    // Only the first ask within a session is caught; once its nonce is noted, later ones go
    // through to the server.
    if (request.Has(protocol::kSessionField) && sentBack.nonce.empty()) {
      sentBack.stamp = request.Field(protocol::kStampField);
      sentBack.nonce = request.Field(protocol::kNonceField);
      // Runs only the server's check of the request, which is enough to use up its nonce, and
      // ignores the result. The copy with the same nonce is then refused; without this step the
      // server sees that nonce for the first time and serves it.
      if (passedOn) backend.signatures().Check(request, server::Access::Signed, backend.Now());
      return server::Reply(protocol::kNewSessionReply);
    }
    // The copy is recognised by having no session, and is then left to the server, whose own
    // judgement decides whether the request succeeds.
    if (!sentBack.nonce.empty() && !request.Has(protocol::kSessionField)) {
      sentBack.copySigned = request.Has(protocol::kSignatureField);
      sentBack.copyHadTheSameStampAndNonce = request.Field(protocol::kStampField) == sentBack.stamp &&
                                             request.Field(protocol::kNonceField) == sentBack.nonce;
    }
    return std::nullopt;
  });
}

TEST_F(OnlineJourney, ARequestSentBackByAManInTheMiddleIsSentAgainAsTheSameRequest) {
  for (const bool passedOn : {true, false}) {
    SCOPED_TRACE(passedOn ? "passed on to the server" : "never passed on");
    Play(Veteran(), [passedOn](Game& game) {
      AwaitSignIn(game);
      game.WaitUntil("a session", [] { return !BackendSession::get_Id().empty(); });
      // Installed only once a session is open, as the ask must go within one to be caught.
      game.OnServer([passedOn](TestServer& server) { AnswerTheFirstTaggedAskInTheServersPlace(server, passedOn); });
      const ServerRequest request = ServerForm::Signed(action::kRoomTicket).Post();
      game.WaitUntil("the ticket", [&] { return request.isDone(); });
      game.OnServer([](TestServer&) {
        const std::lock_guard lock(sentBackMutex);
        // Without a caught ask the flags below would say nothing about a copy, so the check stops
        // here.
        ASSERT_FALSE(sentBack.nonce.empty()) << "the ask went within no session";
        EXPECT_TRUE(sentBack.copySigned);
        EXPECT_TRUE(sentBack.copyHadTheSameStampAndNonce);
      });
      EXPECT_EQ(request.Succeeded(), !passedOn) << request.Problem();
    });
  }
}

// An answer to the opening that gives the session no fit length, as only someone in the server's place would, opens
// none: the game signs meanwhile and tries again after a wait, rather than opening another session with each request.
std::atomic<int> openings = 0;

TEST_F(OnlineJourney, AnOpeningAnsweredWithNoFitLengthOpensNoSessionAndWaitsToTryAgain) {
  // A length below zero, zero itself, and one far too long: each must be turned down.
  for (const double seconds : {-1000.0, 0.0, 1e9}) {
    SCOPED_TRACE(seconds);
    openings = 0;
    server.backend().Intercept([seconds](const server::Request& request) -> std::optional<server::Reply> {
      if (request.Field(protocol::kActionField, "") != protocol::kOpenSessionAction) return std::nullopt;
      ++openings;
      // Everything but the length is well formed, with an id of 32 characters and a freshly made
      // exchange key, so the length alone can be the reason to refuse.
      return server::Reply(JsonObject{{protocol::kSessionField, std::string(32, 'a')},
                                      {protocol::kExchangeKeyField, Hex::Encode(X25519Key::Generate().PublicKey())},
                                      {protocol::kSessionSecondsField, seconds}});
    });
    Play(Veteran(), [](Game& game) {
      AwaitSignIn(game);
      // Each poll is an occasion to try the opening again, and each must still succeed by signing.
      // If every request tried, the six would bring about six openings where one is allowed.
      for (int poll = 0; poll < 6; ++poll) {
        const ServerRequest request =
            ServerForm::Signed(action::kPollFriends).With(key::kMessages, "[]").With(key::kStored, "[]").Post();
        game.WaitUntil("a poll", [&] { return request.isDone(); });
        EXPECT_TRUE(request.Succeeded()) << request.Problem();
        game.Wait(0.2f);
      }
      EXPECT_TRUE(BackendSession::get_Id().empty());
    });
    EXPECT_LE(openings.load(), 1);
  }
}

}  // namespace
}  // namespace quenzo
