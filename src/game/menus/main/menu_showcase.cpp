/*
 * Fills the menu's idle moments: a loop wakes once a second and, when no other screen, popup or
 * advert is in the way, puts up a showcase model or the premium window. Which of the two depends
 * on MenuGuards' stored count, the model coming first while it is below three. The anchor's
 * children are the only record of a model standing there, and both the loop and HasShowcaseModel
 * read them. The item preview is separate and is attached on request.
 */
#include "game/menus/main/menu_showcase.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/util/game_util.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/main/menu_records_panel.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/friends/friends_window_host.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/premium/premium_window.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "game/storage/timed_item_service.h"

namespace quenzo {
namespace {

constexpr char kItemPreviewPrefix[] = "menus/main/item_preview_";
constexpr float kPreviewDepth = -130;

constexpr char kMenuModelLayer[] = "UI";
constexpr char kShowcasePrefix[] = "menus/main/showcase_";

}  // namespace

QUENZO_REGISTER(MenuShowcase);

void MenuShowcase::Describe(Schema<MenuShowcase>& schema) {
  schema.Required("menu", &MenuShowcase::menu).Required("showcaseAnchor", &MenuShowcase::showcaseAnchor);
}

// The flag picks the prefab ending in "a" or "b". The preview hangs under the side buttons when
// they are active and under the central panel otherwise, but takes the central panel's layer in
// both cases.
void MenuShowcase::AttachItemPreview(bool variant) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(std::string(kItemPreviewPrefix) + (variant ? "a" : "b"));
  if (!prefab) return Log::Warning("No item preview to attach");
  const Ref<GameObject> preview = Instantiate(prefab);
  const Ref<GameObject> parent =
      menu->sideButtons.get_IsActive() ? menu->sideButtons.get_Value()->gameObject() : menu->centralPanel;
  preview->transform()->SetParent(parent->transform(), false);
  GameUtil::SetLayerRecursively(preview, menu->centralPanel->layer());
  // Position, rotation and scale are set after the parent, because they are local to it; the
  // prefab's own values are thus replaced.
  preview->transform()->set_localPosition({0, 0, kPreviewDepth});
  preview->transform()->set_localRotation(Quaternion::identity);
  preview->transform()->set_localScale(Vector3::one);
}

// What the armoury would stand on the showcase is the premium window; it is a screen, so it opens among the menu's
// windows. Asked by the idle loop (`automatic`), it comes only once after the player's last period has ended.
bool MenuShowcase::AttachShowcaseModel(bool automatic) {
  if (automatic && !(PremiumAccount::get_ExpiredNoticePending() && TrainingState::get_IsTrainingFinished())) {
    return false;
  }
  if (!PremiumWindow::Open(menu->subwindowParent, "")) return false;
  // Cleared only once the window has opened. If the opening is refused, the notice stays pending
  // and the idle loop can try again a second later.
  PremiumAccount::set_ExpiredNoticePending(false);
  return true;
}

// Static, so it goes through the controller's instance; without a controller or an anchor the
// answer is false.
bool MenuShowcase::HasShowcaseModel() {
  return MainMenuController::instance && MainMenuController::instance->showcase->showcaseAnchor &&
         MainMenuController::instance->showcase->showcaseAnchor->childCount() > 0;
}

Routine MenuShowcase::IdleShowcaseLoop() {
  // The checks further down need these services, so nothing is tried until both exist.
  while (!OnlineServices::Instance || !TimedItemService::instance)
    co_await NextFrame();
  while (true) {
    // Each pass begins with this wait, and each `continue` below leads back to it, so a refused
    // pass never spins. Being real time, it also runs while game time is paused.
    co_await WaitForSecondsRealtime(1);
    // The try stands inside the loop, so a failure costs one pass and the loop lives on.
    try {
      if (ArmouryVisibility::IsLobbyShown() || !AdScheduler::IsIdleOrMissing()) continue;
      const Ref<PopupQueue> queue = PopupQueue::get_Instance();
      if (queue && queue->get_HasCurrent()) continue;
      const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
      if (shop && shop->IsWindowOpen()) continue;
      if (menu->mainPage->activeInHierarchy() || menu->sideButtons.get_IsActive() || menu->fullPagePanel.get_IsActive())
        continue;
      const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
      if (profile && profile->get_IsOpen()) continue;
      if (FriendsWindowHost::Instance && FriendsWindowHost::Instance->IsOpen()) continue;
      if (menu->startupCover->activeInHierarchy() || menu->records->statsPanel->activeSelf() ||
          menu->exits->onlinePanel->activeInHierarchy())
        continue;
      if (menu->controlsPage->activeInHierarchy()) continue;
      const Ref<LeaderboardsController> leaderboards = LeaderboardsController::get_Instance();
      if (leaderboards && leaderboards->get_IsOpen()) continue;
      const Ref<ExperienceController> levels = ExperienceController::get_Instance();
      if (levels && levels->get_IsLevelUpWindowShown()) continue;
      // A model already on the anchor ends the pass; without this test another would be stacked on
      // it every second.
      if (showcaseAnchor->childCount() != 0) continue;
      if (MenuGuards::IsStoredCountBelowThree()) {
        // The stored number starts at 0 and the prefabs at 1, so 0 loads "menus/main/showcase_1"
        // and 2 loads "menus/main/showcase_3". This loop only reads the number and does not
        // advance it.
        const int n = Storage::GetInt(ProgressKeys::get_MenuHintRunsKey(), false);
        const Ref<GameObject> model = Instantiate(Resources::Load<GameObject>(kShowcasePrefix + std::to_string(n + 1)));
        model->transform()->SetParent(showcaseAnchor, false);
        // Applied to the whole model, since children keep their own layer when only the parent's
        // changes.
        GameUtil::SetLayerRecursively(model, LayerMask::NameToLayer(kMenuModelLayer));
        model->transform()->set_localPosition({0, 0, -130});
        model->transform()->set_localRotation(Quaternion::identity);
        model->transform()->set_localScale(Vector3::one);
      } else if (Storage::GetInt(ProgressKeys::get_PremiumOfferEnabledKey(), false) == 1) {
        // Being automatic, this opens the window only while the expired notice is pending and the
        // training is over; on other passes it returns at once.
        AttachShowcaseModel(true);
      }
    } catch (const std::exception& error) {
      Log::Warning("The showcase failed: {}", error.what());
    }
  }
}

}  // namespace quenzo
