// Long and hostile runs: many rounds in one sitting, deaths of the process at any moment, damaged saves, and peers
// that send nonsense.

#include <fcntl.h>
#include <fmt/ranges.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/net/session/session.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/scheduler.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/coins_key.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/progression/appearance/character_preview.h"
#include "protocol/game_modes.h"
#include "protocol/realtime/codec.h"
#include "support/journey.h"
#include "support/log_watch.h"
#include "support/matches.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

class EnduranceJourney : public Journey {
 protected:
  // Kills the game at random moments while it buys, then checks that it starts with every purchase it showed.
  void KillWhileBuying(int kills, unsigned seed);
  // Kills the game's own program at random moments while it starts, then starts it into the training and quits.
  void KillWhileStarting(int kills, unsigned seed);
  // One player hosts a match and another calls every remote method with nonsense.
  void PlayAgainstAHostilePeer(bool localNetwork);
};

// What one round leaves behind, counted back in the menu.
// The items lent to the player by offers, which a census counts apart: each new one keeps its model and icon loaded.
std::set<std::string>& LentItems() {
  static std::set<std::string> lent;
  return lent;
}

struct Census {
  int objects = 0;
  int gameObjects = 0;
  int components = 0;
  int widgets = 0;
  int textures = 0;
  int meshes = 0;
  int routines = 0;
  int delayedCalls = 0;
  long residentKilobytes = 0;
  int lentItems = 0;  // Items lent so far, each of them once.

  static Census Take() {
    Census census;
    census.lentItems = static_cast<int>(LentItems().size());
    census.objects = Lifetime::LiveObjectCount();
    census.gameObjects = Lifetime::LiveCount<GameObject>();
    census.components = Lifetime::LiveCount<Component>();
    census.widgets = Lifetime::LiveCount<UIWidget>();
    census.textures = Lifetime::LiveCount<Texture>();
    census.meshes = Lifetime::LiveCount<Mesh>();
    census.routines = Scheduler::RoutineCount();
    census.delayedCalls = Scheduler::DelayedCallCount();
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    census.residentKilobytes = resident * (sysconf(_SC_PAGESIZE) / 1024);
    return census;
  }

  std::string ToString() const {
    return fmt::format(
        "objects {} (game objects {}, components {}, widgets {}, textures {}, meshes {}), routines {}, "
        "delayed calls {}, resident {} KB, items lent {}",
        objects, gameObjects, components, widgets, textures, meshes, routines, delayedCalls, residentKilobytes,
        lentItems);
  }
};

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  game.Wait(1);
}

bool InMatch() {
  return RoomNetwork::inRoom() && ItemManager::sharedManager && ItemManager::sharedManager->myNetworkPlayerObject &&
         MatchSceneInitializer::CurrentSetupObject;
}

// A player who never scores is rated after a few matches, and offered an item when one ends; he takes it.
void TapPastTheOffer(Game& game, std::string_view target) {
  game.WaitUntil(
      fmt::format("\"{}\" or the offer", target), [&] { return game.CanTap(target) || game.CanTap("Take it"); }, 60);
  if (game.CanTap("Take it")) {
    game.Tap("Take it");
    for (const auto& [tag, item] : WeaponTrials::Instance->trialItems)
      LentItems().insert(tag);
  }
  game.Tap(target, 60);
}

// The menu's figure holds one of the player's weapons, chosen at random each time the menu shows, and the first time
// it holds one, that weapon's model stays loaded. It holds each of them once here, so that no later round loads one.
void HoldEveryWeaponOnStage() {
  const Ref<LobbySceneObject> stage = LobbySceneObject::Instance;
  ASSERT_TRUE(stage && stage->get_Preview());
  for (const std::string& tag : WornItems::GetWeaponSlotTags()) {
    if (!tag.empty()) stage->get_Preview()->SetWeapon(tag);
  }
  stage->ChooseWeapon();
}

// The seconds of a round's match from the moment the player comes into play, some 900 frames, which the clock runs
// down to the end. The shipped match's four minutes would add only more of the same frames, which are there to show
// a leak of something a frame makes, and these 900 show one at once over the rounds that are counted.
constexpr double kSecondsOfPlay = 30;

