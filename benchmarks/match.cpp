// Ten players fighting on the busiest map, each a game of its own against one server; the first draws at 1280x720
// with its HUD on and is timed. The games take turns frame by frame on one simulated clock, so each frame is timed
// alone, whatever the others cost.
//
// The fight is made as like from run to run as the game lets it be, so that its figures compare. Each game's
// randomness is seeded as it steps into play and again as the fight starts; nine step into play in the same frame,
// and stand still until all nine see all the others and a second more has passed. The tenth joins the running room
// once the first kills have been made, as a player who picks a room already playing: his name, weapon and skin are
// set up in the others' games as they are for any player who comes in. The drawing game is timed from the frame of
// its own Play tap on, so its own body, weapon and HUD are built in timed frames, and its account names the events
// of each of its longest frames. Each plays as a player at a desktop
// does: it clicks the view to look with the mouse (a free pointer has the interface hit-tested every tenth of a
// second, which a captured one does not), and once shot down it watches its killer for a few seconds and comes back
// in, so that how long it is out does not hang on how early it falls. Every whole fight holds the drawing player's
// shots, his death and the join: the tenth comes in by three tenths of the fight even without kills, and if the drawing
// player still stands at half the fight the others all turn on him until he falls. What the machine's speed still
// decides is how the game spreads some work over frames by its processor time (the other players' spawns, the items
// read behind the menu), which can move a body or a shot by a frame, and from there the rest of the fight.

// Whether the instruction-counting simulator runs the benchmark, where its headers are installed.
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "benchmark.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/gl/painter.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/drawing/ui_batcher.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/startup/startup_loader.h"
#include "playing.h"
#include "protocol/game_modes.h"
#include "support/game.h"
#include "support/matches.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

constexpr int kPlayers = 10;
// The last of them comes into the running room after the others' first kills.
constexpr int kJoiner = kPlayers - 1;
constexpr int kStartingPlayers = kPlayers - 1;
constexpr int kKillsBeforeTheJoin = 2;
constexpr char kJoinNow[] = "the first kills have been made";
// A fight slow to its first kills still has its join, by this share of the fight.
constexpr float kJoinByShareOfTheFight = 0.3f;
// A drawing player who has not been shot down by this share of the fight is hunted by all the others until he is, so
// that every fight times his death, the killer's window and his coming back in; fights that had them by chance
// before are fought as they were.
constexpr float kFallByShareOfTheFight = 0.5f;
constexpr char kHuntHim[] = "the others hunt the drawing player";
constexpr char kHeFell[] = "the drawing player has been shot down";
// Of the maps that matches are played on, the one with the most to draw: each fought for 8 s in this benchmark's way
// (QUENZO_BENCH_MATCH_MAP, QUENZO_BENCH_FIGHT_SECONDS), it drew the most triangles in every frame of play (its fewest
// above the others' median) and, in the median frame, handed the renderer its draws in the most processor time.
constexpr char kBusiestMap[] = "MarketTown";
constexpr float kFightSeconds = 20;
// Another map and a shorter fight can be named in these, to compare the maps in the benchmark's own way; the figures
// of the table in docs/performance.md are those of the busiest map in the whole fight.
constexpr char kMapVariable[] = "QUENZO_BENCH_MATCH_MAP";
constexpr char kFightSecondsVariable[] = "QUENZO_BENCH_FIGHT_SECONDS";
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
// Set, every so many frames of the fight keep their draws, which are then handed to the driver again as they were, with
// each draw's state but only one triangle, and as the same triangles in one draw a mesh: what the driver itself costs
// for the same draws, without the work that chose them. Keeping the draws slows their frames, so the table's figures
// are never measured so.
constexpr char kHandOverBoundVariable[] = "QUENZO_BENCH_HAND_OVER_BOUND";
constexpr int kHandOverBoundEvery = 20;
constexpr int kHandOverReplays = 5;
// Set, the fight's frames go in fours: the first and last of each draw everything, and the two between leave out one
// kind of draw, the kinds taking turns from four to four. Against the frames beside them, that tells what each kind
// costs the process's threads, the renderer's among them, and the game's hand-over. Those frames lack the kind's
// draws, so the table's figures are never measured so.
constexpr char kPictureSharesVariable[] = "QUENZO_BENCH_PICTURE_SHARES";
constexpr gl::Painter::Kind kKindsLeftOut[] = {gl::Painter::Kind::Interface, gl::Painter::Kind::Blended,
                                               gl::Painter::Kind::Sky};
