/*
 * Publishes the tuning values of an enemy and moves an idle one about. Once SetActive has switched
 * the wanderer on, Update picks a random point, sends the navigation agent there and sets the time
 * of the next leg. It reads the walking speed from the stats on the first child, the model, and
 * does nothing without those stats or an enabled agent.
 */
#include "game/match/enemies/legacy/enemy_stats.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace quenzo {

QUENZO_REGISTER(EnemyStats);
QUENZO_REGISTER(AreaWanderer);

void EnemyStats::Describe(Schema<EnemyStats>& schema) {
  schema.Field("hitClip", &EnemyStats::hitClip)
      .Field("alertClip", &EnemyStats::alertClip)
      .Field("attackClip", &EnemyStats::attackClip)
      .Field("deathClip", &EnemyStats::deathClip)
      .Field("walkSpeed", &EnemyStats::walkSpeed)
      .Field("runSpeed", &EnemyStats::runSpeed)
      .Field("health", &EnemyStats::health)
      .Field("attackRange", &EnemyStats::attackRange)
      .Field("attackInterval", &EnemyStats::attackInterval)
      .Field("sightRange", &EnemyStats::sightRange)
      .Field("damage", &EnemyStats::damage)
      .Field("speedJitter", &EnemyStats::speedJitter)
      .Field("scoreReward", &EnemyStats::scoreReward);
}

void AreaWanderer::Describe(Schema<AreaWanderer>& schema) {
  schema.Field("keepHome", &AreaWanderer::keepHome)
      .Field("legLimit", &AreaWanderer::legLimit)
      .Field("pause", &AreaWanderer::pause)
      .Field("wanderRadius", &AreaWanderer::wanderRadius);
}

void AreaWanderer::OnEnable() {
  // Enabling the component again makes the next leg due at once, as -1 lies before any game time.
  legCounter = 0;
  nextMoveTime = -1;
}

void AreaWanderer::Start() {
  agent = GetComponent<NavMeshAgent>();
  if (transform()->childCount() > 0) {
    model = transform()->GetChild(0)->gameObject();
    stats = model->GetComponent<EnemyStats>();
  }
  if (!keepHome) home = {transform()->position().x, transform()->position().z};
  // The flag starts out true, so it is cleared first; otherwise SetActive would see no change and
  // send no message.
  wandering = false;
  SetActive(true);
  // With a radius of 17 the square starts at -17 on both axes and is 34 wide.
  area = Rect(-wanderRadius, -wanderRadius, 2 * wanderRadius, 2 * wanderRadius);
}

void AreaWanderer::SetActive(bool on) {
  // A repeated call changes nothing, so a leg under way is not cut short and the message goes out
  // once per switch.
  if (wandering == on) return;
  wandering = on;
  if (!on) return;
  legCounter = 0;
  nextMoveTime = -1;
  gameObject()->SendMessage(kSwitchedOnMessage);
}

void AreaWanderer::Update() {
  if (!wandering || Time::time() < nextMoveTime || !agent || !agent->enabled() || !stats) return;
  agent->ResetPath();
  const float r = wanderRadius;
  // A draw from 0 to 34 less 17 gives -17 to 17; the height stays the enemy's own.
  const float x = Random::Range(0.f, 2 * r) - r;
  const float z = Random::Range(0.f, 2 * r) - r;
  const Vector3 position = transform()->position();
  destination = {x, position.y, z};
  // A walking speed of 0 would never arrive: the next leg then waits for the pause alone.
  const float travel = stats->walkSpeed > 0 ? Vector3::Distance(position, destination) / stats->walkSpeed : 0;
  // The travel time assumes a straight line: 20 units at speed 2 take 10 seconds, and with a pause
  // of 2 the next leg comes 12 seconds from now.
  nextMoveTime = pause + (Time::time() + travel);
  transform()->LookAt(destination);
  agent->SetDestination(destination);
  agent->speed = stats->walkSpeed;
}

}  // namespace quenzo
