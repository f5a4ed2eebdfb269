#include "support/newcomer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_time.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/prefab_spawning.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/campaign/level_exit_gate.h"
#include "game/scene/hints/target_pointer.h"
#include "support/first_steps.h"
#include "support/moves.h"

namespace quenzo {
namespace {

constexpr float kPlaySeconds = 300;

NewcomersShots shots;

// The weapon in hand, while the player has one.
ItemManager::Entry CurrentSlot() {
  const Ref<ItemManager>& items = ItemManager::sharedManager;
  if (!items || items->currentWeaponIndex < 0 || items->currentWeaponIndex >= std::ssize(items->weaponSlots))
    return nullptr;
  return items->weaponSlots[items->currentWeaponIndex];
}
constexpr char kResults[] = "Results";

// A newcomer's hand and eye beside those of NewcomersAim: how fast he tilts the view and how near a creature must be
// before he fires.
constexpr float kTiltDegreesPerSecond = 90;
constexpr float kFiringReach = 30;
// Far off, he walks towards what he sees; with nothing in sight and no arrow, he looks round, slower than he aims.
constexpr float kWalkWhenFartherThan = 16;
constexpr float kLookRoundDegreesPerSecond = 70;
constexpr float kRememberSeconds = 5;

Ref<Camera> View() {
  return PlayerController::Local()->playerCamera;
}

float Yaw() {
  return PlayerController::Local()->myTransform->eulerAngles().y;
}

float Pitch() {
  return Mathf::DeltaAngle(0, View()->transform()->eulerAngles().x);
}

// Whether the point is drawn on the screen: ahead of the view, inside its frame, and with nothing solid before it
// but what it belongs to.
bool OnScreen(Vector3 point, const Ref<Transform>& owner) {
  const Ref<Camera> view = View();
  const Vector3 screen = view->WorldToScreenPoint(point);
  if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > view->pixelWidth() || screen.y > view->pixelHeight())
    return false;
  const Vector3 eye = view->transform()->position();
  const Vector3 towards = point - eye;
  const Ref<Transform> self = PlayerController::Local()->myTransform->root();
  for (const RaycastHit& hit : Physics::RaycastAll(Ray(eye, towards.normalized()), towards.magnitude(),
                                                   Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
    const Ref<Transform> root = hit.collider->transform()->root();
    if (root == self) continue;
    return root == owner->root();
  }
  return true;
}

// The nearest live creature that the screen shows.
Ref<Creature> NearestSeenCreature() {
  Ref<Creature> nearest;
  float best = 1e9f;
  for (const Ref<Creature>& creature : FindObjectsOfType<Creature>()) {
    if (!creature || creature->get_IsDead()) continue;
    const float distance = Vector3::Distance(creature->transform()->position(), Position());
    if (distance >= best || !OnScreen(creature->GetAimPoint(), creature->transform())) continue;
    best = distance;
    nearest = creature;
  }
  return nearest;
}

// What the boss left on the ground, or the way out, when the screen shows it.
Ref<Transform> SeenWayOut(const Ref<GameObject>& exit) {
  if (const Ref<LevelLoot> loot = FindObjectOfType<LevelLoot>();
      loot && OnScreen(loot->transform()->position() + Vector3::up * 0.3f, loot->transform()))
    return loot->transform();
  if (exit && exit->activeInHierarchy() && OnScreen(exit->transform()->position() + Vector3::up, exit->transform()))
    return exit->transform();
  return nullptr;
}

// Where the arrow over the view points, while it is drawn.
Ref<Transform> PointedAt() {
  const Ref<TargetPointer> pointer =
      PlayerController::Local()->myTransform->GetComponentInChildren<TargetPointer>(true);
  return pointer ? pointer->ShownTarget() : nullptr;
}

// The mouse moves the view by some degrees for each unit, which a setting decides: the hand learns it as it goes.
struct Hand {
  NewcomersAim aim;
  float degreesPerUnit = 0.2f;

