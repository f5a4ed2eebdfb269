// How a deployable finds the nearest foe that it can see, one candidate a frame, and hurts what it hits.

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/util/game_util.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/cloak.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/target_scan.h"
#include "game/match/state/match_type.h"
#include "game/match/weapons/target_tags.h"

namespace quenzo {

namespace {

constexpr float kLostBelow = -500;  // A target that has fallen out of the map.

}  // namespace

void NetworkedDeployable::TickSearch() {
  aim.searchTimer -= Time::deltaTime();
  if (aim.searchTimer >= 0) return;
  // The timer is refilled even while a sweep is running, so that tick is skipped and not queued. A
  // sweep takes a frame for each candidate: 40 candidates need 40 frames.
  aim.searchTimer = searchInterval;
  if (!aim.searching) StartCoroutine(&NetworkedDeployable::CreateSearchRoutine);
}

// Kinds that need no target keep this one, which only lets a frame pass.
Routine NetworkedDeployable::CreateSearchRoutine() {
  co_await NextFrame();
}

void NetworkedDeployable::DropLostTarget() {
  if (!aim.target) return;
  if (aim.target->position().y < kLostBelow) {
    aim.target = nullptr;
    return;
  }
  if (MatchType::Current().OnPeacefulMap || !aim.target->gameObject()->CompareTag(TargetTags::kPlayer)) return;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    // A player who cloaks is let go at once, without waiting for the next sweep to end.
    if (player && player->myTransform == aim.target && player->cloak->active) {
      aim.target = nullptr;
      return;
    }
  }
}

// The turret aims at a box collider's turned centre, and at a creature's first boxed part; the alarm at the plain
// centre.
Vector3 NetworkedDeployable::AimOffsetOf(const Ref<Transform>& candidate, bool rotated) {
  Ref<BoxCollider> box = candidate->GetComponent<BoxCollider>();
  Ref<Transform> holder = candidate;
  if (!box && rotated && candidate->gameObject()->CompareTag(TargetTags::kEnemy)) {
    for (int i = 0; i < candidate->childCount() && !box; ++i) {
      // The holder follows the child whose box is found, since the centre must be turned by that
      // child's rotation and not by the candidate's.
      holder = candidate->GetChild(i);
      box = holder->GetComponent<BoxCollider>();
    }
  }
  if (!box) return Vector3::zero;
  // A centre of (1, 0, 0) on a holder turned half round about y becomes (-1, 0, 0). The caller
  // adds the result to the candidate's position, so the zero returned without a box aims at its
  // pivot.
  return rotated ? holder->rotation() * box->center() : box->center();
}

// The candidates are listed once, then tried with the cheap tests of distance and angle before the
// ray. The best so far is kept in locals, so this routine leaves aim.target alone until the sweep
// ends.
Routine NetworkedDeployable::LineOfSightSearch(Ref<Transform> origin, bool turretVariant, float maxElevation) {
  aim.searching = true;
  Ref<GameObject> bestObject;
  float bestDistanceSquared = std::numeric_limits<float>::max();
  const std::vector<Ref<Transform>> candidates =
      TargetScan::EnumerateTargets({PlayerController::Local(), false, false});
  for (const Ref<Transform>& candidate : candidates) {
    // Both are tested on each pass, as either may have gone in the frames between.
    if (candidate && origin) {
      const Vector3 offset = candidate->position() - transform()->position();
      const Vector3 flat(offset.x, 0, offset.z);
      const float distanceSquared = offset.sqrMagnitude();
      bool accepted = distanceSquared < bestDistanceSquared && distanceSquared < aim.rangeSquared;
      // The angle lies between the offset and its level part, so up and down count alike: an
      // offset of (10, 10, 0) gives 45 degrees.
      if (accepted && turretVariant) accepted = Vector3::Angle(flat, offset) < maxElevation;
      RaycastHit hit;
      if (accepted) {
        // Inside this block aim is the point to look at and hides the member of the same name.
        const Vector3 aim = candidate->position() + AimOffsetOf(candidate, turretVariant);
        accepted =
            Physics::Raycast(origin->position(), aim - origin->position(), hit, range, GameUtil::MaskExceptSensors());
      }
      if (accepted) {
        const Ref<Transform> struck = hit.collider->transform();
        if (turretVariant) {
          accepted = struck->root() == candidate->root();
        } else {
          const Ref<Transform> parent = struck->parent();
          // The ray may strike the candidate, a child of it or a sibling. Without the test of
          // parent, two objects that have no parent would pass as siblings.
          accepted = struck == candidate || (parent && (parent == candidate || parent == candidate->parent()));
        }
      }
      if (accepted) {
        bestDistanceSquared = distanceSquared;
        bestObject = candidate->gameObject();
      }
    }
    co_await NextFrame();
  }
  // A sweep that saw nobody clears the target held until now.
  aim.target = bestObject ? bestObject->transform() : nullptr;
  aim.searching = false;
}

bool NetworkedDeployable::DamageTarget(const Ref<GameObject>& object) {
  if (!object) return false;
  Ref<IDamageable> receiver = object->GetComponent<IDamageable>();
  // The search goes one step up and no further, so a part nested deeper than a direct child finds
  // no receiver through its grandparent.
  if (!receiver && object->transform()->parent()) receiver = object->transform()->parent()->GetComponent<IDamageable>();
  if (!receiver) return false;
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local) return false;
  if (!receiver->CanBeHitBy(local)) return false;
  const int attackerId = local->networkIdentity ? local->networkIdentity->get_Id() : 0;
  receiver->ApplyDamage(Ref<IDamageable>(this), HitKind::Deployable, kPlainWeaponId, ownership.itemTag, attackerId,
                        damage);
  // True means that the hit was handed over, not that health was lost.
  return true;
}

void NetworkedDeployable::FireRemote() {
  if (FromOwner()) Fire();
}

}  // namespace quenzo