// From the menu through an online match to its results, and back by the way of the modes.
void PlayARound(Game& game) {
  game.Tap("Online");
  game.WaitForScene("Connect");
  game.WaitUntil("the mode choice", [] {
    const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
    return screen && screen->maps->selectedMapCard && !screen->maps->layoutRunning;
  });
  // One map every time: each map met for the first time fills caches that a fair count must not mistake for leaks.
  game.Tap("Market Town");
  game.Tap("Modes/PlayMap");
  game.WaitUntil("the match", InMatch, 60);
  EXPECT_EQ(game.Scene(), "MarketTown");
  game.Tap("Play");
  game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
  const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
  EndTheMatchIn(game, kSecondsOfPlay);
  game.WaitUntil("the end", [&] { return me->matchEnded; }, kSecondsOfPlay + 10);
  // The result, then the table.
  TapPastTheOffer(game, "Continue");
  TapPastTheOffer(game, "Leave");
  game.WaitForScene("Connect");
  game.Tap("Back");
  AwaitMenu(game);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENZO_SANITIZED 1
#endif
#endif

#ifdef QUENZO_SANITIZED
// The sanitizers look for leaks themselves, and hold freed memory back, so resident memory tells nothing there; fewer
// rounds keep the run within its time.
constexpr int kRounds = 15;
constexpr int kSettledRound = 13;
constexpr bool kResidentMemoryCounts = false;
#else
// The count once the sitting has settled, after round 13, is held over the 25 rounds that follow it: a leak of one
// object, component, widget, texture or mesh a round, or of 16 MB over them, still shows.
constexpr int kRounds = 38;
constexpr int kSettledRound = 13;
constexpr bool kResidentMemoryCounts = true;
#endif

TEST_F(EnduranceJourney, RoundAfterRoundOfMenuMatchAndResultsLeaveTheCountsAndMemoryFlat) {
  Play(TrainedProfile().WithLevel(4), [](Game& game) {
    AwaitMenu(game);
    HoldEveryWeaponOnStage();
    std::vector<Census> rounds;
    for (int round = 0; round < kRounds; ++round) {
      PlayARound(game);
      rounds.push_back(Census::Take());
    }
    // The first rounds warm up: caches fill, and the menu takes on its later shape once, in round 12 of a sitting. The
    // count after that is the one to hold; over the rounds that follow a leak of one object a round still shows.
    const Census& settled = rounds[kSettledRound - 1];
    const Census& last = rounds.back();
    std::string report;
    for (size_t round = 0; round < rounds.size(); ++round)
      report += fmt::format("\nround {}: {}", round + 1, rounds[round].ToString());
    // Pools swing by a few objects from one round to the next. An item lent for the first time since keeps its model
    // (some 8 objects with their 16 components and 2 meshes) and its icon.
    const int lent = last.lentItems - settled.lentItems;
    EXPECT_LE(last.objects, settled.objects + 10 + 32 * lent) << report;
    EXPECT_LE(last.gameObjects, settled.gameObjects + 3 + 8 * lent) << report;
    EXPECT_LE(last.components, settled.components + 6 + 16 * lent) << report;
    EXPECT_LE(last.widgets, settled.widgets + 2) << report;
    EXPECT_LE(last.textures, settled.textures + 1 + lent) << report;
    EXPECT_LE(last.meshes, settled.meshes + 1 + 2 * lent) << report;
    EXPECT_LE(last.routines, settled.routines + 2) << report;
    EXPECT_LE(last.delayedCalls, settled.delayedCalls + 2) << report;
    if (kResidentMemoryCounts) EXPECT_LE(last.residentKilobytes, settled.residentKilobytes + 16 * 1024) << report;
    Log::Info("After round {}: {}; after round {}: {}", kSettledRound, settled.ToString(), kRounds, last.ToString());
  });
}

namespace fs = std::filesystem;

// Every file that a first sitting leaves in the profile but the locks.
std::vector<fs::path> SavedFiles(const fs::path& profile) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(profile)) {
    if (entry.is_regular_file() && entry.path().filename() != "lock") files.push_back(fs::relative(entry, profile));
  }
  std::ranges::sort(files);
  return files;
}

