#include "support/showdown.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/game_time.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "support/moves.h"

namespace quenzo {
namespace {

// How far before the one who stands still the other shoots from.
constexpr float kShootingDistance = 4;
// How near the place he shoots from the walk ends.
constexpr float kArrivingReach = 1;

bool IsInPlay() {
  return PlayerController::Local() && !PlayerController::Local()->get_IsDead();
}

float FlatDistance(Vector3 from, Vector3 to) {
  Vector3 apart = to - from;
  apart.y = 0;
  return apart.magnitude();
}

Vector3 BodyOf(const Ref<PlayerController>& player) {
  return player->myTransform->position() + Vector3(0, 1, 0);
}

// The place before him, which he faces, where the other shoots from.
Vector3 FrontOf(const Ref<PlayerController>& player) {
  Vector3 facing = player->myTransform->forward();
  facing.y = 0;
  return player->myTransform->position() + facing.normalized() * kShootingDistance;
}

// Whether the local player's view reaches the other's body with no wall or thing between them.
bool InSight(const Ref<PlayerController>& other) {
  const Vector3 eye = PlayerController::Local()->playerCamera->transform()->position();
  const Vector3 towards = BodyOf(other) - eye;
  RaycastHit hit;
  if (!Physics::Raycast(eye, towards.normalized(), hit, towards.magnitude() - 0.3f, Physics::DefaultRaycastLayers,
                        Physics::Triggers::Ignore)) {
    return true;
  }
  return hit.collider->gameObject()->CompareTag("Player");
}

}  // namespace

Ref<PlayerController> OtherPlayer() {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && !player->isMine) return player;
  }
  return nullptr;
}

Ref<Transform> Clearing() {
  return GameObject::FindGameObjectsWithTag("PlayerSpawn").at(0)->transform();
}

void ComeBackIntoPlay(Game& game) {
  constexpr char kBackInNow[] = "Back in now";
  game.WaitUntil("the next life, or a way back to it", [&] { return IsInPlay() || game.CanTap(kBackInNow); }, 40);
  if (IsInPlay()) return;
  game.Tap(kBackInNow);
  game.WaitUntil("the next life", IsInPlay, 10);
}

void StandInTheClearing(Game& game) {
  game.WaitUntil("the life", IsInPlay, 40);
  game.Wait(4);  // Past the protection after a respawn.
  WalkTo(game, Clearing()->position(), 0.6f);
  TurnTowards(game, Clearing()->position() + Clearing()->forward() * 10);
  game.Wait(0.5f);
}

void ShootDown(Game& game) {
  ShootDown(game, OtherPlayer());
}

void ShootDown(Game& game, Ref<PlayerController> victim) {
  ASSERT_TRUE(victim) << "nobody to shoot";
  const Ref<PlayerController> me = PlayerController::Local();
  const int before = me->tallies.get_KillCount();
  const auto killed = [&] { return me->tallies.get_KillCount() > before; };
  HeldFireAndWalk hold(game);
  const float until = Time::unscaledTime() + 60;
  while (!killed() && Time::unscaledTime() < until) {
    const float apart = FlatDistance(Position(), victim->myTransform->position());
    if (apart > kShootingDistance * 1.5f || !InSight(victim)) {
      // A leg of the ground's way to the place before him, or to him where the ground does not reach that place,
      // looked at afresh each time, on the forward key held.
      hold.Fire(false);
      const Vector3 front = FrontOf(victim);
      NavMeshPath path;
      const auto leads = [&](Vector3 to) {
        return NavMesh::CalculatePath(Position(), to, NavMesh::AllAreas, path) &&
               path.status == NavMeshPathStatus::PathComplete && path.corners.size() >= 2;
      };
      const Vector3 goal =
          leads(front) || !leads(victim->myTransform->position()) ? front : victim->myTransform->position();
      const bool led = leads(goal);
      TurnTowards(game, led && FlatDistance(Position(), path.corners[1]) > 0.3f ? path.corners[1] : goal);
      hold.Walk(FlatDistance(Position(), goal) > kArrivingReach);
      game.Wait(0.2f);
      continue;
    }
    hold.Walk(false);
    AimAt(game, BodyOf(victim), 3);
    hold.Fire(true);
    game.Wait(0.1f);
    // With rounds in hand.
    if (IsWeaponEmpty()) {
      hold.Fire(false);
      SwapEmptyWeapon(game);
    }
  }
  EXPECT_TRUE(killed()) << "the other player did not fall in a minute of walking up and firing";
}

}  // namespace quenzo
