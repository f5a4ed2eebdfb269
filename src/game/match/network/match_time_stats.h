#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Counts the seconds that the game has been played, and those spent in public online matches, over all runs. It also
// sees to what has to happen when the game goes to the background and comes back.
class MatchTimeStats : public ScriptBehaviour {
 public:
  static inline Ref<MatchTimeStats> Instance;
  // The game time of the last return from the background.
  static inline float resumeTime = 0;

  static float get_TotalSeconds();
  static float get_TotalOnlineSeconds();
  // Stores both totals.
  void Flush();

  static bool WasDisconnectedInBackground() { return disconnectedInBackground; }
  static void ClearDisconnectedInBackground() { disconnectedInBackground = false; }

 private:
  // Reads a stored total; one that cannot be read leaves the total as it is.
  static void LoadTotal(const char* key, float& total);
  // Adds the pending seconds to the total and stores it; nothing when none are pending.
  static void FlushTotal(const char* key, float& total, float& pending);

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void OnPaused();
  Routine Resume(bool checkDay);

  static inline bool disconnectedInBackground = false;
  float pendingMatchSeconds = 0;
  float pendingCountedSeconds = 0;  // Of public online matches only.
  float totalMatchSeconds = 0;
  float totalCountedSeconds = 0;
};

}  // namespace quenzo
