#include "support/moves.h"

#include <algorithm>
#include <cmath>

#include "engine/input/cursor.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/camera.h"
#include "engine/scene/game_time.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/creature_brain.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {

Vector3 Position() {
  return PlayerController::Local()->myTransform->position();
}

namespace {

float Yaw() {
  return PlayerController::Local()->myTransform->eulerAngles().y;
}

// The view turns only with the captured mouse: a player whose mouse is free clicks the view first.
void TakeTheMouse(Game& game) {
  if (!Cursor::IsCaptured()) game.TapTheView();
}

}  // namespace

void FreeTheMouse(Game& game) {
  if (!Cursor::IsCaptured()) return;
  game.Back();
  game.WaitUntil("the match's menu to free the mouse", [] { return !Cursor::IsCaptured(); }, 3);
  game.LeaveByBack();
}

// Turns the view with the captured mouse until it faces the point. A hand stops where the mouse is freed under it, as
// when the match ends and its result comes up.
void TurnTowards(Game& game, Vector3 point) {
  if (PlayerController::Local()) TakeTheMouse(game);
  for (int frame = 0; frame < 120 && PlayerController::Local() && Cursor::IsCaptured(); ++frame) {
    const Vector3 towards = point - Position();
    const float wanted = std::atan2(towards.x, towards.z) * Mathf::Rad2Deg;
    const float error = Mathf::DeltaAngle(Yaw(), wanted);
    if (std::abs(error) < 1.5f) return;
    game.Look({Mathf::Clamp(error * 2, -40.f, 40.f), 0});
    game.Step();
  }
}

namespace {

// Walks with W straight on until the player is within `reach` of the point, or gives up. A walk that ends the level,
// over the weapon its boss left say, ends there. A leg that gets nowhere has run into something the ground's map
// leaves out, a lamp post say: as a player would, the walker steps aside, one way and then the other, and goes on.
void WalkStraightTo(Game& game, Vector3 point, float reach) {
  int blocked = 0;
  for (int leg = 0; leg < 60 && PlayerController::Local(); ++leg) {
    TurnTowards(game, point);
    if (!PlayerController::Local()) return;
    Vector3 apart = point - Position();
    apart.y = 0;
    if (apart.magnitude() < reach) return;
    const Vector3 from = Position();
    game.Hold(KeyCode::W);
    game.Wait(std::min(0.5f, apart.magnitude() / 8));
    game.Release(KeyCode::W);
    if (!PlayerController::Local()) return;
    Vector3 moved = Position() - from;
    moved.y = 0;
    if (moved.magnitude() > 0.1f) continue;
    const KeyCode aside = (blocked++ / 2) % 2 == 0 ? KeyCode::D : KeyCode::A;
    game.Hold(aside);
    game.Wait(0.4f);
    game.Release(aside);
  }
}

}  // namespace

// Walks to the point along the ground's shortest way round the walls, or straight on where the ground has none.
void WalkTo(Game& game, Vector3 point, float reach) {
  if (!PlayerController::Local()) return;
  NavMeshPath path;
  if (!NavMesh::CalculatePath(Position(), point, NavMesh::AllAreas, path) || path.corners.size() < 2) {
    WalkStraightTo(game, point, reach);
    return;
  }
  for (size_t corner = 1; corner + 1 < path.corners.size(); ++corner)
    WalkStraightTo(game, path.corners[corner], 0.8f);
  WalkStraightTo(game, point, reach);
}

namespace {

float Pitch() {
  return Mathf::DeltaAngle(0, PlayerController::Local()->playerCamera->transform()->eulerAngles().x);
}

}  // namespace

// Turns the view with the captured mouse, both ways, until it points at the point. Which way the mouse tilts the
// view is a setting, so the tilt's sign is learnt as it goes. It too stops where the mouse is freed under it.
void AimAt(Game& game, Vector3 point, int frames, float within) {
  static float tilt = -1;
  if (PlayerController::Local()) TakeTheMouse(game);
  for (int frame = 0; frame < frames && PlayerController::Local() && Cursor::IsCaptured(); ++frame) {
    const Vector3 towards = point - PlayerController::Local()->playerCamera->transform()->position();
    const float yaw = Mathf::DeltaAngle(Yaw(), std::atan2(towards.x, towards.z) * Mathf::Rad2Deg);
    const float flat = std::sqrt(towards.x * towards.x + towards.z * towards.z);
    const float pitch = Mathf::DeltaAngle(Pitch(), -std::atan2(towards.y, flat) * Mathf::Rad2Deg);
    if (std::abs(yaw) < within && std::abs(pitch) < within) return;
    game.Look({Mathf::Clamp(yaw * 2, -40.f, 40.f), Mathf::Clamp(tilt * pitch * 2, -30.f, 30.f)});
    game.Step();
    const float after = Mathf::DeltaAngle(Pitch(), -std::atan2(towards.y, flat) * Mathf::Rad2Deg);
    if (std::abs(pitch) > 3 && std::abs(after) > std::abs(pitch)) tilt = -tilt;
  }
}

namespace {

Ref<Creature> NearestEnemy() {
  Ref<Creature> nearest;
  float best = 1e9f;
  for (const Ref<Creature>& creature : FindObjectsOfType<Creature>()) {
    if (!creature || creature->get_IsDead()) continue;
    const float distance = (creature->transform()->position() - Position()).sqrMagnitude();
    if (distance < best) {
      best = distance;
      nearest = creature;
    }
  }
  return nearest;
}

// Whether the ground leads straight on to the point, round no wall and over no edge.
bool ClearWalkTo(Vector3 point) {
  NavMeshPath path;
  return NavMesh::CalculatePath(Position(), point, NavMesh::AllAreas, path) &&
         path.status == NavMeshPathStatus::PathComplete && path.corners.size() == 2;
}

// Whether some live enemy has noticed the player and is coming for him.
bool Hunted() {
  for (const Ref<GameObject>& object : MatchSceneInitializer::creatureObjects) {
    const Ref<Creature> creature = object ? object->GetComponent<Creature>() : nullptr;
    const Ref<CreatureBrain> brain = object ? object->GetComponent<CreatureBrain>() : nullptr;
    if (creature && !creature->isDead && brain && brain->get_Target() == PlayerController::Local()->myTransform)
      return true;
  }
  return false;
}

}  // namespace