constexpr const char* kKindNames[] = {"the interface", "what is blended into the world", "the sky"};
constexpr char kMeasured[] = "the match has been measured";
constexpr char kKillerViewOpens[] = "his killer's view and window open";

std::string MapToFight() {
  const char* named = std::getenv(kMapVariable);
  return named && *named ? named : kBusiestMap;
}

float FightSeconds() {
  const char* named = std::getenv(kFightSecondsVariable);
  return named && *named ? std::stof(named) : kFightSeconds;
}

std::string InTheRoom(int player) {
  return fmt::format("player {} is in the room", player);
}

std::string SeesEveryone(int player) {
  return fmt::format("player {} sees everyone", player);
}

// Of the players who start the fight.
bool EveryoneCued(std::string (*cue)(int)) {
  for (int player = 0; player < kStartingPlayers; ++player) {
    if (!Troupe::IsCued(cue(player))) return false;
  }
  return true;
}

// Every starting player's body, with its place.
bool SeesEveryPlayer() {
  if (MatchSceneInitializer::players.size() < kStartingPlayers) return false;
  return std::ranges::all_of(MatchSceneInitializer::players,
                             [](const Ref<PlayerController>& player) { return player && player->myTransform; });
}

int Kills() {
  int kills = 0;
  for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
    if (player) kills += player->EffectiveKills();
  }
  return kills;
}

// What the drawing game sees at the end of a frame, for FrameEvents to tell what changed in it.
struct Seen {
  bool ownBody = false;
  bool ownDead = false;
  // Fallen and shown his killer, with the killer's window.
  bool watchingKiller = false;
  bool firing = false;
  std::vector<Ref<MatchNetworkPlayer>> inTheRoom;
  size_t bodies = 0;
  int othersDead = 0;

  static Seen Now() {
    Seen seen;
    const Ref<PlayerController> me = PlayerController::Local();
    seen.ownBody = static_cast<bool>(me);
    seen.ownDead = me && me->get_IsDead();
    seen.watchingKiller = LocalPlayerFlags::Current().watchingKiller;
    seen.firing = TouchControlRoot::touchControls && TouchControlRoot::touchControls->fireRequested;
    for (const Ref<MatchNetworkPlayer>& player : MatchSceneInitializer::networkPlayers) {
      if (player) seen.inTheRoom.push_back(player);
    }
    for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
      if (!player) continue;
      ++seen.bodies;
      if (player != me && player->get_IsDead()) ++seen.othersDead;
    }
    return seen;
  }
};

// What happened in each timed frame of the drawing game, by the frame's number among FrameTimes' frames: what its
// player did, and what it saw come about by the frame's end.
class FrameEvents {
 public:
  static void Watch(bool on) {
    watching = on;
    if (on) seen = Seen::Now();
  }
  // From here on a player who comes into the room joins the running fight.
  static void FightStarted() { fightStarted = true; }
  // In the frame that runs next.
  static void Label(std::string what) {
    if (watching) labels[FrameTimes::frames().size()].push_back(std::move(what));
  }
  static std::string Of(size_t frame) {
    const auto found = labels.find(frame);
    if (found == labels.end()) return "nothing but play";
    std::string all;
    for (const std::string& each : found->second)
      all += (all.empty() ? "" : ", ") + each;
    return all;
  }
  // Each kind of event, with the frames it came about in: what follows a colon (a count, a name) is left out of it.
  static std::map<std::string, std::vector<size_t>> Kinds() {
    std::map<std::string, std::vector<size_t>> kinds;
    for (const auto& [frame, all] : labels) {
      for (const std::string& each : all)
        kinds[each.substr(0, each.find(':'))].push_back(frame);
    }
    return kinds;
  }

