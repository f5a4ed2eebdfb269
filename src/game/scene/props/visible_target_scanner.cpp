/*
 * Runs an endless coroutine that remembers the nearest visible candidate of a pass and publishes
 * it in currentTarget when the pass ends. On a peaceful map the coroutine never starts, so
 * currentTarget stays empty.
 */
#include "game/scene/props/visible_target_scanner.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/util/game_util.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/target_scan.h"

namespace quenzo {

QUENZO_REGISTER(VisibleTargetScanner);

void VisibleTargetScanner::Describe(Schema<VisibleTargetScanner>& schema) {
  schema.Field("range", &VisibleTargetScanner::range)
      .Field("scanInterval", &VisibleTargetScanner::scanInterval)
      .Field("aimPoint", &VisibleTargetScanner::aimPoint);
}

void VisibleTargetScanner::Start() {
  if (!MatchNetworkPlayer::OnPeacefulMap()) StartCoroutine(&VisibleTargetScanner::ScanRoutine);
}

Routine VisibleTargetScanner::ScanRoutine() {
  while (true) {
    Ref<GameObject> best;
    // Starting at `range` makes the first comparison the range limit too.
    float bestDistance = range;
    for (const Ref<Transform>& candidate : TargetScan::EnumerateTargets(PlayerController::Local(), false, false)) {
      // The routine sleeps a frame between candidates, so one may have gone since the list was
      // made.
      if (!candidate) continue;
      const float distance = Vector3::Distance(candidate->position(), transform()->position());
      // The cheap distance test comes first and spares a raycast for candidates that could not
      // win.
      if (distance < bestDistance && CanSee(candidate)) {
        best = candidate->gameObject();
        bestDistance = distance;
      }
      co_await NextFrame();
    }
    currentTarget = best;
    // Also yields when there were no candidates; without it such a loop would never give control
    // back.
    co_await WaitForSeconds(scanInterval);
  }
}

bool VisibleTargetScanner::CanSee(const Ref<Transform>& candidate) const {
  const Vector3 origin = (aimPoint ? aimPoint : transform())->position();
  const Ref<BoxCollider> box = candidate->GetComponent<BoxCollider>();
  const Vector3 aim = candidate->position() + (box ? box->center() : Vector3::zero);
  const int mask = GameUtil::MaskExceptThreeLayers() & ~LayerMask::GetMask({LayerNames::kOwnBody});
  RaycastHit hit;
  if (!Physics::Raycast(origin, aim - origin, hit, range, mask)) return false;
  const Ref<Transform> struck = hit.collider->transform();
  const Ref<Transform> parent = struck->parent();
  // Counts a hit on the candidate, its child or its sibling. The check for a parent matters: two
  // root objects both have none and would otherwise pass as siblings.
  return struck == candidate || (parent && (parent == candidate || parent == candidate->parent()));
}

}  // namespace quenzo
