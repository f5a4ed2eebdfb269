/*
 * Keeps two real-time stamps, where -1 means not down and 0 unprotected.
 */
#include "game/progression/pets/pet_revival.h"

#include "engine/scene/game_time.h"

namespace quenzo {

void PetRevival::MarkDeath() {
  deathTime = Time::realtimeSinceStartup();
}

void PetRevival::ClearDeath() {
  deathTime = -1;
}

float PetRevival::TimeLeft(float respawnDelay) const {
  if (deathTime < 0) return 0;
  // Falls below 0 once the delay is over: down at 100 with a delay of 5, it gives -1 at 106.
  return deathTime + respawnDelay - Time::realtimeSinceStartup();
}

void PetRevival::SetProtected(bool on) {
  protectionStart = on ? Time::realtimeSinceStartup() : 0;
}

float PetRevival::ProtectedFor() const {
  return Time::realtimeSinceStartup() - protectionStart;
}

}  // namespace quenzo
