#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/task.h"
#include "engine/scene/scene.h"

namespace quenzo {

class LaunchAchievementReporter;

// The platform sign-in of the menu's start-up, once a run, and the restore of a player whose saved items wait on the
// platform's saved-game service. Each routine runs on the persistent coroutine host, so that it outlives a scene
// change, and ends by completing the menu-ready task: true once the items are loaded, false when there is nothing to
// restore.
class MenuSignIn {
 public:
  // The preference that offers the restore of a cloud save, and whether a sign-in was started in this run.
  static constexpr char kCloudSaveOfferedKey[] = "menu.cloudSaveOffered";
  static inline bool signInStarted = false;

  // Completed once: true when the saved items are loaded, false when there is nothing to restore.
  static Task<bool> get_MenuReadyTask() { return menuReadySource.task(); }
  static void FinishMenuLoading();
  // Fetches the saved items that wait, behind a blocking popup; the back key does nothing meanwhile.
  static Routine FetchPendingItemsRoutine(std::function<void()> onDone);
  static Routine PlatformSignInStep();
  static int GetHighestNumberSuffix(const std::vector<std::string>& names);
  static bool HasRestoreMarker(int n);

 private:
  static Routine EditorSignInRoutine();
  static Routine RegionalStoreSignInRoutine(std::function<void()> onSignedIn,
                                            Ref<LaunchAchievementReporter> signInManager);
  static Routine MainStoreSignInRoutine(std::function<void()> onSignedIn, Ref<LaunchAchievementReporter> signInManager);
  static void OnSaveServiceSignIn(bool signedIn, bool cloudEnabled, const std::function<void()>& onSignedIn);
  static void OnPendingItemsFetched(bool fetched);
  static void FinishMenuLoadingAfterRestore();
  static Routine RestoreProfileRoutine(std::function<void()> onDone);
  static const std::function<void()>& get_NameplateRefresh();

  static inline TaskCompletionSource<bool> menuReadySource;
};

}  // namespace quenzo
