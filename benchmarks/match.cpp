// Ten players fighting on the busiest map, each a game of its own against one server; the first draws at 1280x720
// with its HUD on and is timed. The games take turns frame by frame on one simulated clock, so each frame is timed
// alone, whatever the others cost.
//
// The fight is made as like from run to run as the game lets it be, so that its figures compare. Each game's
// randomness is seeded as it steps into play and again as the fight starts; the ten step into play in the same frame,
// and stand still until all ten see all the others and a second more has passed. Each plays as a player at a desktop
// does: it clicks the view to look with the mouse (a free pointer has the interface hit-tested every tenth of a
// second, which a captured one does not), and once shot down it watches its killer for a few seconds and comes back
// in, so that how long it is out does not hang on how early it falls. What the machine's speed still decides is how
// the game spreads some work over frames by its processor time (the other players' spawns, the items read behind the
// menu), which can move a body or a shot by a frame, and from there the rest of the fight.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>

#include "benchmark.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/scene_manager.h"
#include "game/match/maps/game_modes.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/startup/startup_loader.h"
#include "playing.h"
#include "support/game.h"
#include "support/matches.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

constexpr int kPlayers = 10;
// The largest of the maps that matches are played on, with the most to draw.
constexpr char kBusiestMap[] = "ContainerPort";
constexpr float kFightSeconds = 20;
// Within this a fighter stops walking and only shoots.
constexpr float kShootingRange = 8;
// A fighter that cannot reach its target in this long is put in sight of it, as a wall is in the way.
constexpr float kPatienceSeconds = 3;
// A fighter shot down watches its killer this long, so that the killer's window is drawn and measured, then comes
// back in as a player does, without waiting out the countdown: how long a fighter is out then no longer depends on
// how early in the fight it falls.
constexpr float kWatchSeconds = 3;
constexpr char kBackIn[] = "Back in now";
// How long the fighters stand still once they all see one another, for the bodies that came in last to land.
constexpr float kSettleSeconds = 1;
constexpr char kMeasured[] = "the match has been measured";

std::string InTheRoom(int player) {
  return fmt::format("player {} is in the room", player);
}

std::string SeesEveryone(int player) {
  return fmt::format("player {} sees everyone", player);
}

bool EveryoneCued(std::string (*cue)(int)) {
  for (int player = 0; player < kPlayers; ++player) {
    if (!Troupe::IsCued(cue(player))) return false;
  }
  return true;
}

// Every player's body, with its place.
bool SeesEveryPlayer() {
  if (MatchSceneInitializer::players.size() < kPlayers) return false;
  return std::ranges::all_of(MatchSceneInitializer::players,
                             [](const Ref<PlayerController>& player) { return player && player->myTransform; });
}

void AwaitStartUp(Game& game) {
  bool finished = false;
  const Subscription subscription = StartupLoader::Finished.Add([&] { finished = true; });
  game.WaitUntil("start-up to end", [&] { return finished && !SceneManager::IsLoading(); }, 120);
  StartupLoader::Finished.Remove(subscription);
}

void HoldFire(bool held) {
  Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (!controls) controls = GameObject::CreateDormant("Controls")->AddComponent<TouchControls>();
  controls->fireRequested = held;
}

Ref<PlayerController> NearestEnemy(const Ref<PlayerController>& me) {
  Ref<PlayerController> nearest;
  float best = INFINITY;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || player == me || player->isDead || !player->myTransform) continue;
    const float distance = Vector3::Distance(player->myTransform->position(), me->myTransform->position());
    if (distance < best) {
      best = distance;
      nearest = player;
    }
  }
  return nearest;
}

// A plain fighter: turns to the nearest enemy, walks up to it and holds the trigger, once every player is there.
class Fighter {
 public:
  Fighter(Game& playing, int number) : game(playing), player(number) {}

  bool fighting() const { return started; }
  // Of the calls to Frame since the fight started.
  int framesFought() const { return frames; }
  int framesFoughtAlive() const { return framesAlive; }

