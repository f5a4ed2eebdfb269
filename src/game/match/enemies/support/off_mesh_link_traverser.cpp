/*
 * Moves an agent across off-mesh links by setting its transform directly. A single coroutine,
 * started once, waits for the agent to reach a link, runs the crossing for the chosen mode to its
 * end, and then hands control back to the agent. The crossings don't complete the link themselves;
 * that is left to Supervise.
 */
#include "game/match/enemies/support/off_mesh_link_traverser.h"

#include "engine/navigation/nav_mesh_agent.h"

namespace quenzo {

QUENZO_REGISTER(OffMeshLinkTraverser);

void OffMeshLinkTraverser::Describe(Schema<OffMeshLinkTraverser>& schema) {
  schema.Field("crossingMode", &OffMeshLinkTraverser::crossingMode)
      .Field("crossingDuration", &OffMeshLinkTraverser::crossingDuration)
      .Field("arcHeight", &OffMeshLinkTraverser::arcHeight)
      .Field("heightCurve", &OffMeshLinkTraverser::heightCurve);
}

void OffMeshLinkTraverser::Start() {
  StartCoroutine(&OffMeshLinkTraverser::Supervise);
}

// The link ends on the mesh, while the transform sits baseOffset above it: an end at height 3 with
// an offset of 1 gives 4.
Vector3 OffMeshLinkTraverser::EndOf(const Ref<NavMeshAgent>& agent) {
  return agent->currentOffMeshLinkData().endPos + Vector3::up * agent->baseOffset;
}

Routine OffMeshLinkTraverser::Supervise() {
  const Ref<NavMeshAgent> agent = GetComponent<NavMeshAgent>();
  if (!agent) co_return;
  // Otherwise the agent would cross by itself while the coroutine is setting its position.
  agent->autoTraverseOffMeshLink = false;
  while (true) {
    if (!agent->isOnOffMeshLink()) {
      co_await NextFrame();
      continue;
    }
    if (crossingMode == LinkCrossingMode::Curve) {
      co_await StartCoroutine(CrossLifted(agent, false, 0, crossingDuration));
    } else if (crossingMode == LinkCrossingMode::Arc) {
      co_await StartCoroutine(CrossLifted(agent, true, arcHeight, crossingDuration));
    } else if (crossingMode == LinkCrossingMode::AtAgentSpeed) {
      co_await StartCoroutine(CrossAtAgentSpeed(agent));
    }
    // Instant mode matches no branch above and comes straight here, so completing the link is its
    // whole crossing.
    agent->CompleteOffMeshLink();
    co_await NextFrame();
  }
}

Routine OffMeshLinkTraverser::CrossAtAgentSpeed(Ref<NavMeshAgent> agent) {
  const Vector3 end = EndOf(agent);
  // With a speed of 0 it never arrives, and the link stays open.
  while ((transform()->position() - end).sqrMagnitude() >= 1e-10f) {
    // MoveTowards doesn't overshoot, so the last step lands on the end and the loop stops.
    transform()->set_position(Vector3::MoveTowards(transform()->position(), end, agent->speed * Time::deltaTime()));
    co_await NextFrame();
  }
}

// Start and end are read once. With 0.5 seconds and frames of 0.02, t grows by 0.04, about 25
// steps; an arc of height 2 lifts by 2 at t = 0.5. The position for t = 1 isn't set here, as the
// loop has ended by then.
Routine OffMeshLinkTraverser::CrossLifted(Ref<NavMeshAgent> agent, bool arc, float height, float duration) {
  const Vector3 start = transform()->position();
  const Vector3 end = EndOf(agent);
  float t = 0;
  while (t < 1) {
    const float lift = arc ? ArcLift(t, height) : heightCurve.Evaluate(t);
    transform()->set_position(Vector3::Lerp(start, end, t) + Vector3::up * lift);
    // A crossing of no length ends at once.
    t = duration > 0 ? t + Time::deltaTime() / duration : 1;
    co_await NextFrame();
  }
}

}  // namespace quenzo
