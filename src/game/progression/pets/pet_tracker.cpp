/*
 * Twice a second picks the nearest living, active creature within range and holds it for
 * PetTargeting to read.
 */
#include "game/progression/pets/pet_tracker.h"

#include "engine/scene/game_time.h"
#include "game/match/enemies/creature.h"
#include "game/match/setup/match_scene_initializer.h"

namespace quenzo {
namespace {

constexpr float kScanSeconds = 0.5f;

}  // namespace

QUENZO_REGISTER(PetTracker);

void PetTracker::Describe(Schema<PetTracker>& schema) {
  schema.Field("range", &PetTracker::range).Field("eye", &PetTracker::eye);
}

void PetTracker::Update() {
  if (Time::time() < nextScan) return;
  nextScan = Time::time() + kScanSeconds;
  // Each scan starts afresh, so a creature that died or left the range is let go within about half
  // a second.
  target = nullptr;
  // Squared distances spare the square root: a range of 10 starts at 100, a creature 6 away lowers
  // that to 36, and one 8 away, at 64, is then passed over.
  float best = range * range;
  for (const Ref<GameObject>& object : MatchSceneInitializer::creatureObjects) {
    if (!object || !object->activeInHierarchy()) continue;
    const Ref<Creature> creature = object->GetComponent<Creature>();
    if (creature && creature->get_IsDead()) continue;
    const float distance = (object->transform()->position() - transform()->position()).sqrMagnitude();
    if (distance < best) {
      best = distance;
      target = object;
    }
  }
}

}  // namespace quenzo