  // The first frame from `from` on with an event that begins so.
  static std::optional<size_t> First(std::string_view what, size_t from = 0) {
    for (auto frame = labels.lower_bound(from); frame != labels.end(); ++frame) {
      if (std::ranges::any_of(frame->second, [&](const std::string& each) { return each.starts_with(what); })) {
        return frame->first;
      }
    }
    return std::nullopt;
  }
  static std::optional<size_t> FirstJoinOfTheFight() { return First(kJoinsTheFight); }
  // The first frame from `from` on that built another body.
  static std::optional<size_t> FirstBodyBuilt(size_t from) { return First(kBodiesBuilt, from); }

  // Last in the frame before its timing ends, so that it names the frame being timed.
  static void EndOfFrame() {
    if (!watching) return;
    const Seen now = Seen::Now();
    const auto add = [&](std::string what) { labels[FrameTimes::frames().size()].push_back(std::move(what)); };
    if (now.ownBody && !seen.ownBody) add("his own body built");
    if (now.ownDead && !seen.ownDead) add("his own death");
    if (!now.ownDead && seen.ownDead && now.ownBody) add("his own respawn");
    if (now.watchingKiller && !seen.watchingKiller) add(kKillerViewOpens);
    if (now.firing && !seen.firing && !fired) {
      add("his first shot");
      fired = true;
    }
    for (const Ref<MatchNetworkPlayer>& player : now.inTheRoom) {
      if (std::ranges::find(seen.inTheRoom, player) != seen.inTheRoom.end()) continue;
      add(fightStarted ? fmt::format("{} {}", kJoinsTheFight, player->nickname)
                       : fmt::format("{} joins the room", player->nickname));
    }
    if (now.bodies > seen.bodies) add(fmt::format("{} {}", kBodiesBuilt, now.bodies - seen.bodies));
    if (now.othersDead > seen.othersDead) add(fmt::format("others die: {}", now.othersDead - seen.othersDead));
    if (now.othersDead < seen.othersDead) add(fmt::format("others respawn: {}", seen.othersDead - now.othersDead));
    seen = now;
  }

 private:
  static constexpr char kJoinsTheFight[] = "a player joins the running fight:";
  static constexpr char kBodiesBuilt[] = "bodies built:";
  static inline bool watching = false;
  static inline bool fightStarted = false;
  static inline bool fired = false;
  static inline Seen seen;
  static inline std::map<size_t, std::vector<std::string>> labels;
};

const FrameHook kFrameEvents(FramePhase::Flush, &FrameEvents::EndOfFrame, INT_MAX - 1);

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

// The body of the player of that name, while he is in play.
Ref<PlayerController> PlayerNamed(const std::string& nickname) {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || player->get_IsDead() || !player->myTransform || !player->networkLink) continue;
    const Ref<MatchNetworkPlayer>& record = player->networkLink->record;
    if (record && record->nickname == nickname) return player;
  }
  return nullptr;
}

Ref<PlayerController> NearestEnemy(const Ref<PlayerController>& me) {
  Ref<PlayerController> nearest;
  float best = INFINITY;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || player == me || player->get_IsDead() || !player->myTransform) continue;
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
  // One who joins the running fight starts at once.
  Fighter(Game& playing, int number) : game(playing), player(number), started(number == kJoiner) {}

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
    if (me && !me->get_IsDead()) ++framesAlive;
    out = me && me->get_IsDead() ? out + Troupe::kFrameSeconds : 0;
    if (out > kWatchSeconds) {
      if (const std::optional<Vector2> button = game.TapPoint(kBackIn)) {
        Walk(false);
        HoldFire(false);
        FrameEvents::Label("the tap to come back in");
        game.TapAt(*button);
        out = 0;
        return;
      }
    }
    // As a player at a desktop, who clicks the view to look with the mouse, and again once back in.
    if (me && !me->get_IsDead() && DesktopMatchInput::WaitsForClick()) {
      Walk(false);
      HoldFire(false);
      FrameEvents::Label("the click on the view");
      game.TapTheView();
      return;
    }
    const Ref<PlayerController> target = me && !me->get_IsDead() ? Target(me) : nullptr;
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
  // The nearest, or the drawing player while he is hunted.
  Ref<PlayerController> Target(const Ref<PlayerController>& me) {
    if (player != 0 && Troupe::IsCued(kHuntHim) && !Troupe::IsCued(kHeFell)) {
      if (hunted.empty()) hunted = Troupe::AwaitCue(kHuntHim);
      if (const Ref<PlayerController> him = PlayerNamed(hunted); him && him != me) return him;
    }
    return NearestEnemy(me);
  }

  void Walk(bool walking) {
    if (walking == this->walking) return;
    this->walking = walking;
    walking ? game.Hold(KeyCode::W) : game.Release(KeyCode::W);
  }

  Game& game;
  int player;
  bool cued = false;
  bool started;
  float settled = 0;
  int frames = 0;
  int framesAlive = 0;
  float out = 0;
  float stuck = 0;
  bool walking = false;
  std::string hunted;
};