// Cuts the file in the middle of a line, or writes over its middle with what no reader takes for a record.
void Damage(const fs::path& file, bool truncate) {
  std::string contents = Files::ReadText(file);
  size_t middle = contents.size() / 2;
  while (middle > 0 && contents[middle] == '\n')
    --middle;
  if (truncate) {
    contents.resize(middle);
  } else {
    contents.replace(middle, std::min<size_t>(8, contents.size() - middle), "\"}{]\x01\xff,\"");
  }
  Files::WriteAtomically(file, contents);
}

TEST_F(EnduranceJourney, EachSaveFileCutShortOrGarbledLetsTheGameStartAndIsKeptAside) {
  static constexpr int kCoins = 321;
  const TestProfile first = TrainedProfile().WithCoins(kCoins);
  Play(first, [](Game& game) { AwaitMenu(game); });
  // A store writes its snapshot and backup when it folds its journal, as it does after finding one damaged.
  for (const fs::path& save : SavedFiles(first.folder())) {
    if (save.filename() == "journal")
      Files::WriteAtomically(first.folder() / save, Files::ReadText(first.folder() / save) + "\n{");
  }
  Play(first, [](Game& game) { AwaitMenu(game); });
  std::vector<fs::path> saves = SavedFiles(first.folder());
  std::erase_if(saves,
                [](const fs::path& save) { return save.filename().string().find(".damaged-") != std::string::npos; });
  EXPECT_TRUE(std::ranges::count(saves, fs::path("preferences/values.json")));
  EXPECT_TRUE(std::ranges::count(saves, fs::path("preferences/backup.json")));
  ASSERT_GE(saves.size(), 4u);
  // A damaged keychain no longer vouches for the balance, which the game reports.
  const ToleratedErrors signatures("do not match their signature");
  for (const fs::path& save : saves) {
    if (fs::file_size(first.folder() / save) < 2) continue;
    for (const bool truncate : {true, false}) {
      SCOPED_TRACE(fmt::format("{} {}", save.string(), truncate ? "cut short" : "garbled"));
      const TestProfile copy;
      fs::copy(first.folder(), copy.folder(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      Damage(copy.folder() / save, truncate);
      const bool holdsTheBalance = save.begin()->string() == "preferences" || save.begin()->string() == "keychain";
      Play(copy, [holdsTheBalance](Game& game) {
        AwaitMenu(game);
        if (!holdsTheBalance) EXPECT_EQ(game.Coins(), kCoins);
      });
      const fs::path aside = copy.folder() / (save.string() + ".damaged-1");
      // An append-only log is never read back, and a backup only when its snapshot is damaged too.
      const bool read = save.extension() != ".log" && save.filename() != "backup.json";
      EXPECT_EQ(fs::exists(aside), read) << aside;
      if (HasFailure()) return;  // The next launches would inherit the failure.
    }
  }
}

// ---- Kills

LobbyHub& Hub() {
  return *LobbyHub::Instance;
}

struct Shelf {
  const char* tab;
  const char* category;
};

// The categories that list their items in a grid, each of which sells something for coins.
constexpr Shelf kShelves[] = {
    {"Weapons", "Primary"}, {"Weapons", "Backup"}, {"Weapons", "Melee"},    {"Weapons", "Special"},
    {"Weapons", "Sniper"},  {"Weapons", "Heavy"},  {"Gear", "Helmets"},     {"Gear", "Capes"},
    {"Gear", "Boots"},      {"Gear", "Masks"},     {"Gadgets", "Throwing"},
};

constexpr int kStartingCoins = 200000;

std::optional<HubSelection> TapCellOnSale(Game& game) {
  for (const Ref<ItemListCell>& cell : Hub().get_CardGrid()->FilledCards()) {
    const HubSelection& item = cell->get_Item();
    if (ArmouryItemState::TagOnSale(item).empty() || ArmouryItemState::IsOwned(item)) continue;
    const auto price = ItemPrices::TryGetItemPrice(item.tag, item.category, false, true, false);
    if (!price || price->get_Currency() != CoinsCurrency::CoinsKey) continue;
    if (!game.CanTap(cell->gameObject()->name())) continue;
    if (!(Hub().get_Choice()->get_Current() == item)) game.Tap(cell->gameObject()->name());
    return item;
  }
  return std::nullopt;
}

// A line a purchase, written once the game shows the item as the player's: what the player was told was bought.
void Acknowledge(const std::string& file, const HubSelection& item, int price) {
  const std::string line = fmt::format("{} {} {}\n", item.tag, item.category, price);
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(write(descriptor, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  close(descriptor);
}

// SIGKILLs this process at a moment drawn from the seed, up to `longest` from now.
void DieWithin(std::chrono::milliseconds longest, unsigned seed) {
  std::mt19937 random(seed);
  const auto moment = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, longest.count())(random));
  std::thread([moment] {
    std::this_thread::sleep_for(moment);
    kill(getpid(), SIGKILL);
  }).detach();
}

// Buys one thing after another until the process is killed. With a seed, the kill is drawn from the moment the
// armoury answers, so that purchases are cut short however long the start-up took.
void BuyUntilKilled(Game& game, const std::string& acknowledgements, std::optional<unsigned> killSeed) {
  game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
  if (killSeed) DieWithin(std::chrono::milliseconds(3000), *killSeed);
  ArmouryVisibility::SetLobbyShown(true);
  game.Wait(0.2f);
  for (int turn = 0;; ++turn) {
    const Shelf& shelf = kShelves[turn % std::size(kShelves)];
    game.Tap(shelf.tab);
    game.Tap(shelf.category);
    const std::optional<HubSelection> item = TapCellOnSale(game);
    if (!item) continue;
    game.Wait(0.2f);
    // Some are locked until a level or a number of points.
    if (!game.CanTap("Buy")) continue;
    const int price = ItemPrices::GetItemPrice(item->tag, item->category, false, true, false).get_Amount();
    game.Tap("Buy");
    const HubSelection bought{Hub().get_Choice()->get_Current().tag, item->category};
    game.WaitUntil("the purchase", [&] { return ArmouryItemState::IsOwned(bought); }, 5);
    Acknowledge(acknowledgements, bought, price);
  }
}

struct Acknowledged {
  HubSelection item;
  int price = 0;
};

std::vector<Acknowledged> ReadAcknowledgements(const std::string& file) {
  std::istringstream lines(Files::TryReadText(file).value_or(""));
  std::vector<Acknowledged> acknowledged;
  for (Acknowledged entry; lines >> entry.item.tag >> entry.item.category >> entry.price;)
    acknowledged.push_back(entry);
  return acknowledged;
}

void EnduranceJourney::KillWhileBuying(int kills, unsigned seed) {
  const TestProfile profile = TrainedProfile().WithCoins(kStartingCoins).StartingIn("Blank");
  const std::string acknowledgements = profile.folder().string() + ".purchases";
  for (int kill = 0; kill < kills; ++kill) {
    const unsigned moment = seed * 1000 + kill;
    PlayTogether({{profile,
                   [acknowledgements, moment, kill](Game& game) {
                     // Every other run dies anywhere from its start-up on; the others while they buy.
                     if (kill % 2 == 0) {
                       DieWithin(std::chrono::milliseconds(4000 * kSanitizerSlowdown), moment);
                       BuyUntilKilled(game, acknowledgements, std::nullopt);
                     } else {
                       BuyUntilKilled(game, acknowledgements, moment);
                     }
                   },
                   true}});
  }
  const std::vector<Acknowledged> acknowledged = ReadAcknowledgements(acknowledgements);
  int spent = 0;
  for (const Acknowledged& entry : acknowledged)
    spent += entry.price;
  std::fprintf(stderr, "%zu purchases acknowledged over %d kills\n", acknowledged.size(), kills);
  EXPECT_GT(acknowledged.size(), 0u);
  Play(profile, [acknowledged, spent](Game& game) {
    for (const Acknowledged& entry : acknowledged)
      EXPECT_TRUE(ArmouryItemState::IsOwned(entry.item)) << entry.item.tag;
    EXPECT_LE(game.Coins(), kStartingCoins - spent);
    EXPECT_GE(game.Coins(), 0);
  });
}

// The game's own program, with its own server and database in the profile, started without a window.
pid_t StartTheProgram(const fs::path& profile, const fs::path& log) {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "quenzo";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Under the sanitizers a leak report at the end would change the exit status, which this test is not about.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0").c_str(), 1);
    execl(program.c_str(), "quenzo", "--loopback", "--profile", profile.c_str(), "--size", "640x480", nullptr);
    _exit(127);
  }
  return child;
}

void EnduranceJourney::KillWhileStarting(int kills, unsigned seed) {
  constexpr int kLongestLifeMilliseconds = 1500;
  const fs::path profile = TestFolders::Temporary() / "profile";
  const fs::path log = TestFolders::Temporary() / "quenzo.log";
  std::mt19937 random(seed);
  for (int kill = 0; kill < kills; ++kill) {
    const pid_t program = StartTheProgram(profile, log);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(0, kLongestLifeMilliseconds)(random)));
    ::kill(program, SIGKILL);
    int status = 0;
    waitpid(program, &status, 0);
    ASSERT_FALSE(WIFEXITED(status)) << "it ended by itself: " << Files::TryReadText(log).value_or("");
  }
  // Longer than this is a start-up that hangs. It takes a few seconds on a quiet machine, several times more under the
  // sanitizers; the wait ends as soon as the training shows or the program ends by itself.
  const auto patience = std::chrono::seconds(60 * kSanitizerSlowdown);
  // The killed runs' log goes first: one that reached the training would otherwise read as this run's until the new
  // program has opened the file afresh, and the signal below would come before it could take it in good order.
  fs::remove(log);
  const auto began = std::chrono::steady_clock::now();
  const pid_t program = StartTheProgram(profile, log);
  const auto started = [&] {
    return Text::Contains(Files::TryReadText(log).value_or(""), "Showing the scene Training");
  };
  int status = 0;
  bool ended = false;
  while (!started() && !(ended = waitpid(program, &status, WNOHANG) == program) &&
         std::chrono::steady_clock::now() - began < patience) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (started()) std::fprintf(stderr, "after %d kills the training showed in %.1f s\n", kills, seconds);
  // Ending by a signal saves and quits in good order.
  if (!ended) {
    ::kill(program, SIGINT);
    waitpid(program, &status, 0);
  }
  const std::string output = Files::TryReadText(log).value_or("");
  EXPECT_TRUE(started()) << (ended ? "it ended by itself" : "still starting") << " after " << seconds << " s:\n"
                         << output;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_FALSE(Text::Contains(output, "[error]")) << output;
}

