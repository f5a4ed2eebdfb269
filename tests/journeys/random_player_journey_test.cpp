// A player who taps at random: whatever the screen shows that takes a tap, with the back key now and then, from
// several starting screens. A logged error, a crash or a screen that gives no way back home fails it; the failure
// names the seed, the screen and the last taps.

#include <fmt/ranges.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "engine/base/text.h"
#include "engine/input/cursor.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/ui_label.h"
#include "game/menus/main/main_menu_controller.h"
#include "support/journey.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

// All the starting screens together play this many frames.
constexpr int kAllFrames = 20'000;
constexpr int kStartingScreens = 7;
constexpr int kFramesEach = kAllFrames / kStartingScreens;
// A starting screen whose frames cost the most is played in two halves, each a test of its own with a seed of its own,
// so that each ends within its time: together they play that screen's share.
constexpr int kFirstHalf = kFramesEach / 2;
constexpr int kSecondHalf = kFramesEach - kFirstHalf;
// Frames between two taps, at most; and one action in this many is the back key.
constexpr int kMostFramesBetweenTaps = 12;
constexpr int kBackKeyOneIn = 10;
// From wherever it stands, the player must be home within this many taps and presses.
constexpr int kMostStepsHome = 60;
// How often, in actions, the player looks for the way home.
constexpr int kActionsBetweenHomings = 120;
constexpr size_t kTrailShown = 40;

// Words in a label or a name that promise a way back: these are tried first on the way home.
constexpr std::string_view kWaysBack[] = {"back",     "close", "menu", "home", "leave", "exit",
                                          "continue", "ok",    "yes",  "done", "later", "levels"};

std::string LabelOf(const Ref<GameObject>& object) {
  for (const Ref<UILabel>& label : object->GetComponentsInChildren<UILabel>()) {
    if (label->isVisible() && !label->text().empty()) return label->text();
  }
  return "";
}

struct Tappable {
  Ref<GameObject> object;
  Vector2 point;
};

// Everything that a tap can reach now, each at a point where the tap lands on it. While the mouse is captured for
// looking the pointer is hidden and a click fires, so nothing is tapped: the player frees the mouse by the back key.
std::vector<Tappable> TappableThings() {
  std::vector<Tappable> found;
  if (Cursor::IsCaptured()) return found;
  for (const Ref<UIHitArea>& area : std::vector(UIHitArea::All())) {
    if (!area) continue;
    if (const std::optional<Vector2> point = UICamera::FindTapPoint(area->gameObject())) {
      found.push_back({area->gameObject(), *point});
    }
  }
  return found;
}

bool IsWayBack(const Tappable& thing) {
  const std::string label = Text::ToLower(LabelOf(thing.object));
  const std::string name = Text::ToLower(thing.object->name());
  return std::ranges::any_of(kWaysBack, [&](std::string_view word) {
    return Text::Contains(label, std::string(word)) || Text::Contains(name, std::string(word));
  });
}

// The main menu with nothing over it.
bool AtHome(const Game& game) {
  return game.Scene() == "MainMenu" && MainMenuController::instance && !MainMenuController::startupBusy &&
         game.CanTap("Campaign");
}

class RandomPlayer {
 public:
  RandomPlayer(Game& game, unsigned seed, std::filesystem::path trailFile)
      : game(game), random(seed), trail(trailFile, std::ios::app) {}

  void Play(int frames) {
    const int end = played + frames;
    int actions = 0;
    while (played < end) {
      Idle(std::uniform_int_distribution(1, kMostFramesBetweenTaps)(random));
      Act();
      if (++actions % kActionsBetweenHomings == 0) GoHome();
    }
    GoHome();
  }

 private:
  void Idle(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      game.Step();
      ++played;
    }
  }

  void Note(const std::string& action) {
    trail << fmt::format("{:>6} {:<14} {}\n", played, game.Scene(), action) << std::flush;
  }

  void PressBack() {
    Note("the back key");
    game.Back();
    played += 3;
  }

  void Tap(const Tappable& thing) {
    const std::string label = LabelOf(thing.object);
    Note(fmt::format("tap {}{}", thing.object->Path(), label.empty() ? "" : " \"" + label + "\""));
    game.TapAt(thing.point);
    played += 4;
  }

  // The back key now and then, but never at home, where it ends the game.
  void Act() {
    const std::vector<Tappable> things = TappableThings();
    const bool back = std::uniform_int_distribution(1, kBackKeyOneIn)(random) == 1;
    if ((back || things.empty()) && !AtHome(game)) {
      PressBack();
    } else if (!things.empty()) {
      Tap(things[std::uniform_int_distribution<size_t>(0, things.size() - 1)(random)]);
    }
  }

  // Back key and the buttons that promise a way back, else any tap, until the main menu shows with nothing over it.
  void GoHome() {
    Note("looks for the way home");
    for (int step = 0; step < kMostStepsHome; ++step) {
      Idle(30);
      if (AtHome(game)) return;
      std::vector<Tappable> things = TappableThings();
      std::vector<Tappable> waysBack;
      std::ranges::copy_if(things, std::back_inserter(waysBack), IsWayBack);
      // Mostly what promises a way back, sometimes the back key, and now and then anything, as a lost player would.
      const int roll = std::uniform_int_distribution(0, 9)(random);
      if (!waysBack.empty() && roll < 7) {
        Tap(waysBack[std::uniform_int_distribution<size_t>(0, waysBack.size() - 1)(random)]);
      } else if (things.empty() || roll < 9) {
        PressBack();
      } else {
        Tap(things[std::uniform_int_distribution<size_t>(0, things.size() - 1)(random)]);
      }
    }
    throw std::runtime_error(
        fmt::format("no way home from the scene {} within {} taps and presses", game.Scene(), kMostStepsHome));
  }

  Game& game;
  std::mt19937 random;
  std::ofstream trail;
  int played = 0;
};