  // One frame's turn towards the angles, no faster than a person turns; answers whether the view is on them.
  bool TurnTowards(Game& game, float yawError, float pitchError, float tilt = 1) {
    const float frame = std::max(Time::deltaTime(), 1.f / 120);
    const float turn = aim.turnDegreesPerSecond * frame;
    const float yawStep = Mathf::Clamp(yawError, -turn, turn);
    const float pitchStep = Mathf::Clamp(pitchError, -kTiltDegreesPerSecond * frame, kTiltDegreesPerSecond * frame);
    const float yawUnits = yawStep / degreesPerUnit;
    const float before = Yaw();
    game.Look({yawUnits, tiltSign * pitchStep / degreesPerUnit * tilt});
    game.Step();
    if (!PlayerController::Local()) return false;
    const float turned = Mathf::DeltaAngle(before, Yaw());
    if (std::abs(yawUnits) >= 2 && std::abs(turned) > 0.01f && (turned > 0) == (yawUnits > 0)) {
      degreesPerUnit = Mathf::Clamp(0.7f * degreesPerUnit + 0.3f * (turned / yawUnits), 0.01f, 5.f);
    }
    return std::abs(yawError) < aim.firingCone && std::abs(pitchError) < aim.firingCone;
  }

  // Where his aim has drifted to now, off the mark, in degrees of turn and tilt.
  std::pair<float, float> Wander() const {
    if (aim.wanderDegrees <= 0) return {0, 0};
    const float phase = Time::time() * 2 * Mathf::PI / aim.wanderSeconds;
    return {aim.wanderDegrees * std::sin(phase), 0.6f * aim.wanderDegrees * std::sin(phase * 0.73f + 1)};
  }

  // Which way the mouse tilts the view is a setting too: a first small move up and back shows it.
  void FeelTheMouse(Game& game) {
    const float before = Pitch();
    game.Look({0, 20});
    game.Wait(0.2f);
    const float after = Pitch();
    game.Look({0, -20});
    game.Wait(0.2f);
    if (std::abs(after - before) > 0.1f) tiltSign = after > before ? 1 : -1;
  }