// A hundred kills of the program in all, a quarter in each test so that they run side by side.
TEST_F(EnduranceJourney, TheProgramKilledAtRandomWhileStartingStillStartsWithoutAFaultOnSeed28) {
  KillWhileStarting(25, 28);
}
TEST_F(EnduranceJourney, TheProgramKilledAtRandomWhileStartingStillStartsWithoutAFaultOnSeed29) {
  KillWhileStarting(25, 29);
}
TEST_F(EnduranceJourney, TheProgramKilledAtRandomWhileStartingStillStartsWithoutAFaultOnSeed30) {
  KillWhileStarting(25, 30);
}
TEST_F(EnduranceJourney, TheProgramKilledAtRandomWhileStartingStillStartsWithoutAFaultOnSeed31) {
  KillWhileStarting(25, 31);
}

// A hundred kills in all, a quarter in each test so that they run side by side.
TEST_F(EnduranceJourney, KilledAtRandomWhileBuyingTheGameLosesNoAcknowledgedPurchaseOnSeed1) {
  KillWhileBuying(25, 1);
}
TEST_F(EnduranceJourney, KilledAtRandomWhileBuyingTheGameLosesNoAcknowledgedPurchaseOnSeed2) {
  KillWhileBuying(25, 2);
}
TEST_F(EnduranceJourney, KilledAtRandomWhileBuyingTheGameLosesNoAcknowledgedPurchaseOnSeed3) {
  KillWhileBuying(25, 3);
}
TEST_F(EnduranceJourney, KilledAtRandomWhileBuyingTheGameLosesNoAcknowledgedPurchaseOnSeed4) {
  KillWhileBuying(25, 4);
}

