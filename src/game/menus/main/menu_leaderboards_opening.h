#pragma once

#include <functional>
#include <optional>

#include "engine/base/task.h"
#include "engine/scene/scene.h"

namespace quenzo {

class MainMenuController;

// The leaderboards' window opened from the menu: laid out unseen, behind the busy indicator and with the menu taking
// no input, until its tabs are ready; then in the central page's place until it is closed.
class MenuLeaderboardsOpening : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuLeaderboardsOpening>& schema);

  void OpenLeaderboards(std::optional<int> tab = std::nullopt);
  void OnLeaderboardsButton() { OpenLeaderboards(); }

 private:
  Routine OpenLeaderboardsRoutine(std::optional<int> requestedTab);
  static Routine WaitForTaskThenInvoke(AnyTask task, std::function<void()> action);

  Ref<MainMenuController> menu;
};

}  // namespace quenzo
