/*
 * Decides when the menu's page-visit button is shown and pays its gems. Refresh does all the
 * showing, hiding and removing; it runs on enabling, from the start routine (once the menu exists
 * and again once the player is signed in) and after every click. The stored done flag joins the
 * two halves: OnClick raises it before paying, and the Refresh that follows reads it and destroys
 * the button together with this component.
 */
#include "game/progression/rewards/link_reward_button.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/social_network.h"
#include "engine/ui/ui_label.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/core/platform/platform_info.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_guards.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/records/progress_memento_store.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

constexpr char kEventParameter[] = "Source";
constexpr char kEventValue[] = "Menu button";

bool IsRewarded() {
  return Storage::HasKey(LinkRewardButton::LinkRewardDoneKey) &&
         Storage::GetInt(LinkRewardButton::LinkRewardDoneKey, true) > 0;
}

}  // namespace

QUENZO_REGISTER(LinkRewardButton);

void LinkRewardButton::Describe(Schema<LinkRewardButton>& schema) {
  schema.Required("button", &LinkRewardButton::button)
      .Required("label", &LinkRewardButton::label)
      .Method("Refresh", &LinkRewardButton::Refresh)
      .Method("OnClick", &LinkRewardButton::OnClick);
}

void LinkRewardButton::Refresh() {
  if (PlatformInfo::get_Platform() == PlatformInfo::kWindowsStore || !button) return Destroy(this);
  if (IsRewarded()) {
    Destroy(button->gameObject());
    return Destroy(this);
  }
  // The gate is the sign-in reward: only a player who has taken it is offered the visit.
  const bool gate = Storage::HasKey(SocialRewardKeys::SocialRewardTakenKey) &&
                    Storage::GetInt(SocialRewardKeys::SocialRewardTakenKey, true) != 0;
  const bool shown = SocialNetwork::IsLoggedIn() && gate && !MenuGuards::IsStoredCountBelowThree();
  if (shown) SetLabelText();
  button->gameObject()->SetActive(shown);
}

void LinkRewardButton::SetLabelText() {
  if (!label) return Log::Error("The page visit button has no label");
  // Caught here because Refresh calls this before SetActive: an exception passing through would
  // leave the button's visibility unset.
  try {
    // The number is joined straight onto the localized text, so any space between them has to come
    // from the translation.
    label->set_text(Localizer::Get(kLabelTerm) + std::to_string(EconomyRules::Get().pageVisitRewardGems));
  } catch (const std::exception& error) {
    Log::Error("The page visit button's label failed: {}", error.what());
  }
}

void LinkRewardButton::OnClick() {
  // The refresh follows whatever happens, and removes the button once it has paid.
  struct RefreshAfter {
    LinkRewardButton* owner;
    ~RefreshAfter() { owner->Refresh(); }
  } refresh{this};
  Application::OpenURL(kPageUrl);
  // This and the quest notice run on every click, even one that pays nothing because the flag is
  // already up.
  if (ProgressMementoStore* store = ProgressMementoStore::get_Instance()) store->MarkFulfilled(kVisitId);
  QuestMediator::NotifySocialInteraction(kVisitId);
  if (Storage::GetInt(LinkRewardDoneKey, true) > 0) return;
  // The flag is stored before the gems, so a later click finds it and returns above. With 40 gems
  // and a reward of 10, the balance becomes 50 once.
  Storage::SetInt(LinkRewardDoneKey, 1, true);
  const int reward = EconomyRules::Get().pageVisitRewardGems;
  Storage::SetInt(GemsCurrency::GemsKey, Storage::GetInt(GemsCurrency::GemsKey) + reward);
  AnalyticsFacade::LogCurrencyEarned(reward, GemsCurrency::GemsKey, 0);
  AnalyticsFacade::LogEvent(kEventName, JsonObject{{kEventParameter, kEventValue}});
  StoredJsonLists::Changed.Raise(1, 2);
}

void LinkRewardButton::OnDisable() {
  Localizer::LanguageChanged.Remove(this, &LinkRewardButton::SetLabelText);
}

Routine LinkRewardButton::StartRoutine() {
  Localizer::LanguageChanged.Add(this, &LinkRewardButton::SetLabelText);
  SetLabelText();
  while (!MainMenuController::instance)
    co_await NextFrame();
  Refresh();
  // Sign-in may come long after the menu, so it is polled about once a second, and the second
  // Refresh can then show the button.
  while (!SocialNetwork::IsLoggedIn())
    co_await WaitForSecondsRealtime(1);
  Refresh();
}

}  // namespace quenzo
