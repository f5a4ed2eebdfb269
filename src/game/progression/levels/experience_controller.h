#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/script_behaviour.h"

namespace quenzo {

class AudioClip;
class ExperienceView;
class LevelUpItemCell;

// Turns levels into the six tiers, and decides what the level bar and the level-up window show.
class ExperienceController : public ScriptBehaviour {
 public:
  static void Describe(Schema<ExperienceController>& schema);

  static inline Ref<ExperienceController> Instance;
  static Ref<ExperienceController> get_Instance() { return Instance; }

  // Tiers, 0 to 5: the first level of each, from the levels' table.
  static const std::vector<int>& tierThresholds();
  static int TierOfLevel(int level);
  static int GetCurrentTier();
  static int GetTierFromLiveLevel();
  static int GetTierFromStoredLevel();

  // The level bar.
  void UpdateLevelBar(bool show);
  void ShowLevelBar(bool show) { UpdateLevelBar(show); }
  bool IsLevelBarShown() const;
  void ShowLevelNumber(int level);
  void ShowExperienceProgress(int experience);
  void RefreshFromPlayer();
  // The bar as it stood at that level and experience: before an award that is stored and not yet shown.
  void ShowStanding(int level, int experience);
  bool IsBarCamera(const Ref<Component>& component) const;
  static float ProgressFraction(int experience);
  static float CurrentProgressFraction();
  static std::string FormatProgress(int experience, int threshold);
  static std::string CurrentProgressText();
  static std::string LevelText(int level);

  // An award that has already been stored.
  void AnimateExperienceGain(int levelBefore, int experienceBefore, int amount, Ref<AudioClip> barSound,
                             Ref<AudioClip> levelUpSound, Ref<AudioClip> tierUpSound);

  // The level-up window.
  static void ShowLevelUpWindow(Ref<GameObject> window);
  static void HideLevelUpWindow(Ref<GameObject> window);
  void CloseLevelUpWindow();
  void OnLevelUpWindowClosed(Ref<GameObject> window);
  void GoToItem(Ref<GameObject> window, Ref<LevelUpItemCell> cell);
  void ReturnToLobby(Ref<GameObject> window);
  void ResetDeferredFlag() { isWindowDeferred = false; }
  // The item set of the active scene.
  static int SceneItemSetting();
  static std::string ResolveItemTag(const std::string& tag);
  static inline Event<> LevelUpWindowShown;

  // Other screens hold back while these are true.
  bool get_IsLevelUpWindowShown() const { return isLevelUpWindowShown; }
  bool get_IsSequenceRunning() const { return isSequenceRunning; }
  bool get_IsBusy() const { return isBusy; }

  Ref<ExperienceView> view;
  bool isBusy = false;
  bool isLevelUpWindowShown = false;
  bool isSequenceRunning = false;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void RestoreRequestedBar();

  Routine HoldBusy();
  Routine LevelUpSequence(int level, int experience, int threshold, bool levelGained, Ref<AudioClip> sound);
  Routine ReturnToLobbyRoutine(Ref<GameObject> window);
  Routine OpenItemInLobbyRoutine(Ref<GameObject> window, std::string tag, int category);

  bool isWindowDeferred = false;
  bool isLevelTwoBonusShown = false;
};

}  // namespace quenzo