bool IsWeaponEmpty() {
  const WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
  return ammo.get_ClipAmmo() == 0 && ammo.get_ReserveAmmo() == 0;
}

// As a player does: the line under the crosshair names the key of a weapon that can fight on.
void SwapEmptyWeapon(Game& game) {
  constexpr std::string_view kLead = "Out of ammunition: press ";
  for (int frame = 0; frame < 10 && !game.Sees(kLead); ++frame)
    game.Step();
  for (const std::string& line : game.ScreenTexts()) {
    if (!line.starts_with(kLead) || line.size() <= kLead.size()) continue;
    const char key = line[kLead.size()];
    if (key < '1' || key > '6') continue;
    game.LookAtScreen("out of ammunition");
    game.Press(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (key - '1')));
    game.Wait(0.3f);
    return;
  }
}

HeldFireAndWalk::~HeldFireAndWalk() {
  Fire(false);
  Walk(false);
}

void HeldFireAndWalk::Fire(bool held) {
  if (held == firing) return;
  held ? game.MouseDown(0) : game.MouseUp(0);
  firing = held;
}

void HeldFireAndWalk::Walk(bool held) {
  if (held == walking) return;
  held ? game.Hold(KeyCode::W) : game.Release(KeyCode::W);
  walking = held;
}

void FightUntil(Game& game, const std::function<bool()>& done, float seconds) {
  HeldFireAndWalk hold(game);
  for (float spent = 0; spent < seconds && !done(); spent += 0.1f) {
    const Ref<Creature> target = NearestEnemy();
    if (target) AimAt(game, target->GetAimPoint(), 3);
    const float distance = target ? Vector3::Distance(target->transform()->position(), Position()) : 0;
    const bool near = target && distance < 14;
    // Enemies only notice a player close by: while none is coming, the nearest is walked towards.
    const bool walk = target && distance > 13 && !Hunted() && ClearWalkTo(target->transform()->position());
    hold.Walk(walk);
    hold.Fire(near);
    game.Wait(0.1f);
    if (IsWeaponEmpty()) {
      hold.Fire(false);
      SwapEmptyWeapon(game);
    }
  }
}

namespace {

Ref<PlayerController> NearestRival() {
  Ref<PlayerController> nearest;
  float best = 1e9f;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || player->isMine || player->get_IsDead() || !player->myTransform) continue;
    const float distance = (player->myTransform->position() - Position()).sqrMagnitude();
    if (distance < best) {
      best = distance;
      nearest = player;
    }
  }
  return nearest;
}

}  // namespace

bool GetBackIn(Game& game) {
  const Ref<PlayerController> me = PlayerController::Local();
  if (!me || !me->get_IsDead() || !game.CanTap("Back in now")) return false;
  game.Tap("Back in now", 1);
  game.WaitUntil(
      "the body back in the match",
      [] { return PlayerController::Local() && !PlayerController::Local()->get_IsDead(); }, 5);
  return true;
}

namespace {

// Walks the ground's way to the nearest other player while he is far, and once he is near turns to him and, if
// `fire`, fires; brought down, gets back in at once.
void Pursue(Game& game, const std::function<bool()>& done, float seconds, bool fire) {
  constexpr float kNear = 8;
  const float until = Time::unscaledTime() + seconds;
  HeldFireAndWalk hold(game);
  while (Time::unscaledTime() < until && !done()) {
    const Ref<PlayerController> rival =
        PlayerController::Local() && !PlayerController::Local()->get_IsDead() ? NearestRival() : nullptr;
    if (!rival) {
      hold.Fire(false);
      hold.Walk(false);
      if (!GetBackIn(game)) game.Wait(0.2f);
      continue;
    }
    const Vector3 body = rival->myTransform->position();
    if (Vector3::Distance(body, Position()) > kNear) {
      // A leg of the ground's way to him, looked at afresh each time, for he may have moved or come back elsewhere.
      hold.Fire(false);
      NavMeshPath path;
      const bool led = NavMesh::CalculatePath(Position(), body, NavMesh::AllAreas, path) && path.corners.size() >= 2;
      hold.Walk(false);
      TurnTowards(game, led ? path.corners[1] : body);
      hold.Walk(true);
      game.Wait(0.3f);
      continue;
    }
    hold.Walk(false);
    AimAt(game, body + Vector3{0, 1, 0}, 3);
    hold.Fire(fire);
    game.Wait(0.1f);
    if (IsWeaponEmpty()) {
      hold.Fire(false);
      SwapEmptyWeapon(game);
    }
  }
}

}  // namespace

void HuntUntil(Game& game, const std::function<bool()>& done, float seconds) {
  Pursue(game, done, seconds, true);
}

void MeetUntil(Game& game, const std::function<bool()>& done, float seconds) {
  Pursue(game, done, seconds, false);
}

Vector3 MarkerAt(Game& game, std::string_view name) {
  const Ref<GameObject> marker = game.Find(name);
  EXPECT_TRUE(marker) << name;
  return marker ? marker->transform()->position() : Vector3::zero;
}

}  // namespace quenzo
