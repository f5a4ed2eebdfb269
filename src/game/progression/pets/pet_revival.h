#pragma once

namespace quenzo {

// A pet's death and comeback, a plain value in it, on the unscaled clock: when it went down, the time left before it
// comes back, and the protection after its return, during which no hit counts.
class PetRevival {
 public:
  void MarkDeath();
  void ClearDeath();
  // Seconds until it may come back, `respawnDelay` after its death; 0 while it is not down.
  float TimeLeft(float respawnDelay) const;
  bool IsProtected() const { return protectionStart > 0; }
  void SetProtected(bool on);
  // Seconds since the protection began.
  float ProtectedFor() const;

 private:
  float deathTime = -1;
  float protectionStart = 0;
};

}  // namespace quenzo
