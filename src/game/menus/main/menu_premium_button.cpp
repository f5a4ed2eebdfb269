/*
 * Keeps the premium corner of the menu in step with the premium account, the stored offer switch
 * and the player's level. The refresh runs on each frame and reads all three afresh, so no event
 * has to announce a change; only the countdown text is held back to one rewrite a second. A tap
 * goes the other way, through the menu's guards to the premium window.
 */
#include "game/menus/main/menu_premium_button.h"

#include <cmath>

#include "engine/scene/game_time.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/util/common_utils.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/premium/premium_window.h"
#include "game/storage/storage.h"

namespace quenzo {
QUENZO_REGISTER(MenuPremiumButton);

void MenuPremiumButton::Describe(Schema<MenuPremiumButton>& schema) {
  schema.Required("menu", &MenuPremiumButton::menu)
      .Field("premiumOfferSwitch", &MenuPremiumButton::premiumOfferSwitch)
      .Field("premiumButton", &MenuPremiumButton::premiumButton)
      .Field("profileTimerLabel", &MenuPremiumButton::profileTimerLabel)
      .Field("premiumOfferLabel", &MenuPremiumButton::premiumOfferLabel)
      .Field("premiumRunningPanel", &MenuPremiumButton::premiumRunningPanel)
      .Field("tierIcons", &MenuPremiumButton::tierIcons)
      .Method("OpenPremiumWindow", &MenuPremiumButton::OpenPremiumWindow);
}

void MenuPremiumButton::OpenPremiumWindow() {
  // A tap that the menu's guards refuse ends here and opens nothing.
  if (!menu->PassesGuards(true, false, false, true)) return;
  PremiumWindow::Open(menu->subwindowParent, "menu");
}

void MenuPremiumButton::ShowTimeLeft() {
  if (profileTimerLabel) profileTimerLabel->gameObject()->SetActive(true);
}

void MenuPremiumButton::RefreshProfileObjects() {
  const Ref<PremiumAccount> premium = PremiumAccount::get_Instance();
  const bool running = premium && premium->get_IsActive();
  // The premium button: offered when the server's switch is on or a period runs, and only past the second level.
  const bool offered = Storage::GetInt(ProgressKeys::get_PremiumOfferEnabledKey(), false) == 1;
  if (premiumButton) {
    const Ref<PlayerExperience> experience = PlayerExperience::Instance;
    // With the offer on or a period running, level 2 still hides the button and level 3 shows it.
    // Without a PlayerExperience instance it stays hidden.
    premiumButton->SetActive((offered || running) && experience && experience->get_CurrentLevel() > 2);
  }
  // Written only when the toggle disagrees with the stored switch, so an unchanged frame leaves it
  // alone.
  if (premiumOfferSwitch && premiumOfferSwitch->value() != offered)
    CommonUtils::SetToggleSilently(premiumOfferSwitch, offered);
  // A period that has just started, or just ended, is told at once rather than at the next second.
  if (premiumRunningPanel && premiumRunningPanel->activeSelf() != running) profileTimerCheckTime = -1;
  Show(premiumOfferLabel, !running);
  // The check above compares the panel's old state with the new one, so it has to run before this
  // call brings the panel up to date.
  Show(premiumRunningPanel, running);
  // Without an account the medals and the countdown keep what they last showed.
  if (!premium) return;
  // The tier of the days left, and the time left itself, refreshed once a second.
  const int days = premium->get_DaysLeft();
  // The ranges don't overlap, so one medal at most is lit: 5 days light index 1 alone, 30 days
  // index 3 alone, and 0 days none.
  for (size_t i = 0; i < tierIcons.size(); ++i) {
    const bool shown = (i == 0 && days >= 1 && days <= 2) || (i == 1 && days >= 3 && days <= 6) ||
                       (i == 2 && days >= 7 && days <= 29) || (i == 3 && days >= 30);
    Show(tierIcons[i], shown);
  }
  // A mark of 12.0 holds the text until 13.0, while the negative mark set above lets it through at
  // once.
  if (profileTimerCheckTime < 0 || Time::realtimeSinceStartup() - profileTimerCheckTime >= 1.f) {
    if (profileTimerLabel) profileTimerLabel->set_text(premium->GetTimeLeftText());
    profileTimerCheckTime = Time::realtimeSinceStartup();
  }
}

}  // namespace quenzo
