/*
 * Chooses and keeps a deployable's target. SearchDue paces the searches, LineOfSightSearch spreads
 * one over several frames and writes the target only at its end, and DropLostTarget clears a
 * target that has become invalid in between. The caller must set rangeSquared to match the range
 * it passes, since at its initial 0 no candidate is accepted.
 */
#include "game/match/deployables/deployable_aim.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/util/game_util.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/cloak.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/target_scan.h"
#include "game/match/weapons/target_tags.h"

namespace quenzo {

namespace {

constexpr float kLostBelow = -500;  // A target that has fallen out of the map.

}  // namespace

bool DeployableAim::SearchDue(float interval) {
  searchTimer -= Time::deltaTime();
  // The timer starts below zero, so the first call is due at once. With an interval of 0.5 and
  // frames of 0.2 seconds, the third call after a reset is due.
  if (searchTimer >= 0) return false;
  searchTimer = interval;
  return true;
}

void DeployableAim::DropLostTarget() {
  if (!target) return;
  if (target->position().y < kLostBelow) {
    target = nullptr;
    return;
  }
  // Cloaks matter only for player targets, and on a peaceful map they are ignored.
  if (MatchNetworkPlayer::OnPeacefulMap() || !target->gameObject()->CompareTag(TargetTags::kPlayer)) return;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && player->myTransform == target && player->cloak->active) {
      target = nullptr;
      return;
    }
  }
}

Vector3 DeployableAim::AimOffsetOf(const Ref<Transform>& candidate, bool rotated) {
  Ref<BoxCollider> box = candidate->GetComponent<BoxCollider>();
  Ref<Transform> holder = candidate;
  if (!box && rotated && candidate->gameObject()->CompareTag(TargetTags::kEnemy)) {
    for (int i = 0; i < candidate->childCount() && !box; ++i) {
      holder = candidate->GetChild(i);
      box = holder->GetComponent<BoxCollider>();
    }
  }
  // Without a box the aim falls back to the candidate's own position.
  if (!box) return Vector3::zero;
  return rotated ? holder->rotation() * box->center() : box->center();
}

Routine DeployableAim::LineOfSightSearch(Ref<Transform> self, Ref<Transform> origin, bool turretVariant,
                                         float maxElevation, float range) {
  searching = true;
  Ref<GameObject> bestObject;
  float bestDistanceSquared = std::numeric_limits<float>::max();
  const std::vector<Ref<Transform>> candidates =
      TargetScan::EnumerateTargets({PlayerController::Local(), false, false});
  for (const Ref<Transform>& candidate : candidates) {
    // The list was taken before the first wait, so a candidate or the origin may have gone since.
    if (candidate && origin) {
      const Vector3 offset = candidate->position() - self->position();
      const Vector3 flat(offset.x, 0, offset.z);
      const float distanceSquared = offset.sqrMagnitude();
      bool accepted = distanceSquared < bestDistanceSquared && distanceSquared < rangeSquared;
      // The angle is measured from the horizontal either way, so a target below counts like one
      // above: 3 across and 4 up or down is about 53 degrees.
      if (accepted && turretVariant) accepted = Vector3::Angle(flat, offset) < maxElevation;
      RaycastHit hit;
      if (accepted) {
        const Vector3 aimPoint = candidate->position() + AimOffsetOf(candidate, turretVariant);
        accepted = Physics::Raycast(origin->position(), aimPoint - origin->position(), hit, range,
                                    GameUtil::MaskExceptSensors());
      }
      if (accepted) {
        const Ref<Transform> struck = hit.collider->transform();
        if (turretVariant) {
          // The turret accepts a hit on any part under the same root.
          accepted = struck->root() == candidate->root();
        } else {
          const Ref<Transform> parent = struck->parent();
          // The alarm accepts the candidate, its direct child or its sibling. The null check keeps
          // two parentless objects from passing as siblings.
          accepted = struck == candidate || (parent && (parent == candidate || parent == candidate->parent()));
        }
      }
      if (accepted) {
        bestDistanceSquared = distanceSquared;
        bestObject = candidate->gameObject();
      }
    }
    // The wait comes after rejected candidates too, so ten candidates take ten frames.
    co_await NextFrame();
  }
  // Finding nobody clears the previous target.
  target = bestObject ? bestObject->transform() : nullptr;
  searching = false;
}

}  // namespace quenzo