// ---- A hostile peer

using protocol::Value;
using protocol::Values;

// Values that a careless method might take at their word: the ends of each range, nothing, and far too much.
Values HostileValuesOf(const std::type_info& type, std::mt19937& random) {
  const std::string huge(20'000, 'w');
  if (type == typeid(bool)) return {true, false};
  if (type == typeid(float)) return {-1e30f, 0.f, 3.5f, 1e30f, -0.f};
  if (type == typeid(double)) return {-1e300, 0.0, 1e300};
  if (type == typeid(int64_t))
    return {int64_t{-1}, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
  if (type == typeid(std::string)) return {std::string(), huge, std::string("\xff\xfe\0x", 4), std::string("../../x")};
  if (type == typeid(Bytes)) return {Bytes(), Bytes(20'000, 0xff)};
  if (type == typeid(Vector3)) return {Vector3(1e30f, -1e30f, 1e30f), Vector3::zero};
  if (type == typeid(Quaternion)) return {Quaternion(0, 0, 0, 0), Quaternion(1e30f, 0, 0, 1)};
  if (type == typeid(NetworkPlayer)) return {protocol::PlayerId{0}, protocol::PlayerId{-5}, protocol::PlayerId{9999}};
  if (type == typeid(std::vector<int>)) return {std::vector<int>(), std::vector<int>(4'000, -1)};
  if (type == typeid(std::vector<float>)) return {std::vector<float>(), std::vector<float>(4'000, 1e30f)};
  if (type == typeid(std::vector<std::string>))
    return {std::vector<std::string>(), std::vector<std::string>(100, huge.substr(0, 200))};
  // Integers and enums, which travel as integers.
  return {-1,
          0,
          1,
          255,
          std::numeric_limits<int>::min(),
          std::numeric_limits<int>::max(),
          std::uniform_int_distribution<int>(-100000, 100000)(random)};
}

// Any value of any type.
Value AnyValue(std::mt19937& random) {
  static const std::type_info* const kTypes[] = {&typeid(bool),
                                                 &typeid(int),
                                                 &typeid(int64_t),
                                                 &typeid(float),
                                                 &typeid(double),
                                                 &typeid(std::string),
                                                 &typeid(Bytes),
                                                 &typeid(Vector3),
                                                 &typeid(Quaternion),
                                                 &typeid(NetworkPlayer),
                                                 &typeid(std::vector<int>),
                                                 &typeid(std::vector<float>),
                                                 &typeid(std::vector<std::string>)};
  const Values choices = HostileValuesOf(*kTypes[random() % std::size(kTypes)], random);
  return choices[random() % choices.size()];
}

// Argument lists for one method: each of its own types with hostile values, one too few, one too many, and nonsense.
std::vector<Values> HostileArguments(const MethodInfo& method, std::mt19937& random) {
  std::vector<Values> lists;
  for (int round = 0; round < 4; ++round) {
    Values typed;
    for (const ParameterInfo& parameter : method.parameters) {
      const Values choices = HostileValuesOf(*parameter.type, random);
      typed.push_back(choices[random() % choices.size()]);
    }
    lists.push_back(typed);
  }
  Values shorter = lists.front();
  if (!shorter.empty()) shorter.pop_back();
  lists.push_back(shorter);
  Values longer = lists.front();
  longer.push_back(AnyValue(random));
  lists.push_back(longer);
  Values nonsense;
  for (size_t i = random() % 6; i > 0; --i)
    nonsense.push_back(AnyValue(random));
  lists.push_back(nonsense);
  return lists;
}

// The views of this copy of the match whose objects have a component of the type.
std::vector<int> ViewsWith(std::string_view type) {
  std::vector<int> views;
  for (const Ref<NetworkView>& view : FindObjectsOfType<NetworkView>()) {
    for (const Ref<Component>& component : view->gameObject()->components()) {
      if (component && component->GetType().name == type) {
        views.push_back(view->viewID());
        break;
      }
    }
  }
  return views;
}

// Calls every remote method that any class declares on each view that has that class, and on views that do not
// exist, with arguments of every wrong kind, to every kind of recipient. Answers how many calls went out.
int SendEveryRemoteCallWithNonsense(Game& game, unsigned seed) {
  // Within what the transports allow a peer before they close it as a flood.
  constexpr size_t kBytesAFrame = 24 * 1024;
  constexpr protocol::Recipients kRecipients[] = {protocol::Recipients::Others, protocol::Recipients::OthersBuffered,
                                                  protocol::Recipients::Master, protocol::Recipients::Player};
  std::mt19937 random(seed);
  int sent = 0;
  size_t bytesThisFrame = 0;
  for (const std::string_view name : TypeInfo::RegisteredNames()) {
    const TypeInfo* type = TypeInfo::Find(name);
    if (!type) continue;
    std::vector<int> views = ViewsWith(name);
    views.push_back(std::uniform_int_distribution<int>(-5, 100000)(random));
    for (const MethodInfo& method : type->methods) {
      if (!method.isRemote) continue;
      for (const int view : views) {
        for (Values& arguments : HostileArguments(method, random)) {
          protocol::Call call{.recipients = kRecipients[random() % std::size(kRecipients)],
                              .player = static_cast<int>(random() % 4),
                              .view = view,
                              .method = std::string(method.name),
                              .arguments = std::move(arguments)};
          const size_t bytes = protocol::Encode(call).size();
          if (bytes > protocol::kMaxPacketBytes) continue;
          if (bytesThisFrame + bytes > kBytesAFrame) {
            game.Step();
            bytesThisFrame = 0;
          }
          Session::Get().Send(call);
          bytesThisFrame += bytes;
          ++sent;
        }
      }
    }
  }
  return sent;
}

// The host plays on while the other player sends nonsense; both must live to say so.
void EnduranceJourney::PlayAgainstAHostilePeer(bool localNetwork) {
  static constexpr char kMap[] = "MarketTown";
  const auto host = [localNetwork](Game& game) {
    localNetwork ? HostLanMatch(game, GameMode::kFreeForAll, kMap) : HostOnlineMatch(game, GameMode::kFreeForAll, kMap);
    EnterPlay(game);
    game.AwaitCue("the barrage is over");
    game.Wait(3);
    EXPECT_TRUE(localNetwork ? Network::isServer() : RoomNetwork::inRoom());
    game.Cue("the host lives");
  };
  const auto hostile = [localNetwork](Game& game) {
    localNetwork ? JoinLanMatch(game, GameMode::kFreeForAll, kMap) : JoinOnlineMatch(game, GameMode::kFreeForAll, kMap);
    game.Wait(1);
    const int sent = SendEveryRemoteCallWithNonsense(game, localNetwork ? 2 : 1);
    EXPECT_GT(sent, 1000);
    Log::Info("The hostile peer sent {} calls", sent);
    game.Wait(1);
    game.Cue("the barrage is over");
    game.AwaitCue("the host lives");
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), host}, {TrainedProfile().StartingIn("Blank"), hostile}});
}

TEST_F(EnduranceJourney, AHostilePeerCallingEveryRemoteMethodWithNonsenseCrashesNobodyInARoom) {
  // A method that throws on nonsense is reported and skipped, which is what it should do.
  const ToleratedErrors faults("");
  PlayAgainstAHostilePeer(false);
}

TEST_F(EnduranceJourney, AHostilePeerCallingEveryRemoteMethodWithNonsenseCrashesNobodyOnTheLocalNetwork) {
  const ToleratedErrors faults("");
  PlayAgainstAHostilePeer(true);
}

}  // namespace
}  // namespace quenzo