  void Frame() {
    if (!started) {
      if (!cued && SeesEveryPlayer()) {
        game.Cue(SeesEveryone(player));
        cued = true;
      }
      // All ten count from the same frame, so they start together with the bodies at rest where they landed, and
      // with the randomness that the frames of waiting used up seeded anew.
      if (EveryoneCued(&SeesEveryone)) settled += Troupe::kFrameSeconds;
      started = settled > kSettleSeconds;
      if (!started) {
        game.Step();
        return;
      }
      Random::set_seed(kPlayers + player);
    }
    const Ref<PlayerController> me = PlayerController::Local();
    ++frames;
    if (me && !me->isDead) ++framesAlive;
    out = me && me->isDead ? out + Troupe::kFrameSeconds : 0;
    if (out > kWatchSeconds) {
      if (const std::optional<Vector2> button = game.TapPoint(kBackIn)) {
        Walk(false);
        HoldFire(false);
        game.TapAt(*button);
        out = 0;
        return;
      }
    }
    // As a player at a desktop, who clicks the view to look with the mouse, and again once back in.
    if (me && !me->isDead && DesktopMatchInput::WaitsForClick()) {
      Walk(false);
      HoldFire(false);
      game.TapTheView();
      return;
    }
    const Ref<PlayerController> target = me && !me->isDead ? NearestEnemy(me) : nullptr;
    if (!target) {
      Walk(false);
      HoldFire(false);
      game.Step();
      return;
    }
    Vector3 place = me->myTransform->position();
    const Vector3 aim = target->myTransform->position();
    if (Vector3::Distance(place, aim) > kShootingRange) {
      stuck += Troupe::kFrameSeconds;
    } else {
      stuck = 0;
    }
    if (stuck > kPatienceSeconds) {
      const float angle = Random::Range(0.f, 360.f);
      place = aim + Quaternion::Euler(0, angle, 0) * Vector3::forward * (kShootingRange - 2);
      me->myTransform->set_position(place);
      stuck = 0;
    }
    const Vector3 to = aim - place;
    me->myTransform->set_rotation(Quaternion::LookRotation(Vector3(to.x, 0, to.z)));
    const float pitch = -std::atan2(to.y, std::hypot(to.x, to.z)) * 180 / std::numbers::pi_v<float>;
    me->playerCamera->transform()->set_localRotation(Quaternion::Euler(pitch, 0, 0));
    Walk(Vector3::Distance(place, aim) > kShootingRange);
    HoldFire(true);
    game.Step();
  }

 private:
  void Walk(bool walking) {
    if (walking == this->walking) return;
    this->walking = walking;
    walking ? game.Hold(KeyCode::W) : game.Release(KeyCode::W);
  }

  Game& game;
  int player;
  bool cued = false;
  bool started = false;
  float settled = 0;
  int frames = 0;
  int framesAlive = 0;
  float out = 0;
  float stuck = 0;
  bool walking = false;
};

void EnterTheFight(Game& game, const ServerAddress& server, int player) {
  Random::set_seed(player);
  StartGame({.server = server, .scene = "Blank", .draws = player == 0});
  AwaitStartUp(game);
  if (player == 0) {
    HostOnlineMatch(game, GameMode::kFreeForAll, kBusiestMap);
  } else {
    JoinOnlineMatch(game, GameMode::kFreeForAll, kBusiestMap);
  }
  // How long each took to get here is the machine's; from here on all ten go in step.
  game.Cue(InTheRoom(player));
  game.WaitUntil("everyone in the room", [] { return EveryoneCued(&InTheRoom); });
  Random::set_seed(player);
  EnterPlay(game);
}

