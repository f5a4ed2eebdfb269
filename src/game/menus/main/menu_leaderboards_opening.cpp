#include "game/menus/main/menu_leaderboards_opening.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/errors.h"
#include "engine/ui/ui_panel.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/leaderboards/leaderboards_window.h"
#include "game/startup/busy_overlay.h"

namespace quenzo {

QUENZO_REGISTER(MenuLeaderboardsOpening);

void MenuLeaderboardsOpening::Describe(Schema<MenuLeaderboardsOpening>& schema) {
  schema.Required("menu", &MenuLeaderboardsOpening::menu);
}

void MenuLeaderboardsOpening::OpenLeaderboards(std::optional<int> tab) {
  if (!menu->centralPanel->activeInHierarchy() || !menu->PassesGuards(true, false, false, true)) return;
  StartCoroutine(OpenLeaderboardsRoutine(tab));
}

// The window is laid out unseen until its tabs are ready, then takes the central panel's place until it is closed.
Routine MenuLeaderboardsOpening::OpenLeaderboardsRoutine(std::optional<int> requestedTab) {
  menu->set_WindowOpening(true);
  // While the window is laid out unseen the indicator says that it comes, and the menu under it takes no tap and no
  // back key. Its input comes back however the routine ends: finished, refused, or stopped while it waits.
  BusyOverlay::Show(true);
  struct UnlockOnExit {
    Ref<MainMenuController> menu;
    ~UnlockOnExit() {
      if (menu) menu->set_WindowOpening(false);
      BusyOverlay::Show(false);
    }
  } const unlock{menu};
  const Ref<LeaderboardsController> controller = LeaderboardsController::get_Instance();
  if (controller) controller->Show();
  const Ref<LeaderboardsWindow> window = controller ? controller->get_Window() : nullptr;
  if (!menu->centralPanel || !window || !menu->centralPanel->activeInHierarchy() ||
      window->gameObject()->activeInHierarchy())
    co_return;
  const Task<bool> closed = controller->GetClosedTask();
  StartCoroutine(WaitForTaskThenInvoke(closed, [self = menu, window] {
    if (window) window->gameObject()->SetActive(false);
    if (self) self->centralPanel->SetActive(true);
  }));
  controller->RefreshOwnEntry();

  window->gameObject()->SetActive(true);
  const Ref<UIPanel> panel = controller->get_Panel();
  if (panel) panel->set_alpha(std::nextafter(0.0f, 1.0f));
  while (window && !window->get_IsLayoutReady())
    co_await NextFrame();
  // A window gone while it was laid out leaves the menu as it is, in view.
  if (!window) co_return;
  window->SelectTab(requestedTab.value_or(LeaderboardsWindow::StoredTab()));
  menu->centralPanel->SetActive(false);
  if (panel) panel->set_alpha(1);
}

Routine MenuLeaderboardsOpening::WaitForTaskThenInvoke(AnyTask task, std::function<void()> action) {
  if (!task) throw ArgumentError("task: there is no task to wait for");
  if (!action) co_return;
  while (!task.IsCompleted())
    co_await NextFrame();
  action();
}

}  // namespace quenzo