class RandomPlayerJourney : public Journey {
 protected:
  // Plays from the starting screen that `reach` brings the player to; on failure, tells the seed and the last taps.
  // QUENZO_RANDOM_PLAYER_SEEDS, a number, moves every seed by it, so that other players can be tried.
  void PlayFrom(const TestProfile& profile, unsigned seed, const std::function<void(Game&)>& reach,
                int frames = kFramesEach) {
    if (const char* shift = std::getenv("QUENZO_RANDOM_PLAYER_SEEDS")) seed += static_cast<unsigned>(std::atoi(shift));
    const std::filesystem::path trail = profile.folder() / "trail.txt";
    Play(profile, [&](Game& game) {
      reach(game);
      RandomPlayer(game, seed, trail).Play(frames);
    });
    std::ifstream lines(trail);
    std::vector<std::string> kept;
    std::set<std::string> scenes;
    int moves = 0;
    for (std::string line; std::getline(lines, line); ++moves) {
      std::istringstream words(line);
      std::string frame, scene;
      if (words >> frame >> scene) scenes.insert(scene);
      kept.push_back(line);
      if (kept.size() > kTrailShown) kept.erase(kept.begin());
    }
    fmt::print("The random player made {} moves through {}\n", moves, fmt::join(scenes, ", "));
    if (!HasFailure()) return;
    ADD_FAILURE() << fmt::format("The random player's seed was {}; its last taps, by frame and scene:\n{}", seed,
                                 fmt::join(kept, "\n"));
  }
};

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  game.Wait(0.5f);
}

TEST_F(RandomPlayerJourney, FromTheTraining) {
  PlayFrom(FreshProfile(), 101, [](Game& game) { game.WaitForScene("Training"); });
}

TEST_F(RandomPlayerJourney, FromTheMainMenu) {
  PlayFrom(TrainedProfile().WithCoins(200).WithGems(50), 102, AwaitMenu);
}

TEST_F(RandomPlayerJourney, FromTheArmoury) {
  PlayFrom(TrainedProfile().WithCoins(500).WithGems(100), 103, [](Game& game) {
    AwaitMenu(game);
    game.Tap("Armoury");
  });
}

TEST_F(RandomPlayerJourney, FromACampaignLevel) {
  PlayFrom(TrainedProfile().StartingIn("ChooseBox"), 104, [](Game& game) {
    game.Tap("Harvest Hollow");
    game.WaitForScene("ChooseLevel");
    game.Wait(0.5f);
    game.Tap("Farmyard");
    game.WaitForScene("Farmyard");
  });
}

void ToAnOnlineMatch(Game& game) {
  game.Wait(1);
  game.Tap("QuickPlay");
  game.WaitUntil("the match", [&] { return game.Scene() != "Connect" && game.CanTap("Play"); }, 60);
}

TEST_F(RandomPlayerJourney, FromAnOnlineMatch) {
  PlayFrom(TrainedProfile().StartingIn("Connect"), 105, ToAnOnlineMatch, kFirstHalf);
}

TEST_F(RandomPlayerJourney, FromAnotherOnlineMatch) {
  PlayFrom(TrainedProfile().StartingIn("Connect"), 108, ToAnOnlineMatch, kSecondHalf);
}

void ToTheFriends(Game& game) {
  AwaitMenu(game);
  game.Tap("Friends");
}

TEST_F(RandomPlayerJourney, FromTheFriends) {
  PlayFrom(TrainedProfile(), 106, ToTheFriends, kFirstHalf);
}

TEST_F(RandomPlayerJourney, FromTheFriendsAgain) {
  PlayFrom(TrainedProfile(), 109, ToTheFriends, kSecondHalf);
}

TEST_F(RandomPlayerJourney, FromTheSettings) {
  PlayFrom(TrainedProfile(), 107, [](Game& game) {
    AwaitMenu(game);
    game.Tap("Settings");
  });
}

}  // namespace
}  // namespace quenzo