// The drawing game's Play tap, as Game::Tap makes it, with the timing started in the frame that it lands in.
void TapPlayTimed(Game& game) {
  std::optional<Vector2> point;
  game.WaitUntil("the Play button at rest", [&] {
    const std::optional<Vector2> before = std::exchange(point, game.TapPoint("Play"));
    return before && point && Vector2::Distance(*before, *point) < 2;
  });
  game.LookAtScreen();
  FrameTimes::Start();
  FrameEvents::Watch(true);
  FrameEvents::Label("the Play tap");
  game.TapAt(*point);
  game.WaitUntil("the body", [] { return static_cast<bool>(PlayerController::Local()); });
  game.Wait(0.1f);
}

void EnterTheFight(Game& game, const ServerAddress& server, int player) {
  Random::set_seed(player);
  StartGame({.server = server, .scene = "Blank", .draws = player == 0});
  AwaitStartUp(game);
  if (player == kJoiner) {
    game.WaitUntil("the first kills", [] { return Troupe::IsCued(kJoinNow) || Troupe::IsCued(kMeasured); }, 600);
    if (Troupe::IsCued(kMeasured)) return;
    JoinOnlineMatch(game, GameMode::kFreeForAll, MapToFight());
    Random::set_seed(player);
    EnterPlay(game);
    return;
  }
  if (player == 0) {
    HostOnlineMatch(game, GameMode::kFreeForAll, MapToFight());
  } else {
    JoinOnlineMatch(game, GameMode::kFreeForAll, MapToFight());
  }
  // How long each took to get here is the machine's; from here on the nine go in step.
  game.Cue(InTheRoom(player));
  game.WaitUntil("everyone in the room", [] { return EveryoneCued(&InTheRoom); });
  Random::set_seed(player);
  player == 0 ? TapPlayTimed(game) : EnterPlay(game);
}

// What each kind of draw costs, from the frames that leave it out and those beside them that draw everything.
struct PictureShares {
  // Of each kind, the frames that left it out and those that drew everything around them, by their place in the
  // timed frames.
  std::vector<size_t> without[std::size(kKindsLeftOut)];
  std::vector<size_t> with[std::size(kKindsLeftOut)];
  // The pixels that the interface's quads covered in each frame of the fight.
  std::vector<double> interfacePixels;

  // Before the fight's frame `frame`.
  static void Choose(int frame) {
    const int place = frame % 4;
    gl::Painter::leftOut =
        place == 1 || place == 2 ? kKindsLeftOut[(frame / 4) % std::size(kKindsLeftOut)] : gl::Painter::Kind::None;
  }

  // After it.
  void Note(int frame) {
    const size_t kind = static_cast<size_t>(frame / 4) % std::size(kKindsLeftOut);
    const int place = frame % 4;
    (place == 1 || place == 2 ? without : with)[kind].push_back(FrameTimes::drawing().size() - 1);
    interfacePixels.push_back(UIBatcher::Shared().pixelsCovered());
  }

