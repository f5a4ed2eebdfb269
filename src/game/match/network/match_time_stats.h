#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Counts the seconds that the game has been played, and those spent in public online matches, over all runs. It also
// sees to what has to happen when the game goes to the background and comes back.
class MatchTimeStats : public MonoBehaviour {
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
  struct Total {
    void Load();
    void Flush();
    float Seconds() const { return stored + pending; }

    const char* key;
    float stored = 0;
    float pending = 0;
  };

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void OnPaused();
  Routine Resume(bool checkDay);

  static inline bool disconnectedInBackground = false;
  Total played{};
  Total online{};
};

}  // namespace quenzo
