// Three friends spend an evening on a server that one of them runs: the shipped server program, started as its guide
// says on loopback ports of the test's own, and three games, each with a profile of its own, drawn and played with a
// player's hands at a player's pace. Each test is a stretch of the evening that begins from the state the one before
// it leaves (built directly, as the profiles and the server would hold it, or as that stretch saved it), so that each
// runs apart and briefly: the training and the names; quick play into one room and one table of teams; the team
// fight that brings the next level; a friend request and a clan's invitation seen in the menu within one poll; a
// purchase, and the free-for-all that the new level opens, with the purchase carried into it; the match's chat opened
// by its key; and a game killed and the server restarted, after which each player's level, coins, items, friends and
// clan are as the server and his profile hold them (the server keeps what a player wears, his profile the weapons he
// owns and his coins).

#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "engine/base/content_node.h"
#include "engine/base/files.h"
#include "engine/device/player_prefs.h"
#include "engine/input/cursor.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/scene/scene_manager.h"
#include "game/core/definitions/online_tuning.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/match/hud/chat_window.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/participant_sides.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_result_table.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/friends/friends_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"
#include "game/progression/levels/player_experience.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/matches.h"
#include "support/moves.h"
#include "support/test_folders.h"
#include "support/training_lessons.h"

namespace quenzo {
namespace {

class EveningJourney : public Journey {};

// A player's pace in the menus: the seconds between seeing a control and pressing it.
constexpr float kPace = 0.8f;
constexpr float kMatchPatience = 60;
constexpr char kClan[] = "Night Owls";
constexpr char kGreeting[] = "good evening all";
const std::vector<std::string> kFriends = {"Mara", "Tobi", "Lena"};

// Whether a friend's game draws every frame, as a window would, or only the screens that are looked at: drawing a
// match's every frame takes a game about as long as playing it, and the games of a stretch take their frames in turn.
enum class Drawing { kEveryFrame, kWhenLookedAt };

// A friend who has played the training, gone through the armoury's first visit and given his name, at `level` with
// that much experience towards the next.
TestProfile Friend(const std::string& name, int level = 1, int experience = 0, Drawing drawing = Drawing::kEveryFrame) {
  TestProfile profile = TrainedProfile().WithLevel(level, experience).Prepared([name] {
    PlayerPrefs::SetString(ProfileWindow::kNicknameKey, name);
    PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
  });
  if (drawing == Drawing::kEveryFrame) profile.Drawn();
  return profile;
}

OnlineServices& SignIn(Game& game) {
  game.WaitUntil("the sign-in",
                 [] { return OnlineServices::onlineEnabled && !OnlineServices::Instance->AccountId.empty(); });
  return *OnlineServices::Instance;
}

// Each of the three tells the others something of his, and hears theirs: answers them by name.
std::map<std::string, std::string> Swap(Game& game, const std::string& me, const std::string& what,
                                        const std::string& mine, const std::vector<std::string>& with = kFriends) {
  game.Cue(me + " " + what, mine);
  std::map<std::string, std::string> theirs;
  for (const std::string& other : with) {
    if (other != me) theirs[other] = game.AwaitCue(other + " " + what);
  }
  return theirs;
}

int Level() {
  return PlayerExperience::Instance->get_CurrentLevel();
}

// ---- The training and the names

void TrainAndGiveTheName(Game& game, const std::string& name) {
  game.WaitForScene("Training");
  PlayEveryLessonOfTheTraining(game);
  game.Wait(2.5f);
  game.LookAtScreen("training-complete");
  game.set_pace(kPace);
  game.Tap("Continue");
  AwaitMenu(game);
  GoThroughTheArmourysFirstVisit(game);
  AnswerTheNickname(game, name);
  AwaitMenu(game);
  EXPECT_EQ(ProfileWindow::GetNickname(), name);
  game.LookAtScreen("named");
}

// ---- Quick play, the table of teams and the match

bool InOnlineMatch() {
  return RoomNetwork::inRoom() && ItemManager::sharedManager && ItemManager::sharedManager->myNetworkPlayerObject &&
         MatchSceneInitializer::CurrentSetupObject;
}

// The two sides as names, the smaller side first, each in order: the same text for every player who sees them.
std::string Sides(std::set<std::string> one, std::set<std::string> other) {
  if (other.size() < one.size() || (other.size() == one.size() && other < one)) std::swap(one, other);
  return fmt::format("{} against {}", fmt::join(one, ", "), fmt::join(other, ", "));
}

// The table of teams as the screen shows it: the player's side in the left column, his rivals' in the right.
std::string SidesOnTheTable(Game& game) {
  std::set<std::string> left;
  std::set<std::string> right;
  for (const Ref<MatchTableRow>& row : FindObjectsOfType<MatchTableRow>()) {
    if (!row->gameObject()->activeInHierarchy() || row->get_PlayerName().empty()) continue;
    const std::string& object = row->gameObject()->name();
    if (!object.starts_with("Row") || !game.Sees(row->get_PlayerName())) continue;
    (std::stoi(object.substr(3)) < static_cast<int>(MatchResultTable::kColumnRows) ? left : right)
        .insert(row->get_PlayerName());
  }
  if (left.size() + right.size() != kFriends.size()) return "";
  return Sides(left, right);
}

// The sides as the match plays them, by each player's team.
std::string SidesInTheMatch() {
  std::set<std::string> blue;
  std::set<std::string> red;
  for (const Ref<MatchNetworkPlayer>& player : FindObjectsOfType<MatchNetworkPlayer>()) {
    if (player->nickname.empty()) continue;
    (player->EffectiveTeam() == 1 ? blue : red).insert(player->nickname);
  }
  if (blue.size() + red.size() != kFriends.size()) return "";
  return Sides(blue, red);
}

// From the connect screen, in `mode`: the three press Quick Play together, and all end in one room. Each then reads
// the table of teams before play, which must be the same for all three and the one the match plays.
// Answers the table's sides, or nothing in a mode without sides.
std::string QuickPlayTogether(Game& game, const std::string& me, int mode, const std::string& round) {
  game.WaitUntil("the mode choice", [] {
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    return screen && screen->maps->selectedMapCard && !screen->maps->layoutRunning;
  });
  if (MatchModeState::get_CurrentMode() != mode) {
    game.Tap(fmt::format("Modes/Buttons/{}", GameMode::Name(mode)));
    game.WaitUntil("the mode chosen", [&] { return MatchModeState::get_CurrentMode() == mode; }, 5);
  }
  game.LookAtScreen(fmt::format("{} chosen", GameMode::Name(mode)));
  Swap(game, me, round + " ready", "");
  game.Tap("QuickPlay");
  game.WaitUntil("the match", InOnlineMatch, kMatchPatience);
  const std::string where = RoomNetwork::room()->name() + " " + game.Scene();
  for (const auto& [other, theirs] : Swap(game, me, round + " in", where)) {
    if (theirs != where) throw std::runtime_error(fmt::format("{} in {}, and {} in {}", me, where, other, theirs));
  }
  game.WaitUntil("the other two", [] { return RoomNetwork::otherPlayers().size() == 2; }, kMatchPatience);
  if (!GameMode::IsTeamMode(mode)) return "";
  game.WaitUntil("all three on the table", [&] { return !SidesOnTheTable(game).empty(); }, 15);
  game.Wait(1);
  const std::string table = SidesOnTheTable(game);
  game.LookAtScreen("the table of teams");
  for (const auto& [other, theirs] : Swap(game, me, round + " table", table)) {
    EXPECT_EQ(theirs, table) << me << "'s table of teams differs from " << other << "'s";
  }
  return table;
}

// Play, and in once all three figures are there.
void IntoPlay(Game& game, const std::string& me, const std::string& round, const std::string& table) {
  game.Tap("Play", kMatchPatience);
  game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
  game.WaitUntil("the others' figures", [] { return MatchSceneInitializer::players.size() == 3; }, kMatchPatience);
  if (!table.empty()) {
    game.WaitUntil("every player's team", [] { return !SidesInTheMatch().empty(); }, 10);
    EXPECT_EQ(SidesInTheMatch(), table) << me << " plays on other teams than his table showed";
  }
  game.LookAtScreen(round + " in play");
  game.TapTheView();
}

// They fight, getting back in at once when brought down, until one of them has brought another down, and in a fight
// of teams one side is ahead, or for a while; the first of them then gives the match its end, as its clock would, and
// all hold their fire until it comes, so that the side ahead wins. Each follows the results to the menu; the first
// reads the whole table first, while the others leave. Answers whether the player scored what earns a reward.
bool FightToTheEnd(Game& game, const std::string& me, const std::string& round) {
  const Ref<MatchNetworkPlayer> mine = ItemManager::sharedManager->myNetworkPlayer;
  const bool first = me == kFriends.front();
  const bool teams = GameMode::IsTeamMode(MatchModeState::get_CurrentMode());
  const std::string ending = "the end given in " + round;
  bool scored = false;
  const auto hasScored = [&](const std::string& name) { return game.IsCued(name + " scored in " + round); };
  HuntUntil(
      game,
      [&] {
        if (!scored && mine->kills > 0) {
          scored = true;
          game.Cue(me + " scored in " + round);
        }
        if (!first) return mine->matchEnded || game.IsCued(ending);
        return std::ranges::any_of(kFriends, hasScored) && (!teams || mine->sides->LeadingTeam() != TeamSide::kNone);
      },
      first ? 35 : 60);
  if (first) game.Cue(ending);
  game.LookAtScreen(round + " fought");
  if (first) EndTheMatchIn(game, 3);
  game.WaitUntil("the end of the match", [&] { return mine->matchEnded; }, 30);
  game.Wait(1);
  game.LookAtScreen(round + " result");
  game.WaitUntil("the result's Continue", [&] { return game.CanTap("Continue"); }, 10);
  const bool earned = !game.Sees("No coins or experience from this match");
  if (first) {
    LeaveTheEndedMatch(game, {kFriends[0], kFriends[1], kFriends[2]});
  } else {
    LeaveTheEndedMatch(game);
  }
  game.FailOnLayoutFaults(true);
  BackToTheMenu(game);
  return earned;
}

void ToTheConnectScreen(Game& game) {
  AwaitMenu(game);
  game.Tap("Online");
  game.WaitForScene("Connect");
}

// ---- The armoury

constexpr char kCarbine[] = "copper_carbine";
constexpr int kCarbinePrice = 15;

// From the menu into the armoury: the Copper Carbine bought with coins in hand and carried, and back to the menu.
void BuyTheCarbine(Game& game) {
  const int coins = game.Coins();
  game.Tap("Armoury");
  game.Tap("Copper Carbine");
  game.LookAtScreen("the carbine in the armoury");
  game.Tap("Buy");
  game.WaitUntil("the coins to be spent", [&] { return game.Coins() == coins - kCarbinePrice; }, 5);
  if (game.CanTap("Equip")) game.Tap("Equip");
  game.WaitUntil("the carbine carried", [] { return WornItems::GetWeaponSlotTags().at(0) == kCarbine; }, 3);
  game.LookAtScreen("the carbine bought");
  game.Tap("Screen/Close");
  AwaitMenu(game);
}

// The weapon in hand, by its prefab's name.
std::string InHand() {
  const Ref<ItemManager>& items = ItemManager::sharedManager;
  if (!items || items->weaponSlots.empty() || !items->get_CurrentSlot().weapon) return "";
  return ItemResources::TagOf(items->get_CurrentSlot().weapon);
}

// ---- The match's chat

// Opens the chat by its key with the mouse kept for the match, says the line, and sees it on the screen.
void SayByTheChatKey(Game& game, const std::string& line) {
  game.Press(KeyCode::T);
  game.WaitUntil("the chat", [] { return static_cast<bool>(ChatWindow::instance); }, 3);
  EXPECT_TRUE(Cursor::IsCaptured()) << "the chat freed the mouse";
  game.Type(line);
  game.LookAtScreen("the chat opened by its key");
  game.Press(KeyCode::Return);
  game.WaitUntil("the chat to close", [] { return !ChatWindow::instance; }, 3);
  game.WaitToSee(line, 3);
}

// ---- Friends and the clan

void OpenFriends(Game& game) {
  game.Tap("Friends");
  game.WaitForScene("Friends");
  game.WaitUntil("the friends' window", [] { return static_cast<bool>(FriendsWindow::Instance); });
  game.Wait(0.5f);
}

// One poll of the running game, and the few seconds its answer takes to come and be drawn.
float OnePoll() {
  return OnlineTuning::friendsRefreshInterval + 3;
}

// Well under the shipped interval, and under the first wait of a game that has not yet heard the server's settings.
constexpr int kOwnersPollSeconds = 5;

// A server's data whose settings of the online features are the shipped ones, but for the seconds between two polls
// of the friends.
std::filesystem::path DataPollingFriendsEvery(int seconds) {
  const std::filesystem::path data = TestFolders::Temporary();
  const std::optional<std::filesystem::path> shipped = ContentFiles::Find("server/server_settings.yaml");
  if (!shipped) throw std::runtime_error("no shipped settings of the online features");
  std::string text = Files::ReadText(*shipped);
  const std::string name = "\nfriendsRefreshSeconds: ";
  const std::size_t at = text.find(name);
  if (at == std::string::npos) throw std::runtime_error("the shipped settings set no friendsRefreshSeconds");
  const std::size_t value = at + name.size();
  text.replace(value, text.find('\n', value) - value, std::to_string(seconds));
  std::filesystem::create_directories(data / "documents");
  std::ofstream(data / "documents" / "server_settings.yaml") << text;
  return data;
}

// From the clans screen, with a window of it open or not, back to the main menu: the window closed by its button,
// then the screen left by the back key.
void BackOutToTheMenu(Game& game) {
  for (int step = 0; step < 4; ++step) {
    // A screen on its way takes a moment to begin loading.
    game.Wait(1.5f);
    game.WaitUntil("the screen to load", [] { return !SceneManager::IsLoading(); });
    if (game.Scene() == "MainMenu") break;
    game.CanTap("Window/Close") ? game.Tap("Window/Close") : game.LeaveByBack();
  }
  BackToTheMenu(game);
}

// The friendship as the request made it, asked and accepted by the calls that its buttons make, each side polling at
// once as the Refresh button asks: `me` asks if he comes first of the two in the evening's order.
void BefriendEachOther(Game& game, const std::string& me, const std::string& other) {
  OnlineServices& online = SignIn(game);
  const std::string otherId = Swap(game, me, "id", online.AccountId, {me, other}).at(other);
  const bool asking = std::ranges::find(kFriends, me) < std::ranges::find(kFriends, other);
  if (asking) OnlineFriends::Instance->SendFriendRequest(otherId, {});
  bool accepted = asking;
  game.WaitUntil("the friendship", [&] {
    OnlineFriends::Instance->ForceRefresh(false);
    if (!accepted && std::ranges::find(online.receivedRequestIds, otherId) != online.receivedRequestIds.end()) {
      OnlineFriends::Instance->AcceptFriendRequest(otherId, nullptr);
      accepted = true;
    }
    return SocialQueries::IsFriend(otherId);
  });
}

// From the menu: the clan founded on the clans screen, and the one friend invited from its list.
void FoundTheClanAndInvite(Game& game) {
  AwaitMenu(game);
  game.Tap("Clans");
  game.WaitForScene("Clans");
  game.WaitToSee("Found a clan");
  game.Tap("ClanNameInput");
  game.Type(kClan);
  game.Tap("CreateButton");
  // The founded clan's window comes over its panel, whose call to invite friends shows once it is closed.
  game.WaitToSee("Your clan is founded!");
  game.Tap("Later");
  game.WaitToSee("Invite your friends");
  game.Tap("InviteButton");
  game.WaitUntil("the friend among those to invite", [&] { return game.CanTap("Invite"); }, 10);
  game.LookAtScreen("the friend to invite");
  game.Tap("Invite");
  game.WaitToSee("Invited");
  game.LookAtScreen("the friend invited");
  BackOutToTheMenu(game);
}

// The clan's panel as it stands once its data has come: the other member's card, crowned if he leads it, the count of
// the two, and no call to invite friends into a clan that has them.
void SeeTheClanOfTwo(Game& game, const std::string& other, const std::string& step) {
  game.WaitToSee(other, 10);
  game.LookAtScreen(step);
  EXPECT_TRUE(game.Sees("Members: 2")) << "the clan of two reads " << game.TextOf("MemberCount");
  EXPECT_FALSE(game.Sees("Invite your friends to make the clan grow!"));
  EXPECT_FALSE(game.Sees("Working on it"));
  const bool leads = OnlineServices::Instance->clanLeaderId != OnlineServices::Instance->AccountId;
  EXPECT_EQ(static_cast<bool>(game.Find("Crown")), leads)
      << other << (leads ? "'s card bears no crown, though he leads the clan" : "'s card bears the leader's crown");
}

// From the menu, with an invitation come: the clans screen's invitations, joined, and back to the menu. Joined, the
// invitations give way to the clan's panel, with its leader's card.
void JoinTheClan(Game& game, const std::string& leader) {
  game.Tap("Clans");
  game.WaitForScene("Clans");
  game.Tap("InvitationsButton");
  game.WaitToSee(kClan, 5);
  game.LookAtScreen("the invitation");
  game.Tap("Join");
  game.WaitUntil("the membership", [&] { return !OnlineServices::Instance->get_ClanId().empty(); });
  game.WaitToSee("Your clan", 5);
  EXPECT_FALSE(game.Sees("Leave your clan before you join another."));
  EXPECT_FALSE(game.CanTap("Join")) << "the invitations stay over the clan joined";
  SeeTheClanOfTwo(game, leader, "in the clan");
  BackOutToTheMenu(game);
}

// After a restart of the game, from the menu: the clan's panel, seen from its first frame on.
void OpenTheClanAfterTheRestart(Game& game, const std::string& other) {
  SignIn(game);
  AwaitMenu(game);
  game.Tap("Clans");
  game.WaitForScene("Clans");
  game.WaitToSee(kClan, 10);
  game.LookAtScreen("the clan on its way");
  SeeTheClanOfTwo(game, other, "the clan after the restart");
  BackOutToTheMenu(game);
}

// ---- The state at the end

}  // namespace

// A newcomer on a device of his own: the training played lesson by lesson, the armoury's first visit and a name typed
// in, which the server then holds. Each of the three does so on his own, as a test of its own.
class EveningNewcomer : public EveningJourney, public testing::WithParamInterface<std::string> {};

TEST_P(EveningNewcomer, TrainsAndGivesHisName) {
  const std::string name = GetParam();
  const ServerProcess shipped;
  // The training needs no server's clock: it runs as fast as the game can draw it.
  Play(FreshProfile().Drawn().OnServer(shipped.address()), [name](Game& game) {
    TrainAndGiveTheName(game, name);
    SignIn(game);
  });
  // The name reaches the server as the player's own.
  std::set<std::string> held;
  for (int look = 0; look < 50 && !held.contains(name); ++look) {
    for (const JsonValue& row : shipped.Records("SELECT nickname FROM profiles"))
      held.insert(row["nickname"].AsString());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(held, std::set<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(EveningJourney, EveningNewcomer, testing::ValuesIn(kFriends),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The three press Quick Play together at the first level, which opens the team fight, from the menu: one room, and
// one table of teams for all three, the same as the match's once they are in play.
TEST_F(EveningJourney, QuickPlayPutsThemAtOneTableOfTeams) {
  const ServerProcess shipped;
  std::vector<Player> players;
  for (const std::string& name : kFriends) {
    players.push_back({Friend(name, 1, 10, Drawing::kWhenLookedAt), [name](Game& game) {
                         game.set_pace(kPace);
                         SignIn(game);
                         ToTheConnectScreen(game);
                         const std::string table = QuickPlayTogether(game, name, GameMode::kTeamFight, "team fight");
                         EXPECT_FALSE(table.empty());
                         IntoPlay(game, name, "team fight", table);
                       }});
  }
  PlayTogetherOn(shipped, players);
}

// The team fight that Quick Play brings them to, from the screen of modes: a fight, and its results followed to the
// menu with the next level reached. Mara's game, whose table of results is read whole, draws every frame; the others'
// draw the screens they look at.
TEST_F(EveningJourney, TheTeamFightBringsTheNextLevel) {
  const ServerProcess shipped;
  std::vector<Player> players;
  for (const std::string& name : kFriends) {
    const Drawing drawing = name == kFriends.front() ? Drawing::kEveryFrame : Drawing::kWhenLookedAt;
    players.push_back({Friend(name, 1, 10, drawing).StartingIn("Connect"), [name](Game& game) {
                         game.set_pace(kPace);
                         SignIn(game);
                         const std::string table = QuickPlayTogether(game, name, GameMode::kTeamFight, "team fight");
                         IntoPlay(game, name, "team fight", table);
                         // The first to bring another down puts his side ahead, and whoever scored on the side that
                         // won reaches the next level by it; who did not score, or lost, is told so.
                         const bool earned = FightToTheEnd(game, name, "team fight");
                         EXPECT_EQ(Level(), earned ? 2 : 1) << name << " after the team fight";
                         // And the fight brought the next level to someone.
                         std::map<std::string, std::string> paid =
                             Swap(game, name, "paid by the team fight", earned ? "paid" : "");
                         paid[name] = earned ? "paid" : "";
                         EXPECT_TRUE(std::ranges::any_of(paid, [](const auto& one) { return !one.second.empty(); }))
                             << "the team fight paid none of the three";
                         game.LookAtScreen("the menu after the team fight");
                       }});
  }
  PlayTogetherOn(shipped, players);
}

// At the second level, where friends and requests arrive, Mara asks Tobi, found by the id he tells her, while he sits
// in the menu: he sees the request there within one poll, by the friends button's badge, and accepts it; she, who
// stays on the friends screen, sees him among her friends within one poll too.
TEST_F(EveningJourney, AFriendRequestReachesTheMenuWithinAPoll) {
  // The server's owner has the friends polled every few seconds, which the games take up as soon as they learn it,
  // the wait that their first poll began included.
  const ServerProcess shipped({}, DataPollingFriendsEvery(kOwnersPollSeconds));
  const auto mara = [](Game& game) {
    game.set_pace(kPace);
    OnlineServices& online = SignIn(game);
    const std::string tobi = Swap(game, "Mara", "id", online.AccountId, {"Mara", "Tobi"}).at("Tobi");
    AwaitMenu(game);
    OpenFriends(game);
    game.Tap("Find players");
    game.Tap("SearchBlock/Search");
    game.Type(tobi);
    game.LookAtScreen("Tobi's id typed");
    if (!game.Sees(tobi)) throw std::runtime_error("the id typed into the search field does not show there");
    game.Tap("SearchButton");
    game.Tap("Add friend");
    game.WaitToSee("Request sent");
    game.LookAtScreen("the request sent");
    game.Cue("asked");
    game.AwaitCue("accepted");
    game.Tap("FriendsTab");
    game.WaitUntil(
        "Tobi among the friends", [&] { return game.Sees("Tobi") && SocialQueries::IsFriend(tobi); }, OnePoll());
    game.LookAtScreen("Tobi a friend");
    game.LeaveByBack();
    AwaitMenu(game);
  };
  const auto tobi = [](Game& game) {
    game.set_pace(kPace);
    OnlineServices& online = SignIn(game);
    Swap(game, "Tobi", "id", online.AccountId, {"Mara", "Tobi"});
    AwaitMenu(game);
    game.AwaitCue("asked");
    // He sits in the menu; the request comes with the next poll.
    game.WaitUntil(
        "the friends button's badge", [&] { return static_cast<bool>(game.Find("FriendsBadge")); }, OnePoll());
    game.LookAtScreen("the request's badge in the menu");
    EXPECT_EQ(game.TextOf("FriendsBadge"), "1");
    OpenFriends(game);
    game.Tap("Requests");
    game.WaitToSee("Mara", 3);
    game.Tap("Accept");
    game.WaitUntil("the friendship", [&] { return !online.friendIds.empty(); });
    game.LookAtScreen("Mara accepted");
    game.Cue("accepted");
    game.LeaveByBack();
    AwaitMenu(game);
  };
  PlayTogetherOn(shipped, {{Friend("Mara", 2), mara}, {Friend("Tobi", 2), tobi}});
}

// Mara, Tobi's friend since the request, founds a clan on the clans screen and invites him from it while he sits in
// the menu: the invitation comes there within one poll, by the clans button's badge, and he joins, which shows him
// the clan. Both games then start again, and each finds the clan of two on the clans screen, the leader's and the
// member's.
TEST_F(EveningJourney, AClansInvitationReachesTheMenuWithinAPoll) {
  const ServerProcess shipped({}, DataPollingFriendsEvery(kOwnersPollSeconds));
  // Mara's game, where the clan is founded, draws every frame; Tobi's draws the screens he looks at.
  const TestProfile maraProfile = Friend("Mara", 2);
  const TestProfile tobiProfile = Friend("Tobi", 2, 0, Drawing::kWhenLookedAt);
  const auto mara = [](Game& game) {
    game.set_pace(kPace);
    BefriendEachOther(game, "Mara", "Tobi");
    FoundTheClanAndInvite(game);
    game.Cue("invited");
    game.AwaitCue("joined");
  };
  const auto tobi = [](Game& game) {
    game.set_pace(kPace);
    BefriendEachOther(game, "Tobi", "Mara");
    AwaitMenu(game);
    game.AwaitCue("invited");
    game.WaitUntil("the clans button's badge", [&] { return static_cast<bool>(game.Find("InviteBadge")); }, OnePoll());
    game.LookAtScreen("the invitation's badge in the menu");
    JoinTheClan(game, "Mara");
    game.Cue("joined");
  };
  PlayTogetherOn(shipped, {{maraProfile, mara}, {tobiProfile, tobi}});
  PlayTogetherOn(shipped, {{maraProfile, [](Game& game) { OpenTheClanAfterTheRestart(game, "Tobi"); }},
                           {tobiProfile, [](Game& game) { OpenTheClanAfterTheRestart(game, "Mara"); }}});
}

// At the second level Tobi buys the Copper Carbine and carries it, on the server where the free-for-all comes next.
TEST_F(EveningJourney, TobiBuysTheCarbineForTheFreeForAll) {
  ServerProcess shipped;
  TestProfile tobi = Friend("Tobi", 2, 5, Drawing::kWhenLookedAt);
  tobi.WithCoins(40);
  PlayTogetherOn(shipped, {{tobi, [](Game& game) {
                              game.set_pace(kPace);
                              SignIn(game);
                              AwaitMenu(game);
                              BuyTheCarbine(game);
                            }}});
  SaveForTheNextStep({tobi}, &shipped);
}

// At the second level the free-for-all is open beside the team fight. Tobi, who has just bought the Copper Carbine,
// carries it into the match, whose results lead each to the menu. His game draws every frame, the carbine in his
// hands through the fight; the others' draw the screens they look at.
TEST_F(EveningJourney, TheFreeForAllTheNewLevelOpensCarriesAPurchase) {
  constexpr char kBought[] = "TobiBuysTheCarbineForTheFreeForAll";
  TestProfile tobi = ResumeAfter(kBought).at(0);
  tobi.Drawn();
  const ServerProcess shipped({}, ShippedServerDataOf(kBought));
  std::vector<Player> players;
  for (const std::string& name : kFriends) {
    const TestProfile profile = name == "Tobi" ? tobi : Friend(name, 2, 5, Drawing::kWhenLookedAt);
    players.push_back(
        {profile, [name](Game& game) {
           game.set_pace(kPace);
           SignIn(game);
           AwaitMenu(game);
           if (name == "Tobi") {
             EXPECT_EQ(game.Coins(), 40 - kCarbinePrice);
             EXPECT_EQ(WornItems::GetWeaponSlotTags().at(0), kCarbine);
           }
           ToTheConnectScreen(game);
           game.WaitUntil("the free-for-all open", [&] { return game.CanTap("Modes/Buttons/FreeForAll"); }, 10);
           EXPECT_TRUE(game.CanTap("Modes/Buttons/TeamFight"));
           QuickPlayTogether(game, name, GameMode::kFreeForAll, "free-for-all");
           IntoPlay(game, name, "free-for-all", "");
           if (name == "Tobi") {
             EXPECT_NE(InHand().find(kCarbine), std::string::npos) << "Tobi bought the carbine and holds " << InHand();
           }
           FightToTheEnd(game, name, "free-for-all");
         }});
  }
  PlayTogetherOn(shipped, players);
}

// In a match Lena greets Mara by the chat's key, with the mouse kept for the match, typing and sending at a player's
// pace; Mara reads the line.
TEST_F(EveningJourney, TheMatchsChatOpensByItsKey) {
  const ServerProcess shipped;
  const std::vector<std::string> two = {"Mara", "Lena"};

  std::vector<Player> players;
  for (const std::string& name : two) {
    players.push_back({Friend(name, 2), [name, two](Game& game) {
                         game.set_pace(kPace);
                         SignIn(game);
                         ToTheConnectScreen(game);
                         game.WaitUntil("the mode choice", [] {
                           const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
                           return screen && screen->maps->selectedMapCard && !screen->maps->layoutRunning;
                         });
                         game.Tap("Modes/Buttons/FreeForAll");
                         Swap(game, name, "ready", "", two);
                         game.Tap("QuickPlay");
                         game.WaitUntil("the match", InOnlineMatch, kMatchPatience);
                         game.WaitUntil("the other", [] { return RoomNetwork::otherPlayers().size() == 1; });
                         game.Tap("Play", kMatchPatience);
                         game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
                         game.FailOnLayoutFaults(false);
                         game.TapTheView();
                         Swap(game, name, "in play", "", two);
                         if (name == "Lena") {
                           SayByTheChatKey(game, kGreeting);
                         } else {
                           game.WaitToSee(kGreeting, 10);
                           game.LookAtScreen("Lena's greeting");
                         }
                         Swap(game, name, "done", "", two);
                       }});
  }
  PlayTogetherOn(shipped, players);
}

// One room service, whose port the restart takes again.
const std::vector<std::string> kOneRoomService = {"--room-services", "1"};

// Late in the evening, with the friendship and the clan as the evening made them, Tobi buys the carbine, and his game
// dies as a crash ends it.
TEST_F(EveningJourney, TobisGameDiesJustAfterHeBuysTheCarbine) {
  ServerProcess shipped(kOneRoomService);
  // Tobi's game, which dies, draws every frame; Mara's draws the screens she looks at.
  TestProfile mara = Friend("Mara", 2, 20, Drawing::kWhenLookedAt);
  TestProfile tobi = Friend("Tobi", 2, 10).WithCoins(40);
  // The friendship and the clan, as the evening made them; then Tobi buys the carbine, and his game dies.
  PlayTogetherOn(shipped, {{mara,
                            [](Game& game) {
                              game.set_pace(kPace);
                              BefriendEachOther(game, "Mara", "Tobi");
                              FoundTheClanAndInvite(game);
                              game.Cue("invited");
                              game.AwaitCue("gone");
                            }},
                           {tobi,
                            [](Game& game) {
                              game.set_pace(kPace);
                              BefriendEachOther(game, "Tobi", "Mara");
                              AwaitMenu(game);
                              game.AwaitCue("invited");
                              game.WaitUntil("the clans button's badge", [&] {
                                OnlineFriends::Instance->ForceRefresh(false);
                                return static_cast<bool>(game.Find("InviteBadge"));
                              });
                              JoinTheClan(game, "Mara");
                              BuyTheCarbine(game);
                              game.Cue("gone");
                              game.Kill();
                            },
                            true}});
  SaveForTheNextStep({mara, tobi}, &shipped);
}

// Tobi starts his game again after its death; then the server's owner restarts the server while both sit in the
// menus. Nothing is lost: each player's level, coins, items, friend and clan are what the server and his profile hold.
TEST_F(EveningJourney, AGameKilledAndTheServerRestartedLoseNothingOfTheEvening) {
  constexpr char kDied[] = "TobisGameDiesJustAfterHeBuysTheCarbine";
  const std::vector<TestProfile> profiles = ResumeAfter(kDied);
  const TestProfile& mara = profiles.at(0);
  const TestProfile& tobi = profiles.at(1);
  ServerProcess shipped(kOneRoomService, ShippedServerDataOf(kDied));

  // Each checks what his game shows and what the server holds of him against what he knows.
  const auto check = [server = &shipped](Game& game, const std::string& me, const std::string& other) {
    OnlineServices& online = SignIn(game);
    const std::string otherId = Swap(game, me, "id again", online.AccountId, {"Mara", "Tobi"}).at(other);
    game.WaitUntil("the friend and the clan", [&] {
      OnlineFriends::Instance->ForceRefresh(false);
      return SocialQueries::IsFriend(otherId) && !online.get_ClanId().empty();
    });
    AwaitMenu(game);
    OpenFriends(game);
    game.WaitToSee(other, 10);
    game.LookAtScreen("the friend after the restart");
    BackOutToTheMenu(game);
    game.Tap("Clans");
    game.WaitForScene("Clans");
    game.WaitToSee(kClan, 10);
    SeeTheClanOfTwo(game, other, "the clan after the restart");
    BackOutToTheMenu(game);
    const std::string account = online.AccountId;
    const int level = Level();
    // The profile reaches the server a moment after a change.
    JsonValue held;
    for (int look = 0; look < 20; ++look) {
      for (const JsonValue& row : server->Records("SELECT account, level, worn FROM profiles")) {
        if (std::to_string(row["account"].AsInt64()) == account) held = row;
      }
      if (!held.IsNull() && held["level"].AsInt64() == level) break;
      game.Wait(1);
    }
    ASSERT_FALSE(held.IsNull()) << "the server holds no profile of " << me;
    EXPECT_EQ(held["level"].AsInt64(), level) << me << "'s level on the server";
    // What he wears is the server's to show others; the weapons he owns are his profile's alone.
    EXPECT_NE(held["worn"].AsString().find("\"kind\""), std::string::npos)
        << "the server holds nothing of what " << me << " wears: " << held["worn"].AsString();
    const JsonList friends = server->Records("SELECT account, friend FROM friendships");
    EXPECT_TRUE(std::ranges::any_of(friends,
                                    [&](const JsonValue& row) {
                                      return std::to_string(row["account"].AsInt64()) == account &&
                                             std::to_string(row["friend"].AsInt64()) == otherId;
                                    }))
        << me << "'s friendship is not on the server";
    const JsonList clans = server->Records(
        "SELECT m.account AS account, c.name AS name FROM clan_members m JOIN clans c ON c.id = m.clan");
    EXPECT_TRUE(std::ranges::any_of(clans,
                                    [&](const JsonValue& row) {
                                      return std::to_string(row["account"].AsInt64()) == account &&
                                             row["name"].AsString() == kClan;
                                    }))
        << me << " is not in the clan on the server";
  };
  PlayTogetherOn(shipped, {{mara,
                            [check, server = &shipped](Game& game) {
                              game.set_pace(kPace);
                              SignIn(game);
                              AwaitMenu(game);
                              game.Cue("Mara in the menu");
                              game.AwaitCue("Tobi in the menu");
                              // The server's owner restarts it while both sit in the menus.
                              Troupe::InConductor([server] { server->Restart(); });
                              game.Cue("restarted");
                              check(game, "Mara", "Tobi");
                              EXPECT_EQ(Level(), 2);
                              EXPECT_EQ(game.Coins(), 0);
                            }},
                           {tobi, [check](Game& game) {
                              game.set_pace(kPace);
                              SignIn(game);
                              AwaitMenu(game);
                              // What he bought before his game died is his.
                              EXPECT_EQ(game.Coins(), 40 - kCarbinePrice);
                              EXPECT_EQ(WornItems::GetWeaponSlotTags().at(0), kCarbine);
                              game.Cue("Tobi in the menu");
                              game.AwaitCue("restarted");
                              check(game, "Tobi", "Mara");
                              EXPECT_EQ(Level(), 2);
                            }}});
}

}  // namespace quenzo