  void Print() const {
    if (without[0].empty()) return;
    const std::vector<FrameTimes::Drawing>& drawing = FrameTimes::drawing();
    const auto median = [&](const std::vector<size_t>& frames, double FrameTimes::Drawing::* part) {
      std::vector<double> values;
      for (const size_t frame : frames)
        if (drawing.at(frame).drew) values.push_back(drawing.at(frame).*part);
      return Median(values);
    };
    fmt::print(stderr,
               "What each kind of draw costs a frame, at the medians of the frames that leave it out and of "
               "those beside them:\n");
    for (size_t kind = 0; kind < std::size(kKindsLeftOut); ++kind) {
      const double threads = median(with[kind], &FrameTimes::Drawing::threadsRunning);
      const double handOver = median(with[kind], &FrameTimes::Drawing::submittingProcessor);
      const double picture = median(with[kind], &FrameTimes::Drawing::presenting);
      fmt::print(stderr,
                 "  {}: the process's threads {:.2f} ms of {:.2f} ms of processor time, the game thread's hand-over "
                 "{:.2f} ms of {:.2f} ms, the wait for the picture {:.2f} ms of {:.2f} ms ({} and {} frames)\n",
                 kKindNames[kind], threads - median(without[kind], &FrameTimes::Drawing::threadsRunning), threads,
                 handOver - median(without[kind], &FrameTimes::Drawing::submittingProcessor), handOver,
                 picture - median(without[kind], &FrameTimes::Drawing::presenting), picture, without[kind].size(),
                 with[kind].size());
    }
    const double screen = static_cast<double>(Screen::width()) * Screen::height();
    const double most = *std::ranges::max_element(interfacePixels);
    fmt::print(stderr,
               "  the interface's quads covered {:.0f} pixels in the median frame ({:.0f}% of the picture), {:.0f} in "
               "the frame with the most ({:.0f}%), one quad over another counted again\n",
               Median(interfacePixels), 100 * Median(interfacePixels) / screen, most, 100 * most / screen);
  }
};

// The hand-overs of the frames whose draws were kept, each in ms of the game thread's processor time.
struct HandOverBound {
  std::vector<double> real;
  std::vector<double> same;
  std::vector<double> statesOnly;
  std::vector<double> trianglesOnly;
  std::vector<double> joined;
  std::vector<double> draws;
  std::vector<double> triangles;
  std::vector<double> stateChanges;
  std::vector<double> meshes;
  std::vector<double> joinedDraws;

  void Measure() {
    const FrameTimes::Drawing& drawing = FrameTimes::drawing().back();
    if (gl::DrawRecording::draws() == 0) return;
    real.push_back(drawing.submittingProcessor);
    same.push_back(gl::DrawRecording::HandOver(gl::DrawRecording::Replay::Same, kHandOverReplays));
    statesOnly.push_back(gl::DrawRecording::HandOver(gl::DrawRecording::Replay::StatesOnly, kHandOverReplays));
    trianglesOnly.push_back(gl::DrawRecording::HandOver(gl::DrawRecording::Replay::TrianglesOnly, kHandOverReplays));
    joined.push_back(gl::DrawRecording::HandOver(gl::DrawRecording::Replay::Joined, kHandOverReplays));
    draws.push_back(gl::DrawRecording::draws());
    triangles.push_back(gl::DrawRecording::triangles());
    stateChanges.push_back(gl::DrawRecording::stateChanges());
    meshes.push_back(gl::DrawRecording::meshes());
    joinedDraws.push_back(gl::DrawRecording::joinedDraws());
  }

