#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/script_behaviour.h"
#include "game/progression/levels/experience_gain.h"

namespace quenzo {

class AudioClip;

// The player's level, and the experience gathered inside it. Turns awards into level-ups, stores them and pays their
// rewards; `ExperienceController` shows them. The tables come from tables/levels.yaml.
class PlayerExperience : public ScriptBehaviour {
 public:
  static constexpr int kMaxLevel = 31;
  static constexpr char kExperienceKey[] = "player.experience";

  static void Describe(Schema<PlayerExperience>& schema);

  static inline Ref<PlayerExperience> Instance;
  static inline Event<> LevelChanged;

  // Gains at most one level, however large the award, and shows the gain.
  void AddExperience(int amount);
  // Stores the award and the level it reaches at once, paying the level's rewards, and shows nothing yet.
  ExperienceGain StoreExperience(int amount);
  // Shows a stored gain: its sound, the bar's fill and the level's window.
  void ShowGain(const ExperienceGain& gain);

  int get_CurrentLevel() const { return currentLevel; }
  void SetCurrentLevel(int level);
  int get_Experience() const { return experience; }
  void set_Experience(int value);
  bool get_IsInitialized() const { return isInitialized; }
  // Played with every gain; what follows a gain waits for it.
  const Ref<AudioClip>& get_GainSound() const { return gainSound; }

  bool get_ShowLevelBar() const { return showLevelBar; }
  void SetLevelBarVisible(bool show);
  static void SetLevelBarVisibleIfPresent(bool show);

  Routine InitializeRoutine();
  void LoadFromStorage();
  void GrantLevelReward();
  // How much health the present level added.
  int GetMaxHealthGain() const;

  // The stored level, for code that runs without the component.
  static std::string LevelReachedKey(int level);
  static void EnsureFirstLevelReached();
  static int GetHighestReachedLevel();
  // Counts a level-up that was cut short, as start-up will.
  static int GetStoredLevel();
  // Tells analytics of each level gained since that one.
  static void ReportLevelsSince(int level);

  // By level: the experience needed to leave it, and the player's full health.
  static const std::vector<int>& experienceThresholds();
  static const std::vector<float>& maxHealthByLevel();
  // The first level of each tier, 0 to 5.
  static constexpr int kTierCount = 6;
  static const std::vector<int>& tierFirstLevels();
  // The coins and the gems paid on reaching a level: entry L - 1 for level L.
  static const std::vector<int>& coinRewards();
  static const std::vector<int>& gemRewards();

  // The server's changes to the tables. A bad index is `OutOfRange`.
  static void SetLevelRewards(int index, int coinReward, int gemReward);
  static void SetLevelConfig(int index, int threshold, int coinReward, int gemReward);
  static void ResetTables();

 private:
  void Awake() override;
  Routine ReportLevelWhenReady();

  bool HasFilledLevel() const;
  int CapAward(int amount) const;
  void LevelUp();
  void FinishInterruptedLevelUp();
  void StoreAndRewardLevel();

  int currentLevel = 1;
  int experience = 0;
  bool showLevelBar = true;
  bool isInitialized = false;

  Ref<AudioClip> gainSound;
  Ref<AudioClip> barSound;
  Ref<AudioClip> levelUpSound;
  Ref<AudioClip> tierUpSound;
};

}  // namespace quenzo
