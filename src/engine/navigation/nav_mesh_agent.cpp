/*
 * Moves the enabled agents once a frame, from StepAll through Step to either Walk or CrossLink.
 * The corridor holds an agent's place and plan on the ground, and the transform is written from
 * it, except on a link, where the transform moves alone. SetDestination, isOnNavMesh and Step
 * first call Attach, which notices a replaced ground or a transform moved from outside. Between
 * calls, a set hasPath_ or a valid link_ implies that there is a corridor.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/navigation/corridor.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

constexpr float kArrivalDistance = 0.02f;
constexpr float kLinkEntryDistance = 0.3f;
// Being moved further than this by someone else is a teleport, not a nudge along the ground.
constexpr float kLongestNudge = 1.5f;
constexpr float kSlowestTurningSpeed = 0.1f;
constexpr float kSeparationRate = 15;  // Units a second for each unit of overlap.
constexpr float kSameStorey = 1.5f;
// Agents also step round each other, or two that meet head on would push for ever.
constexpr float kSidestep = 0.4f;

// In the order of enabling. StepAll moves them one after another, so a later agent already sees
// the new places of the earlier ones.
std::vector<Ref<NavMeshAgent>> enabledAgents;

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

}  // namespace

QUENZO_REGISTER(NavMeshAgent);

const FrameHook NavMeshAgent::kFrameHook(FramePhase::Navigation, &NavMeshAgent::StepAll);

void NavMeshAgent::Describe(Schema<NavMeshAgent>& schema) {
  schema.Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink);
}

// When the plan fails, hasPath_ stays as Attach left it.
bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!Attach() || !corridor_->PlanTo(target, areaMask)) return false;
  hasPath_ = true;
  return true;
}

// Only the last corner counts: the route to it is planned anew and may differ from the corners
// given. An empty path drops the current one.
bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  if (!path.corners.empty()) return SetDestination(path.corners.back());
  ResetPath();
  return false;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  if (corridor_) corridor_->ClearPlan();
}

bool NavMeshAgent::Warp(Vector3 position) {
  // A disabled agent has no corridor, so only its transform is moved, onto ground close to the
  // wanted spot. Attach makes the corridor from there once the agent is enabled.
  if (!isActiveAndEnabled()) {
    NavMeshHit ground;
    if (!NavMesh::SamplePosition(position - Vector3::up * baseOffset, ground, kLongestNudge, areaMask)) return false;
    transform()->set_position(ground.position + Vector3::up * baseOffset);
    return true;
  }
  return PlaceNear(position);
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (!link_.valid) return;
  // The corridor has stood at the far end since Steer called EnterLink, so placing the transform
  // from it finishes the crossing from wherever the agent is.
  link_ = {};
  PlaceTransform();
}

bool NavMeshAgent::isOnNavMesh() {
  return Attach();
}

NavMeshPath NavMeshAgent::path() const {
  return hasPath_ ? corridor_->Path() : NavMeshPath{};
}

Vector3 NavMeshAgent::destination() const {
  return corridor_ ? corridor_->goal() : transform()->position();
}

// Measured along the corners: (0, 0, 0), (3, 0, 0), (3, 0, 4) gives 3 + 4 = 7. It is also 0 when
// there is no path, so hasPath is needed to tell the two apart.
float NavMeshAgent::remainingDistance() const {
  const std::vector<Vector3> corners = path().corners;
  float distance = 0;
  for (size_t i = 1; i < corners.size(); ++i) {
    distance += Vector3::Distance(corners[i - 1], corners[i]);
  }
  return distance;
}

void NavMeshAgent::OnEnable() {
  enabledAgents.emplace_back(this);
}

void NavMeshAgent::OnDisable() {
  std::erase(enabledAgents, this);
  corridor_.reset();
  hasPath_ = false;
  link_ = {};
  velocity_ = Vector3::zero;
  pace_ = 0;
}

void NavMeshAgent::StepAll() {
  // Steer and CrossLink divide by the step, so a paused game must not reach them.
  if (Time::deltaTime() <= 0) return;
  for (const Ref<NavMeshAgent>& agent : enabledAgents) {
    Guard(agent.Get(), "navigation", [&] { agent->Step(Time::deltaTime()); });
  }
}

// Makes sure that the agent stands on the ground in use, where its transform is.
bool NavMeshAgent::Attach() {
  if (!isActiveAndEnabled()) return false;
  // Grounds are compared by identity. After a rebuild the agent is placed afresh, which ends its
  // path and any link, as both belonged to the old ground.
  if (corridor_ && corridor_->ground() == NavMeshSurface::CurrentGround()) {
    // On a link the transform is away from the corridor on purpose, so a difference from placedAt_
    // means nothing there.
    if (!link_.valid && transform()->position() != placedAt_) FollowTransform();
  } else {
    corridor_.reset();
    PlaceNear(transform()->position());
  }
  if (!corridor_) {
    hasPath_ = false;
    link_ = {};
  }
  return corridor_ != nullptr;
}

// On failure nothing is changed, so a refused Warp keeps the path. Callers that must not keep the
// old corridor reset it first.
bool NavMeshAgent::PlaceNear(Vector3 position) {
  const auto ground = NavMeshSurface::CurrentGround();
  const auto place = ground ? ground->Locate(position - Vector3::up * baseOffset, areaMask) : std::nullopt;
  if (!place) return false;
  corridor_ = std::make_shared<navigation::Corridor>(ground, *place);
  hasPath_ = false;
  link_ = {};
  velocity_ = Vector3::zero;
  PlaceTransform();
  return true;
}

void NavMeshAgent::FollowTransform() {
  const Vector3 position = transform()->position();
  // A short move slides the corridor along and keeps its plan; the transform is then put back on
  // the ground.
  if (Vector3::Distance(position, placedAt_) < kLongestNudge) {
    corridor_->MoveTo(position);
    PlaceTransform();
    return;
  }
  // The goal must be read before the corridor goes: PlaceNear makes one without a plan and clears
  // hasPath_. The path survives a teleport only if the goal can be planned to from the new place.
  const std::optional<Vector3> goal = hasPath_ ? std::optional(corridor_->goal()) : std::nullopt;
  corridor_.reset();
  if (PlaceNear(position) && goal) hasPath_ = corridor_->PlanTo(*goal, areaMask);
}

void NavMeshAgent::Step(float seconds) {
  if (!Attach()) return;
  if (link_.valid) {
    CrossLink(seconds);
  } else {
    Walk(seconds);
  }
}

void NavMeshAgent::Walk(float seconds) {
  const Vector3 wanted = hasPath_ && !isStopped ? Steer(seconds) : Vector3::zero;
  // Steer has just entered a link and the corridor is already at its far end; going on would make
  // the transform jump there at once.
  if (link_.valid) return;
  // It gathers speed gradually but turns and brakes at once, so it never overshoots a corner or its goal.
  pace_ = wanted == Vector3::zero ? 0 : std::min(pace_ + acceleration * seconds, std::max(speed, 0.0f));
  // The clamp only shortens `wanted`, and pace_ is kept for the next stride. With an acceleration
  // of 20 and steps of 0.02 s, pace_ grows by 0.4 a step and reaches a speed of 3.5 in the ninth.
  velocity_ = Vector3::ClampMagnitude(wanted, pace_);
  // Standing agents are pushed aside too. The push stays out of velocity_, so it does not turn the
  // agent.
  const Vector3 motion = velocity_ * seconds + Separation(seconds);
  if (motion.sqrMagnitude() > 0) corridor_->MoveTo(corridor_->position() + motion);
  PlaceTransform();
  Face(velocity_, seconds);
}

// The velocity that leads along the path. Ends the path at its goal, and enters a link on reaching it.
Vector3 NavMeshAgent::Steer(float seconds) {
  const navigation::Corridor::Waypoint next = corridor_->NextWaypoint();
  const Vector3 toNext = Flat(next.position - corridor_->position());
  float distance = toNext.magnitude();
  // Distances here are flat, as the ground decides the height.
  if (next.link != 0 && distance < kLinkEntryDistance) {
    link_ = corridor_->EnterLink(next.link);
    return Vector3::zero;
  }
  // The stopping distance shortens the stride but does not end the path. With a stoppingDistance
  // of 1 the agent halts one unit short and hasPath stays true.
  if (next.isGoal) {
    if (distance <= kArrivalDistance) ResetPath();
    distance -= stoppingDistance;
  }
  if (!hasPath_ || distance <= 0) return Vector3::zero;
  // One step may end at the waypoint but not beyond it: 0.035 units away with a step of 0.02 s
  // gives 1.75 units a second, even at a speed of 3.5.
  return toNext.normalized() * std::min(std::max(speed, 0.0f), distance / seconds);
}

// Goes straight to the far end at full speed, without acceleration or regard for the ground.
// isStopped is not asked, so Stop does not hold an agent halfway across.
void NavMeshAgent::CrossLink(float seconds) {
  if (!autoTraverseOffMeshLink) return;
  const Vector3 from = transform()->position();
  const Vector3 end = link_.endPos + Vector3::up * baseOffset;
  const Vector3 reached = Vector3::MoveTowards(from, end, speed * seconds);
  transform()->set_position(reached);
  velocity_ = (reached - from) / seconds;
  Face(velocity_, seconds);
  if (reached == end) CompleteOffMeshLink();
}

// How far the other agents nudge this one.
Vector3 NavMeshAgent::Separation(float seconds) const {
  // Each of a pair moves itself, by at most half the overlap, so that together they do not spring
  // too far apart. At 0.02 s the share is 0.3: radii of 0.4 at a distance of 0.6 overlap by 0.2,
  // and each backs off by 0.06.
  const float share = std::min(kSeparationRate * seconds, 0.5f);
  Vector3 push;
  for (const Ref<NavMeshAgent>& other : enabledAgents) {
    // An agent on a link has its corridor at the far end already and would push from a place where
    // it is not yet.
    if (other.Get() == this || !other->corridor_ || other->link_.valid) continue;
    const Vector3 apart = corridor_->position() - other->corridor_->position();
    const float overlap = radius + other->radius - Flat(apart).magnitude();
    if (overlap <= 0 || std::abs(apart.y) > kSameStorey) continue;

    Vector3 away = Flat(apart).normalized();
    // Agents on the very same spot have no direction apart; comparing ids sends the two to
    // opposite sides.
    if (away == Vector3::zero) away = GetInstanceID() < other.Id() ? Vector3::left : Vector3::right;
    // `away` is opposite for the two agents, and so is its cross product, which makes them pass
    // each other instead of stepping to the same side.
    push += (away + Vector3::Cross(Vector3::up, away) * kSidestep) * (overlap * share);
  }
  return push;
}

void NavMeshAgent::Face(Vector3 direction, float seconds) {
  // At a crawl the direction is mostly noise, and a zero vector has no heading at all.
  if (!updateRotation || Flat(direction).magnitude() < kSlowestTurningSpeed) return;
  const Quaternion heading = Quaternion::LookRotation(Flat(direction));
  transform()->set_rotation(Quaternion::RotateTowards(transform()->rotation(), heading, angularSpeed * seconds));
}

void NavMeshAgent::PlaceTransform() {
  const Vector3 position = corridor_->position() + Vector3::up * baseOffset;
  if (position != transform()->position()) transform()->set_position(position);
  // Read back instead of copied from `position`: Attach compares it exactly with what the
  // transform returns, and a rounding difference would look like a move from outside.
  placedAt_ = transform()->position();
}

}  // namespace quenzo