  void Print() const {
    if (real.empty()) return;
    fmt::print(stderr,
               "The driver's own cost for the draws of {} frames kept, at the median: {:.0f} draws ({:.0f} changes of "
               "state, {:.0f} meshes) of {:.0f} triangles, handed over by the game in {:.2f} ms of processor time; the "
               "same draws handed over again {:.2f} ms; their states with one triangle each {:.2f} ms; their "
               "triangles in one draw a mesh {:.2f} ms\n",
               real.size(), Median(draws), Median(stateChanges), Median(meshes), Median(triangles), Median(real),
               Median(same), Median(statesOnly), Median(trianglesOnly));
    std::vector<double> savedByJoining;
    for (size_t i = 0; i < real.size(); ++i) {
      savedByJoining.push_back(same[i] - joined[i]);
    }
    fmt::print(stderr,
               "  the rows of draws that differ only in their main texture joined into {:.0f} draws, as one texture "
               "array would draw them: {:.2f} ms, {:.2f} ms less than the same draws at the median of the frames\n",
               Median(joinedDraws), Median(joined), Median(savedByJoining));
    std::vector<double> perDraw;
    std::vector<double> perTriangle;
    for (size_t i = 0; i < real.size(); ++i) {
      if (draws[i] > meshes[i]) perDraw.push_back((same[i] - trianglesOnly[i]) / (draws[i] - meshes[i]) * 1000);
      if (triangles[i] > 0) perTriangle.push_back((same[i] - statesOnly[i]) / triangles[i] * 1e6);
    }
    fmt::print(stderr, "  so about {:.1f} us a draw and {:.0f} ns a triangle, at the median of those frames\n",
               Median(perDraw), Median(perTriangle));
  }
};