void Measure(Game& game, const ServerAddress& server) {
  EnterTheFight(game, server, 0);
  // From the body's first frame, while the others come in, to the end of the fight.
  FrameTimes::Start();
  Fighter fighter(game, 0);
  while (!fighter.fighting()) {
    fighter.Frame();
  }
  for (float passed = 0; passed < kFightSeconds; passed += Troupe::kFrameSeconds) {
    fighter.Frame();
    if (passed < kFightSeconds / 2 && passed + Troupe::kFrameSeconds >= kFightSeconds / 2) {
      // Encoding the picture takes about 10 MB for a moment, which is the benchmark's and not the game's.
      OutsideThePeak([] { Display::SaveScreenshot(TestFolders::Screenshot("bench_match")); });
    }
  }
  FrameTimes::Stop();
  int kills = 0;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (player) kills += player->EffectiveKills();
  }
  // The same fight ends with the same kills, in the same place.
  const Ref<PlayerController> me = PlayerController::Local();
  const Vector3 place = me && me->myTransform ? me->myTransform->position() : Vector3::zero;
  fmt::print(stderr,
             "The match: {} players, {} kills in {} frames, {} live objects; the drawing player was in play for {} of "
             "the fight's {} steps and ends at ({:.2f}, {:.2f}, {:.2f})\n",
             MatchSceneInitializer::networkPlayers.size(), kills, FrameTimes::frames().size(),
             Lifetime::LiveObjectCount(), fighter.framesFoughtAlive(), fighter.framesFought(), place.x, place.y,
             place.z);
  fmt::print(stderr,
             "The match's median frame: {:.1f} ms, {:.1f} ms of it without drawing; {} draw calls, {} triangles\n",
             Median(FrameTimes::frames()), Median(FrameTimes::logic()), Display::statistics().drawCalls,
             Display::statistics().triangles);
  const std::vector<double>& processor = FrameTimes::logicProcessorTime();
  fmt::print(stderr,
             "The game's processor time a frame without drawing: {:.2f} ms at the median, {:.2f} ms at the 99th "
             "percentile, {:.2f} ms at most\n",
             Median(processor), Percentile(processor, 99), Largest(processor));
  std::vector<size_t> order(FrameTimes::frames().size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, std::greater{}, [](size_t i) { return FrameTimes::frames()[i]; });
  const std::vector<FrameTimes::Drawing>& drawing = FrameTimes::drawing();
  const auto medianOf = [&](double FrameTimes::Drawing::* part) {
    std::vector<double> values;
    for (const FrameTimes::Drawing& each : drawing)
      values.push_back(each.*part);
    return Median(values);
  };
  fmt::print(stderr,
             "The median frame's drawing: {:.1f} ms handing over the draws ({:.1f} ms of processor time), {:.1f} ms "
             "waiting for the picture; the process's threads ran {:.1f} ms and waited {:.1f} ms for a core\n",
             medianOf(&FrameTimes::Drawing::submitting), medianOf(&FrameTimes::Drawing::submittingProcessor),
             medianOf(&FrameTimes::Drawing::presenting), medianOf(&FrameTimes::Drawing::threadsRunning),
             medianOf(&FrameTimes::Drawing::threadsWaiting));
  for (size_t i = 0; i < std::min<size_t>(order.size(), 8); ++i) {
    const FrameTimes::Drawing& parts = drawing[order[i]];
    fmt::print(
        stderr,
        "  frame {}: {:.1f} ms, {:.1f} ms of it without drawing ({:.1f} ms of processor time), {} new draw "
        "states; {:.1f} ms handing over {} draws of {} triangles ({:.1f} ms of processor time), {:.1f} ms waiting "
        "for the picture; the threads ran {:.1f} ms and waited {:.1f} ms\n",
        order[i], FrameTimes::frames()[order[i]], FrameTimes::logic()[order[i]], processor[order[i]],
        FrameTimes::newDrawStates()[order[i]], parts.submitting, parts.drawCalls, parts.triangles,
        parts.submittingProcessor, parts.presenting, parts.threadsRunning, parts.threadsWaiting);
  }
  // On a busy machine the longest frames are the drawing's; these are the game's own.
  const std::vector<FrameTimes::Work>& work = FrameTimes::work();
  FrameTimes::Work medianWork;
  for (double FrameTimes::Work::* part :
       {&FrameTimes::Work::input, &FrameTimes::Work::network, &FrameTimes::Work::fixedScripts,
        &FrameTimes::Work::physics, &FrameTimes::Work::updates, &FrameTimes::Work::animation, &FrameTimes::Work::layout,
        &FrameTimes::Work::rest}) {
    std::vector<double> values;
    for (const FrameTimes::Work& each : work)
      values.push_back(each.*part);
    medianWork.*part = Median(values);
  }
  std::vector<double> steps;
  for (const FrameTimes::Work& each : work)
    steps.push_back(each.fixedSteps);
  medianWork.fixedSteps = static_cast<int>(Median(steps));
  fmt::print(stderr, "The medians of the game's processor time in each part of a frame, in ms: {}\n",
             FrameTimes::Describe(medianWork));
  std::ranges::sort(order, std::greater{}, [&](size_t i) { return processor[i]; });
  fmt::print(stderr, "The frames with the most processor time without drawing:\n");
  for (size_t i = 0; i < std::min<size_t>(order.size(), 8); ++i) {
    fmt::print(stderr, "  frame {}: {:.2f} ms; {}\n", order[i], processor[order[i]],
               FrameTimes::Describe(work[order[i]]));
  }
  const std::vector<int>& fresh = FrameTimes::newDrawStates();
  fmt::print(stderr, "Draws with a mix of state not drawn before: {} in {} frames of play\n",
             std::accumulate(fresh.begin(), fresh.end(), 0), std::ranges::count_if(fresh, [](int n) { return n > 0; }));
  fmt::print(stderr, "The frames that drew them:");
  for (size_t i = 0; i < fresh.size(); ++i) {
    if (fresh[i] > 0) fmt::print(stderr, " frame {} {} in {:.1f} ms;", i, fresh[i], FrameTimes::frames()[i]);
  }
  fmt::print(stderr, "\n");
  const std::vector<double>& frames = FrameTimes::frames();
  Benchmark::Report("match_fps", 1000 / Median(frames), "fps");
  Benchmark::Report("match_logic_p99", Percentile(FrameTimes::logic(), 99), "ms");
  Benchmark::Report("match_worst_frame", Largest(frames), "ms");
  fmt::print(stderr, "Peak resident memory: {:.1f} MB, {:.1f} MB with the benchmark's screenshot\n",
             PeakResidentMegabytes(), WholePeakResidentMegabytes());
  Benchmark::Report("match_memory", PeakResidentMegabytes(), "MB");
  game.Cue(kMeasured);
}

void Fight(Game& game, const ServerAddress& server, int player) {
  EnterTheFight(game, server, player);
  Fighter fighter(game, player);
  while (!game.IsCued(kMeasured)) {
    fighter.Frame();
  }
}

void Run() {
  TestServer server;
  server.Start();
  Troupe troupe;
  troupe.Add([&] {
    Game game(server);
    Measure(game, server.address());
  });
  for (int player = 1; player < kPlayers; ++player) {
    troupe.Add([&, player] {
      Game game(server);
      Fight(game, server.address(), player);
    });
  }
  troupe.Run([&] { server.Pump(); });
}

const Benchmark kMatch("match", &Run);

}  // namespace
}  // namespace quenzo