  float tiltSign = 1;
};

// The angles from the view to the point.
std::pair<float, float> ErrorTowards(Vector3 point) {
  const Vector3 towards = point - View()->transform()->position();
  const float yaw = Mathf::DeltaAngle(Yaw(), std::atan2(towards.x, towards.z) * Mathf::Rad2Deg);
  const float flat = std::sqrt(towards.x * towards.x + towards.z * towards.z);
  const float pitch = Mathf::DeltaAngle(Pitch(), -std::atan2(towards.y, flat) * Mathf::Rad2Deg);
  return {yaw, pitch};
}

// Plays as a newcomer does until the condition holds or the time is up: he turns only to a creature that the screen
// shows or to the arrow's way, at a person's speed and after a moment to see it, fires at what his crosshair is on,
// walks on towards what is far, and looks round when nothing shows.
void FightAsANewcomer(Game& game, Hand& hand, const Ref<GameObject>& exit, const std::function<bool()>& done,
                      float seconds) {
  HeldFireAndWalk hold(game);
  Ref<Creature> noticed;
  float noticedAt = 0;
  // What his shots did: the rounds that left the weapon in hand and the hits that creatures took.
  std::vector<std::pair<Ref<Creature>, float>> healths;
  const auto count = [&](int clipBefore, const ItemManager::Entry& inHand) {
    if (inHand && inHand == CurrentSlot() && inHand->get_ClipAmmo() < clipBefore)
      shots.fired += clipBefore - inHand->get_ClipAmmo();
    for (const auto& [creature, health] : healths) {
      if (creature && creature->health < health) ++shots.hits;
    }
    healths.clear();
    for (const Ref<Creature>& creature : FindObjectsOfType<Creature>()) {
      if (creature && !creature->get_IsDead()) healths.emplace_back(creature, creature->health);
    }
  };
  Ref<Transform> followed;
  float followedAt = -100;
  const auto recent = [&]() -> Ref<Transform> {
    return followed && followed->gameObject()->activeInHierarchy() && Time::time() - followedAt < kRememberSeconds
               ? followed
               : nullptr;
  };
  const float until = Time::time() + seconds;
  // A level that ends takes the player away with its scene.
  const auto playing = [] { return static_cast<bool>(PlayerController::Local()); };
  while (Time::time() < until && playing() && !done()) {
    const ItemManager::Entry inHand = CurrentSlot();
    const int clipBefore = inHand ? inHand->get_ClipAmmo() : 0;
    const Ref<Creature> seen = NearestSeenCreature();
    if (seen != noticed) {
      noticed = seen;
      noticedAt = Time::time();
    }
    if (seen && Time::time() - noticedAt >= hand.aim.reactionSeconds) {
      auto [yaw, pitch] = ErrorTowards(seen->GetAimPoint());
      const auto [wanderYaw, wanderPitch] = hand.Wander();
      yaw += wanderYaw;
      pitch += wanderPitch;
      const float distance = Vector3::Distance(seen->transform()->position(), Position());
      const bool onIt = hand.TurnTowards(game, yaw, pitch);
      hold.Fire(onIt && distance < kFiringReach);
      hold.Walk(distance > kWalkWhenFartherThan);
    } else if (seen) {
      game.Step();
    } else if (const Ref<Transform> pointed = PointedAt() ? PointedAt() : recent() ? recent() : SeenWayOut(exit)) {
      // The arrow stands aside once he is almost there, where he sees what it led to on the ground.
      if (PointedAt() || !recent()) {
        followed = pointed;
        followedAt = Time::time();
      }
      hold.Fire(false);
      const auto [yaw, pitch] = ErrorTowards(pointed->position() + Vector3::up);
      hand.TurnTowards(game, yaw, pitch * 0.5f);
      hold.Walk(std::abs(yaw) < 30);
    } else {
      hold.Fire(false);
      hold.Walk(false);
      hand.TurnTowards(game, kLookRoundDegreesPerSecond * std::max(Time::deltaTime(), 1.f / 120) + 0.01f, -Pitch());
    }
    if (playing() && IsWeaponEmpty()) {
      hold.Fire(false);
      ++shots.timesDry;
      if (hand.aim.buysRoundsWhenDry && game.Coins() >= PriceRules::Get().ammoRefillPrice) {
        game.Press(KeyCode::B);
        game.Wait(0.3f);
        if (playing() && !IsWeaponEmpty()) ++shots.reservesBought;
      }
      if (playing() && IsWeaponEmpty()) SwapEmptyWeapon(game);
    }
    if (playing()) count(clipBefore, inHand);
  }
}

// One play of the level, from its first frame to its results: whether it was won.
bool PlayOnce(Game& game, const NewcomersAim& aim, std::string& outcome) {
  game.WaitUntil("the player", [] { return static_cast<bool>(PlayerController::Local()); });
  game.Wait(1);
  // A click on the open view takes the mouse; key 1 brings out the weapon of the first kind.
  game.TapTheView();
  game.Press(KeyCode::Alpha1);
  const Ref<LevelExitGate> gate = FindObjectOfType<LevelExitGate>();
  if (!gate || !gate->get_Gate()) throw std::runtime_error("the level has no exit");
  const Ref<GameObject> exit = gate->get_Gate();
  Hand hand{aim};
  hand.FeelTheMouse(game);
  FightAsANewcomer(
      game, hand, exit, [&] { return exit->activeInHierarchy() || PlayerController::Local()->get_IsDead(); },
      kPlaySeconds);
  if (!exit->activeInHierarchy()) {
    const Ref<WaveSpawner> spawner = WaveSpawner::Instance;
    outcome = fmt::format("{} after {} of {} kills, the boss {}",
                          PlayerController::Local()->get_IsDead() ? "fell" : "ran out of time",
                          spawner ? spawner->GetProtectedCounter() : 0, WaveSpawner::GetKillGoal(),
                          spawner && spawner->bossActive ? "up" : "not yet come");
    game.WaitForScene(kResults, 30);
    return false;
  }
  // The arrow turns to the way out: he follows it there.
  FightAsANewcomer(game, hand, exit, [&] { return game.Scene() == kResults; }, 120);
  game.WaitForScene(kResults);
  return true;
}

}  // namespace

NewcomersShots LastNewcomersShots() {
  return shots;
}

int WinLevelAsANewcomer(Game& game, int tries, const NewcomersAim& aim) {
  const std::string level = game.Scene();
  std::string outcome;
  shots = {};
  for (int play = 1; play <= tries; ++play) {
    if (PlayOnce(game, aim, outcome)) {
      WaitToSeeTheLevelWon(game);
      return play;
    }
    game.WaitToSee("Defeated!");
    game.Screenshot(fmt::format("newcomer_{}_defeat_{}", level, play));
    if (play == tries) break;
    game.Tap("Retry");
    game.WaitForScene(level);
  }
  throw std::runtime_error(fmt::format("{} was not won in {} plays: the last {}", level, tries, outcome));
}

}  // namespace quenzo