void Measure(Game& game, const ServerAddress& server) {
  // From the frame of the Play tap, through the body's first frames while the others come in and the one who joins
  // later, to the end of the fight.
  EnterTheFight(game, server, 0);
  Fighter fighter(game, 0);
  while (!fighter.fighting()) {
    fighter.Frame();
  }
  FrameEvents::FightStarted();
  bool joinCued = false;
  bool fell = false;
  bool hunted = false;
  const float fightSeconds = FightSeconds();
  const bool boundWanted = std::getenv(kHandOverBoundVariable) != nullptr;
  HandOverBound bound;
  const bool sharesWanted = std::getenv(kPictureSharesVariable) != nullptr;
  UIBatcher::countPixels = sharesWanted;
  PictureShares shares;
  int frameOfTheFight = 0;
  for (float passed = 0; passed < fightSeconds; passed += Troupe::kFrameSeconds, ++frameOfTheFight) {
    const bool kept = boundWanted && frameOfTheFight % kHandOverBoundEvery == kHandOverBoundEvery - 1;
    if (kept) gl::DrawRecording::Start();
    if (sharesWanted) PictureShares::Choose(frameOfTheFight);
    fighter.Frame();
    if (sharesWanted) shares.Note(frameOfTheFight);
    if (kept) {
      gl::DrawRecording::Stop();
      bound.Measure();
    }
    if (!joinCued && (Kills() >= kKillsBeforeTheJoin || passed >= fightSeconds * kJoinByShareOfTheFight)) {
      game.Cue(kJoinNow);
      joinCued = true;
    }
    const Ref<PlayerController> me = PlayerController::Local();
    if (!fell && me && me->get_IsDead()) {
      game.Cue(kHeFell);
      fell = true;
    }
    if (!fell && !hunted && passed >= fightSeconds * kFallByShareOfTheFight && me && me->networkLink &&
        me->networkLink->record) {
      game.Cue(kHuntHim, me->networkLink->record->nickname);
      hunted = true;
    }
    if (passed < fightSeconds / 2 && passed + Troupe::kFrameSeconds >= fightSeconds / 2) {
      // Encoding the picture takes about 10 MB for a moment, which is the benchmark's and not the game's.
      OutsideThePeak([] {
        const gl::Painter::Kind leftOut = std::exchange(gl::Painter::leftOut, gl::Painter::Kind::None);
        Display::SaveScreenshot(TestFolders::Screenshot("bench_match"));
        gl::Painter::leftOut = leftOut;
      });
    }
  }
  gl::Painter::leftOut = gl::Painter::Kind::None;
  UIBatcher::countPixels = false;
  FrameTimes::Stop([](size_t frame) { return FrameEvents::Of(frame); });
  FrameEvents::Watch(false);
  const int kills = Kills();
  const bool wholeFight = fightSeconds >= kFightSeconds;
  if (wholeFight &&
      (MatchSceneInitializer::networkPlayers.size() < kPlayers || MatchSceneInitializer::players.size() < kPlayers)) {
    throw std::runtime_error("the player who joins the running fight never came into the drawing game's view");
  }
  fmt::print(stderr, "The map: {}, a fight of {} s\n", MapToFight(), fightSeconds);
  bound.Print();
  shares.Print();
  // The same fight ends with the same kills, in the same place.
  const Ref<PlayerController> me = PlayerController::Local();
  const Vector3 place = me && me->myTransform ? me->myTransform->position() : Vector3::zero;
  fmt::print(stderr,
             "The match: {} players, {} kills in {} frames, {} live objects; the drawing player was in play for {} of "
             "the fight's {} steps and ends at ({:.2f}, {:.2f}, {:.2f})\n",
             MatchSceneInitializer::networkPlayers.size(), kills, FrameTimes::frames().size(),
             Lifetime::LiveObjectCount(), fighter.framesFoughtAlive(), fighter.framesFought(), place.x, place.y,
             place.z);
  const size_t median = MedianIndex(FrameTimes::frames());
  fmt::print(stderr,
             "The match's median frame: frame {}, {:.1f} ms, {:.1f} ms of it without drawing; {} draw calls, {} "
             "triangles\n",
             median, Median(FrameTimes::frames()), Median(FrameTimes::logic()),
             FrameTimes::drawing().at(median).drawCalls, FrameTimes::drawing().at(median).triangles);
  FrameTimes::PrintDrawSpread("the match's frames of play");
  const std::vector<double>& processor = FrameTimes::logicProcessorTime();
  if (const std::optional<size_t> joined = FrameEvents::FirstJoinOfTheFight()) {
    fmt::print(stderr,
               "The player who joins the running fight comes into the room in frame {} ({:.1f} ms, {:.2f} ms of "
               "processor time without drawing): {}\n",
               *joined, FrameTimes::frames().at(*joined), processor.at(*joined), FrameEvents::Of(*joined));
    if (const std::optional<size_t> body = FrameEvents::FirstBodyBuilt(*joined)) {
      fmt::print(stderr, "  and his body is built in frame {} ({:.1f} ms, {:.2f} ms of processor time): {}\n", *body,
                 FrameTimes::frames().at(*body), processor.at(*body), FrameEvents::Of(*body));
    }
  } else if (wholeFight) {
    throw std::runtime_error("nobody joined the running fight");
  } else {
    fmt::print(stderr, "Nobody joined in this short fight\n");
  }
  fmt::print(stderr, "The drawing player {}\n",
             hunted ? "was hunted by the others from half the fight on"
                    : (fell ? "was shot down before half the fight" : "was not shot down in this short fight"));
  for (const char* event : {"his first shot", "his own death"}) {
    if (wholeFight && !FrameEvents::First(event)) throw std::runtime_error(fmt::format("the fight had no {}", event));
  }
  fmt::print(stderr, "The frames of each kind of event, and the longest of them:\n");
  for (const auto& [kind, frames] : FrameEvents::Kinds()) {
    const size_t longest = *std::ranges::max_element(frames, {}, [](size_t i) { return FrameTimes::frames().at(i); });
    const size_t busiest = *std::ranges::max_element(frames, {}, [&](size_t i) { return processor.at(i); });
    fmt::print(stderr,
               "  {}: {} frames; the longest, frame {}, {:.1f} ms; the most processor time without drawing, frame {}, "
               "{:.2f} ms\n",
               kind, frames.size(), longest, FrameTimes::frames().at(longest), busiest, processor.at(busiest));
  }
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
  // The renderer's work on the game's thread, which the waits for a core leave alone: in all the frames, and in those
  // of the drawing player's deaths and the five after each, where the fight he died in is in view.
  const auto printHandOver = [&](std::string_view which, const std::vector<size_t>& frames) {
    std::vector<double> values;
    for (const size_t frame : frames)
      values.push_back(drawing.at(frame).submittingProcessor);
    if (values.empty()) return;
    fmt::print(stderr,
               "The game thread's processor time handing over the draws of {} ({}): {:.2f} ms at the median, {:.2f} "
               "ms at the 90th percentile, {:.2f} ms at the 99th, {:.2f} ms at most\n",
               which, values.size(), Median(values), Percentile(values, 90), Percentile(values, 99), Largest(values));
  };
  std::vector<size_t> all(drawing.size());
  std::iota(all.begin(), all.end(), 0);
  printHandOver("every frame", all);
  std::vector<size_t> afterDeaths;
  for (size_t from = 0; const std::optional<size_t> death = FrameEvents::First("his own death", from);
       from = *death + 1) {
    for (size_t frame = *death; frame < std::min(*death + 6, drawing.size()); ++frame)
      afterDeaths.push_back(frame);
  }
  printHandOver("his deaths' frames and the five after each", afterDeaths);
  // The renderer takes memory for the triangles that a frame hands over; a frame that needs more than the frames
  // before it, or than the memory kept since, has its pages given to the game's thread one fault at a time.
  std::vector<double> faults;
  for (const FrameTimes::Drawing& each : drawing)
    faults.push_back(static_cast<double>(each.submittingPageFaults));
  fmt::print(stderr,
             "The game thread's page faults handing over the draws: {:.0f} in all, in {} frames; {:.0f} at the 99th "
             "percentile of the frames, {:.0f} at most\n",
             std::accumulate(faults.begin(), faults.end(), 0.0),
             std::ranges::count_if(faults, [](double n) { return n > 0; }), Percentile(faults, 99), Largest(faults));
  // Where his killer's view and window open, laid out for the first time at his first death.
  if (const auto kinds = FrameEvents::Kinds(); kinds.contains(kKillerViewOpens)) {
    fmt::print(stderr, "The frames in which his killer's view and window open:");
    for (const size_t frame : kinds.at(kKillerViewOpens)) {
      fmt::print(stderr, " frame {}, {:.1f} ms, {:.2f} ms of processor time handing over {} draws;", frame,
                 FrameTimes::frames().at(frame), drawing.at(frame).submittingProcessor, drawing.at(frame).drawCalls);
    }
    fmt::print(stderr, "\n");
  }
  for (size_t i = 0; i < std::min<size_t>(order.size(), 8); ++i) {
    const FrameTimes::Drawing& parts = drawing[order[i]];
    fmt::print(stderr,
               "  frame {}: {:.1f} ms, {:.1f} ms of it without drawing ({:.1f} ms of processor time), {} new draw "
               "states; {:.1f} ms handing over {} draws of {} triangles ({:.1f} ms of processor time, {} page faults), "
               "{:.1f} ms waiting for the picture; the threads ran {:.1f} ms and waited {:.1f} ms; in it: {}\n",
               order[i], FrameTimes::frames()[order[i]], FrameTimes::logic()[order[i]], processor[order[i]],
               FrameTimes::newDrawStates()[order[i]], parts.submitting, parts.drawCalls, parts.triangles,
               parts.submittingProcessor, parts.submittingPageFaults, parts.presenting, parts.threadsRunning,
               parts.threadsWaiting, FrameEvents::Of(order[i]));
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
    fmt::print(stderr, "  frame {}: {:.2f} ms; {}; in it: {}\n", order[i], processor[order[i]],
               FrameTimes::Describe(work[order[i]]), FrameEvents::Of(order[i]));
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
  if (game.IsCued(kMeasured)) return;
  Fighter fighter(game, player);
  while (!game.IsCued(kMeasured)) {
    fighter.Frame();
  }
}

void Run() {
  TestServer server;
  server.Start();
  Troupe troupe;
  // Under the instruction-counting simulator a frame takes dozens of times as long, and longer still on a busy
  // machine: a game that loads the match keeps its turn for minutes.
  if (RUNNING_ON_VALGRIND) troupe.set_turnPatience(3600);
  troupe.Add([&] {
    Game game(server);
    try {
      Measure(game, server.address());
    } catch (...) {
      // The others fight until the measuring ends, however it ends.
      game.Cue(kMeasured);
      throw;
    }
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
