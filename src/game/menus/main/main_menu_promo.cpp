/*
 * Decides whether the menu shows the promoted link or the timed offer, and keeps the event panel
 * and its labels up to date. The link offer comes from a poller's finished task, with a default
 * record standing in until there is one. A refresh stores the address and the availability on the
 * controller, and the two buttons are kept from showing together. A tap is counted in the
 * preferences, which ends eligibility from then on.
 */
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/preference_keys.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_badges.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/services/link_offer_poller.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr char kPromoTapKey[] = "menu.promoTaps";

// Never waits: an offer still being fetched, a failed fetch and a missing service all give an
// empty result.
std::optional<LinkOffer> CompletedLinkOffer() {
  const Ref<OnlineServices> services = OnlineServices::Instance;
  const Ref<LinkOfferPoller> poller = services ? services->GetComponent<LinkOfferPoller>() : nullptr;
  if (!poller) return std::nullopt;
  const Task<LinkOffer> task = poller->get_Result();
  if (!task.IsCompletedSuccessfully()) return std::nullopt;
  return task.Result();
}

}  // namespace

bool MainMenuController::IsPromoLinkEligible(const LinkOffer& record) {
  if (PlayerPrefs::GetInt(kPromoTapKey) != 0) return false;
  if (IsStoredCountBelowThree()) return false;
  if (!TrainingState::get_IsTrainingFinished()) return false;
  if (!record.get_HasUrl()) return false;
  const int level = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
  // Both ends of the level range are included: with limits 5 and 10, levels 5 and 10 pass and 11
  // does not. Without the experience object the player counts as level 1.
  return level >= record.get_MinLevel() && record.get_MaxLevel() >= level;
}

// An empty argument means the caller has no record at hand, so the finished offer is used, then
// the default.
void MainMenuController::RefreshPromoLink(std::optional<LinkOffer> record) {
  if (!record) record = CompletedLinkOffer();
  if (!record) record = LinkOffer::get_Default();
  promoLinkUrl = record->get_Url();
  const bool eligible = IsPromoLinkEligible(*record);
  if (eligible) {
    if (PlayerPrefs::GetInt(PreferenceKeys::PromoFirstShownPrefKey) != 0) {
      OnlineReports::ReportLinkOffer(LinkOfferEvent::ShownAgain);
    } else {
      AnalyticsEvents::LogLinkOffer(false);
      // Set on the first eligible refresh, so that later ones, also in later sessions, report the
      // link as shown again.
      PlayerPrefs::SetInt(PreferenceKeys::PromoFirstShownPrefKey, 1);
      OnlineReports::ReportLinkOffer(LinkOfferEvent::FirstShown);
    }
  }
  promoLinkAvailable = eligible;
  MenuBadgeCarousel::RefreshAll();
  if (promoLinkButton) promoLinkButton->SetActive(eligible);
  RefreshOfferButton(!eligible && RemoteSettings::IsTimedOfferActive());
}

void MainMenuController::OpenPromoLink() {
  if (promoLinkUrl.empty()) return Log::Error("The promoted link has no address");
  // The address is kept before the refresh, which may find no offer and clear it: the tap opens what was shown.
  const std::string url = promoLinkUrl;
  // Counting before the refresh matters: the count is then at least 1, so the refresh finds the
  // link no longer eligible and hides its button.
  PlayerPrefs::SetInt(kPromoTapKey, PlayerPrefs::GetInt(kPromoTapKey) + 1);
  AnalyticsEvents::LogLinkOffer(true);
  OnlineReports::ReportLinkOffer(LinkOfferEvent::Opened);
  RefreshPromoLink(CompletedLinkOffer().value_or(LinkOffer::get_Default()));
  Application::OpenURL(url);
}

// Looks up the finished offer itself, so an eligible link keeps this button hidden even when the
// caller passes true. With no finished offer, the argument alone decides.
void MainMenuController::RefreshOfferButton(bool offerAvailable) {
  const std::optional<LinkOffer> offer = CompletedLinkOffer();
  const bool notEligible = !offer || !IsPromoLinkEligible(*offer);
  const bool shown = offerAvailable && notEligible;
  offerButton->SetActive(shown);
  if (shown && offerPriceTarget) offerPriceTarget->set_text(std::to_string(RemoteSettings::OfferValue));
  offerShown = shown;
  if (offerLabel) offerLabel->set_text(std::to_string(RemoteSettings::OfferPrice.get_Amount()));
}

// Only the first label in the list is switched; without a config it is hidden.
void MainMenuController::RefreshFeatureTimerLabel() {
  if (eventTimerLabels.empty() || !eventTimerLabels.front()) return;
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  eventTimerLabels.front()->gameObject()->SetActive(config && config->get_IsFeatureEnabled());
}

void MainMenuController::SetEventPanelShown(bool shown) {
  eventPanel->SetActive(shown);
  eventPanelShown = shown;
  // The text is refreshed on hiding too, and is blank when there is no config.
  if (eventPanelLabel) {
    eventPanelLabel->set_text(RemoteConfig::Instance ? RemoteConfig::Instance->GetMultiplierTimeLeftText() : "");
  }
}

}  // namespace quenzo
