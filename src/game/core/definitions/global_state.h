#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace quenzo {

class AsyncOperation;

// What the running game knows about the present run: scores, the local player's last state, and a few options.
class GlobalState {
 public:
  // Travels with every server request and room; only equal versions meet.
  static std::string get_VersionTag();

  // The local player's points and kills in this match.
  static int get_MatchScore() { return matchScore; }
  static void set_MatchScore(int value) { matchScore = value; }
  static int get_MatchKills() { return matchKills; }
  static void set_MatchKills(int value) { matchKills = value; }
  // The id of the map being played, or -1.
  static int get_ModeIndex() { return mapId; }
  static void set_ModeIndex(int value) { mapId = value; }

  // The points of teams 1 and 2.
  static inline int teamOneScore = 0;
  static inline int teamTwoScore = 0;
  // An offline run has beaten the stored record; the results screen clears it.
  static inline bool MatchEndPending = false;

  // The local player as of the last frame, for putting it back after a lost connection. Health 0 means nothing stored.
  static inline Vector3 localPlayerPosition;
  static inline Quaternion localPlayerRotation = Quaternion::identity;
  static inline float storedHealth = 0;
  static inline bool storedWaiting = false;
  static inline bool storedLeftToResults = false;
  // Its armour.
  static float get_PlayerSnapshotValue() { return storedArmour; }
  static void set_PlayerSnapshotValue(float value) { storedArmour = value; }

  // Enemies.
  static inline int waveCurrent = 0;
  static inline int waveStart = 10000;
  static int get_EnemyScalingLevel() { return enemyScalingLevel; }
  static void set_EnemyScalingLevel(int value) { enemyScalingLevel = value; }
  static void ResetEnemyScaling() { enemyScalingLevel = 0; }
  // How many enemies have to be killed in a scene: in the arena, in each of its waves.
  static int GetSceneValue(std::string_view sceneName);
  static int GetActiveSceneValue();
  static void set_SceneValueOverride(std::optional<int> value) { sceneValueOverride = value; }

  // Options. Start-up loads the first two from the preferences.
  static inline bool controlsOnRight = true;
  static inline bool optionalButtonEnabled = false;
  // 60 frames a second rather than 30; setting it takes effect at once.
  static bool get_HighFrameRate();
  static void set_HighFrameRate(bool on);

  // The days played since this version was installed; worked out once.
  static int GetCounterDifference();
  static void set_CounterDifference(int value) { counterDifference = value; }

  // The server has asked for the store-page prompt.
  static bool get_OffReplySeen() { return offReplySeen; }
  static void set_OffReplySeen(bool value) { offReplySeen = value; }
  static inline bool usesMainBoard = true;  // Scores go to the default leaderboard.

  // Puts the match flags as the menus expect them: multiplayer, with no game mode.
  static void ResetMatchFlags();
  // Does likewise, and returns to the main menu by way of the loading scene.
  static std::shared_ptr<AsyncOperation> LeaveToLobbyScene();

 private:
  static constexpr int kNotComputed = -1;

  static inline int matchScore = 0;
  static inline int matchKills = 0;
  static inline int mapId = -1;
  static inline float storedArmour = 0;
  static inline int enemyScalingLevel = 0;
  static inline std::optional<int> sceneValueOverride;
  static inline std::optional<bool> highFrameRate;
  static inline int counterDifference = kNotComputed;
  static inline bool offReplySeen = false;
};

}  // namespace quenzo
