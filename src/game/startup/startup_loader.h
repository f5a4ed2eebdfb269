#pragma once

#include <optional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UIProgressBar;

// A stretch of the loading bar.
class ProgressRange {
 public:
  explicit ProgressRange(float lower = 0, float upper = 1) : min(lower), max(upper) {}

  float get_Min() const { return min; }
  float get_Max() const { return max; }
  float At(float share) const { return Mathf::Lerp(min, max, share); }

 private:
  float min;
  float max;
};

// Brings up the game's services in their fixed order, behind a progress bar, and then opens the first real scene.
class StartupLoader : public ScriptBehaviour {
 public:
  static void Describe(Schema<StartupLoader>& schema);

  // Opened in place of the training or the main menu; for the --scene option.
  static inline std::string requestedScene;
  // Raised when all services are up, just before that scene is asked for.
  static inline Event<> Finished;

  // The object that plays the title tune until the music manager takes over and destroys it.
  static inline Ref<GameObject> persistentObject;
  static void InstantiatePersistentPrefab();

  // Stored bits that say what has been found amiss with this profile; they travel with the sign-in.
  static constexpr int kCoinsEditedFlag = 2;
  static constexpr int kGemsEditedFlag = 4;
  static int GetTamperMarks();
  static void AddTamperMarks(int bits);

  // While a loading screen stands, its picture changes only as its bar fills: it is drawn again this often, with the
  // bar as far as it has come, so that the loading takes the fewest frames it can. A start that takes less than this
  // after the title's first picture draws the title once.
  static constexpr float kStillPictureSeconds = 0.25f;

  // The version of the game that first ran on this profile.
  static std::string GetCachedPrefsText();

 private:
  void Start() override;
  void OnDestroy() override;
  Routine LoadingSteps();
  Routine RunStep(Routine step);

  Routine StartSaveService();
  Routine SetUpDevice();
  Routine LoadSkinsAndLevel();
  Routine StartAnalyticsAndConfiguration();
  Routine CreateManagers();
  Routine StartOnlineServices();
  Routine MigrateSettingsSteps();
  Routine SyncWithCloud();
  Routine CountVisit();
  Routine LoadItems();
  Routine ReportProgress();
  Routine CheckSavedData();

  void OpenFirstScene();

  Ref<UIProgressBar> bar;
  bool isFirstStart = false;
};

}  // namespace quenzo
