/*
 * Decides which promotion the menu shows and keeps its texts current. RefreshPromoLink is the
 * centre: it settles on a link record, tests the player against it, and hands the place to the
 * timed offer's button only when the link is refused. Follow subscribes to the settings, purchase
 * and language events and applies the present state, OnDestroy takes the subscriptions off again,
 * and Update keeps the countdowns moving between events. Apart from these, each loaded scene
 * starts a routine that may bring up the promotional banner once nothing else is in its way.
 */
#include "game/menus/main/menu_promotions.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/time_span.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "engine/scene/show.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/promo_rules.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_badges.h"
#include "game/menus/main/menu_components.h"
#include "game/menus/main/menu_guards.h"
#include "game/menus/main/menu_social_buttons.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/popups/promo_banner.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/services/link_offer_poller.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/ads/promo_counters.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr char kPromoTapKey[] = "menu.promoTaps";

// Takes the poller's answer only if it is already there and never waits for it. No services, no
// poller, a task still running and a failed task all come out as an empty optional, which callers
// replace with the default record or treat as no offer.
std::optional<LinkOffer> CompletedLinkOffer() {
  const Ref<OnlineServices> services = OnlineServices::Instance;
  const Ref<LinkOfferPoller> poller = services ? services->GetComponent<LinkOfferPoller>() : nullptr;
  if (!poller) return std::nullopt;
  const Task<LinkOffer> task = poller->get_Result();
  if (!task.IsCompletedSuccessfully()) return std::nullopt;
  return task.Result();
}

constexpr double kEventBadgeHours = 6;
constexpr char kClockPattern[] = "{0} {1:00}:{2:00}:{3:00}";
constexpr char kDaysPattern[] = "{0} {1} {2} {3:00}:{4:00}:{5:00}";
constexpr char kDayWord[] = "day";
constexpr char kDaysWord[] = "days";

constexpr char kBannerPlacement[] = "main menu";
constexpr char kEventCaptionTerm[] = "menu.eventEnds";

}  // namespace

namespace {

// In seconds: how long Update lets the countdown texts stand before it writes them again.
constexpr float kEventPeriod = 0.5f;

}  // namespace

QUENZO_REGISTER(MenuPromotions);

void MenuPromotions::Describe(Schema<MenuPromotions>& schema) {
  schema.Required("menu", &MenuPromotions::menu)
      .Field("eventTimerLabels", &MenuPromotions::eventTimerLabels)
      .Field("promoLinkButton", &MenuPromotions::promoLinkButton)
      .Field("eventBadge", &MenuPromotions::eventBadge)
      .Required("offerButton", &MenuPromotions::offerButton)
      .Field("offerLabel", &MenuPromotions::offerLabel)
      .Field("offerPriceTarget", &MenuPromotions::offerPriceTarget)
      .Field("promoLinkUrl", &MenuPromotions::promoLinkUrl)
      .Required("eventPanel", &MenuPromotions::eventPanel)
      .Field("eventPanelLabel", &MenuPromotions::eventPanelLabel)
      .Method("OpenPromoLink", &MenuPromotions::OpenPromoLink);
}

// Starts for whichever scene was loaded; the routine itself turns away those that are not the main
// menu.
void MenuPromotions::OnLevelWasLoaded(int level) {
  StartCoroutine(&MenuPromotions::PromoBannerAfterLoad, level);
}

// Each condition can refuse alone, and the level test comes last. The level range includes both
// ends: with a minimum of 3 and a maximum of 10, levels 3 and 10 pass and 11 does not. Without a
// PlayerExperience instance the player counts as level 1.
bool MenuPromotions::IsPromoLinkEligible(const LinkOffer& record) {
  // One recorded tap is enough to end the link's offer for as long as the preference is kept.
  if (PlayerPrefs::GetInt(kPromoTapKey) != 0) return false;
  if (MenuGuards::IsStoredCountBelowThree()) return false;
  if (!TrainingState::get_IsTrainingFinished()) return false;
  if (!record.get_HasUrl()) return false;
  const int level = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
  return level >= record.get_MinLevel() && record.get_MaxLevel() >= level;
}

// The record is chosen in three steps: the caller's, else the poller's finished answer, else the
// default. After these lines it holds a value, so it can be dereferenced without another test.
void MenuPromotions::RefreshPromoLink(std::optional<LinkOffer> record) {
  if (!record) record = CompletedLinkOffer();
  if (!record) record = LinkOffer::get_Default();
  // Stored whether or not the player is eligible. A record with an empty address makes
  // OpenPromoLink stop at its error message.
  promoLinkUrl = record->get_Url();
  const bool eligible = IsPromoLinkEligible(*record);
  if (eligible) {
    // The preference parts the first showing from later ones. The analytics event goes out only
    // the first time, while a report goes out at each refresh that finds the player eligible.
    if (PlayerPrefs::GetInt(PreferenceKeys::PromoFirstShownPrefKey) != 0) {
      OnlineReports::ReportLinkOffer(LinkOfferEvent::ShownAgain);
    } else {
      AnalyticsEvents::LogLinkOffer(false);
      PlayerPrefs::SetInt(PreferenceKeys::PromoFirstShownPrefKey, 1);
      OnlineReports::ReportLinkOffer(LinkOfferEvent::FirstShown);
    }
  }
  // Set before the badge row is refreshed, so that whatever reads the flag during that refresh
  // gets the new answer.
  promoLinkAvailable = eligible;
  MenuBadgeCarousel::RefreshAll();
  if (promoLinkButton) promoLinkButton->SetActive(eligible);
  // The link and the timed offer exclude each other here: an eligible link passes false, which
  // hides the offer's button even while the offer is active.
  RefreshOfferButton(!eligible && RemoteSettings::IsTimedOfferActive());
}

void MenuPromotions::OpenPromoLink() {
  if (promoLinkUrl.empty()) return Log::Error("The promoted link has no address");
  // The address is kept before the refresh, which may find no offer and clear it: the tap opens what was shown.
  const std::string url = promoLinkUrl;
  // The tap is counted before the refresh below, because IsPromoLinkEligible refuses any count but
  // 0. The first tap therefore takes the link's button away in the same call.
  PlayerPrefs::SetInt(kPromoTapKey, PlayerPrefs::GetInt(kPromoTapKey) + 1);
  AnalyticsEvents::LogLinkOffer(true);
  OnlineReports::ReportLinkOffer(LinkOfferEvent::Opened);
  RefreshPromoLink(CompletedLinkOffer().value_or(LinkOffer::get_Default()));
  Application::OpenURL(url);
}

// A caller's true is only a request: a finished link offer that the player may have still keeps
// the button hidden. Only the poller's answer is looked at here, not the default record. A
// caller's false hides the button in every case.
void MenuPromotions::RefreshOfferButton(bool offerAvailable) {
  const std::optional<LinkOffer> offer = CompletedLinkOffer();
  const bool notEligible = !offer || !IsPromoLinkEligible(*offer);
  const bool shown = offerAvailable && notEligible;
  offerButton->SetActive(shown);
  if (shown && offerPriceTarget) offerPriceTarget->set_text(std::to_string(RemoteSettings::OfferValue));
  offerShown = shown;
  if (offerLabel) offerLabel->set_text(std::to_string(RemoteSettings::OfferPrice.get_Amount()));
}

// Touches the first label alone; the others keep the visibility they have, though
// RefreshEventTimers writes the same text to them all.
void MenuPromotions::RefreshFeatureTimerLabel() {
  if (eventTimerLabels.empty() || !eventTimerLabels.front()) return;
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  eventTimerLabels.front()->gameObject()->SetActive(config && config->get_IsFeatureEnabled());
}

void MenuPromotions::SetEventPanelShown(bool shown) {
  eventPanel->SetActive(shown);
  // Update reads this flag to know whether the panel's time needs rewriting, so the panel should
  // be shown through this method and not by SetActive alone.
  eventPanelShown = shown;
  if (eventPanelLabel) {
    eventPanelLabel->set_text(RemoteConfig::Instance ? RemoteConfig::Instance->GetMultiplierTimeLeftText() : "");
  }
}

// The billboard is the timed offer's own panel; `eventPanel` is the multiplier's, which `SetEventPanelShown` governs.
void MenuPromotions::Update() {
  RefreshEventBillboard();
  const float now = Time::realtimeSinceStartup();
  // The billboard above is checked each frame, but the countdowns only twice a second: after a
  // pass at 10.0 the next comes at 10.5 or the first frame past it.
  if (now - eventTimerCheckTime >= kEventPeriod) {
    eventTimerCheckTime = now;
    RefreshEventTimers();
    if (eventPanelShown && eventPanelLabel && RemoteConfig::Instance) {
      eventPanelLabel->set_text(RemoteConfig::Instance->GetMultiplierTimeLeftText());
    }
  }
  // Outside the half-second gate, so a changed price is on the label by the next frame while the
  // offer stands.
  if (offerShown && offerLabel) offerLabel->set_text(std::to_string(RemoteSettings::OfferPrice.get_Amount()));
}

void MenuPromotions::HideUntilDue() {
  offerButton->SetActive(false);
  // Runs the whole choice between link and timed offer, so the offer's button, switched off just
  // above, can come back within this call if that offer is active and the link is not.
  RefreshPromoLink(std::nullopt);
  eventPanel->SetActive(false);
}

// The events tell only of later changes, so the present state is applied alongside each
// subscription. A handler added here needs its matching Remove in OnDestroy.
void MenuPromotions::Follow() {
  RemoteConfig::SaleUpdated.Add(this, &MenuPromotions::OnRemoteConfigUpdated);
  RefreshFeatureTimerLabel();
  PurchaseController::PurchasesChanged.Add(this, &MenuPromotions::OnStoreChanged);
  RefreshOfferButton(false);
  RemoteConfig::ConfigApplied.Add(this, &MenuPromotions::OnRemoteConfigUpdated);
  RemoteConfig::MultiplierChanged.Add(this, &MenuPromotions::OnMultiplierChanged);
  SetEventPanelShown(RemoteConfig::Instance && RemoteConfig::Instance->get_IsMultiplierActive());
  Localizer::LanguageChanged.Add(this, &MenuPromotions::OnLanguageChanged);
}

// The events are static members and outlast this menu. A handler left on one of them would still
// point at this object after it is gone.
void MenuPromotions::OnDestroy() {
  Localizer::LanguageChanged.Remove(this, &MenuPromotions::OnLanguageChanged);
  RemoteConfig::SaleUpdated.Remove(this, &MenuPromotions::OnRemoteConfigUpdated);
  RemoteConfig::ConfigApplied.Remove(this, &MenuPromotions::OnRemoteConfigUpdated);
  RemoteConfig::MultiplierChanged.Remove(this, &MenuPromotions::OnMultiplierChanged);
  PurchaseController::PurchasesChanged.Remove(this, &MenuPromotions::OnStoreChanged);
}

// Asked again each frame, so the billboard leaves as soon as the offer ends or something takes the
// central view, and returns without any event.
void MenuPromotions::RefreshEventBillboard() {
  const Ref<TimedEventPanel> billboard = TimedEventPanel::get_Instance();
  if (!billboard) return;
  Show(billboard->gameObject(), RemoteSettings::IsTimedOfferActive() && menu->IsCentralViewFree());
}

void MenuPromotions::RefreshEventTimers() {
  const int64_t seconds = RemoteConfig::Instance ? RemoteConfig::Instance->GetSecondsLeft() : 0;
  const TimeSpan left = TimeSpan::FromSeconds(static_cast<double>(seconds));
  // Hours() is only the part left over after whole days, so a span of a day or more needs the
  // longer pattern. For 7384 seconds the caption is followed by 02:03:04; for 93784 seconds by "1
  // day 02:03:04".
  const std::string text =
      left.Days() <= 0 ? Text::Format(kClockPattern, eventCaption, left.Hours(), left.Minutes(), left.Seconds())
                       : Text::Format(kDaysPattern, eventCaption, left.Days(), left.Days() == 1 ? kDayWord : kDaysWord,
                                      left.Hours(), left.Minutes(), left.Seconds());
  for (const Ref<UILabel>& label : eventTimerLabels) {
    if (label) label->set_text(text);
  }
  // TotalHours() counts the days in, unlike Hours(), so 1 day and 2 hours is 26 and does not pass
  // for 2. At exactly 6 hours the badge is not yet switched on; a second later it is.
  if (eventBadge && left.TotalHours() < kEventBadgeHours && !eventBadge->enabled()) eventBadge->set_enabled(true);
}

void MenuPromotions::LoadEventCaption() {
  eventCaption = Localizer::Get(kEventCaptionTerm);
}

// Only the caption is loaded again; the labels take it up at the next half-second pass.
void MenuPromotions::OnLanguageChanged() {
  LoadEventCaption();
}

// A sale that begins or ends, or new discounts: the event panel and the badge row follow.
void MenuPromotions::OnRemoteConfigUpdated() {
  RefreshFeatureTimerLabel();
  SetEventPanelShown(RemoteConfig::Instance && RemoteConfig::Instance->get_IsMultiplierActive());
  MenuBadgeCarousel::RefreshAll();
}

// Any change in purchases withdraws the offer's button, which stays away until a later refresh
// offers it again.
void MenuPromotions::OnStoreChanged() {
  RefreshOfferButton(false);
}

Routine MenuPromotions::PromoBannerAfterLoad(int) {
  // Scenes are numbered by name here, so the menu is recognised by its name.
  if (SceneLoader::get_ActiveSceneName() != SceneNames::kMainMenu) co_return;
  co_await WaitForSeconds(1);
  // Stays empty when the banner's routine is started, and also on the platform that skips the
  // whole choice below. Otherwise it holds the reason, which only test builds log.
  std::string skipReason;
  if (PlatformInfo::get_Platform() != PlatformInfo::kWindowsStore) {
    PromoCounters& counters = PromoCounters::get_Instance();
    if (counters.get_OpenedExternalLink()) {
      // Cleared as it is read, so coming back from an outside page costs the player's menu one
      // banner and not the following ones.
      counters.set_OpenedExternalLink(false);
      skipReason = "the player has just come back from an outside page";
    } else if (!PromoBanner::get_Instance()) {
      skipReason = "there is no promotional banner";
    } else if (AdScheduler::IsIdleOrMissing()) {
      skipReason = PromoRules::GetEventUnavailableText();
      if (skipReason.empty()) {
        // Called as the routine starts, not when the banner appears; the routine can still give up
        // afterwards.
        PromoBanner::CountUp();
        StartCoroutine(&MenuPromotions::ShowPromoBannerRoutine, std::string(kBannerPlacement));
      }
    } else {
      skipReason = "an advert is on its way";
    }
  }
  if (!skipReason.empty() && BuildEdition::get_IsTestBuild()) {
    if (Application::isEditor()) {
      Log::Info("No promotional banner in the menu: {}", skipReason);
    } else {
      Log::Info("The menu shows no banner: {}", skipReason);
    }
  }
  // Reached on each load of the main menu that gets past the wait, whatever became of the banner.
  MenuSocialButtons::GrantSocialPostReward();
}

Routine MenuPromotions::ShowPromoBannerRoutine(std::string placement) {
  // Lowered again by the guard below. A shared_ptr built with a deleter calls it even for a null
  // pointer, so the throw and the early return are covered as well as the normal end.
  bannerShowing = true;
  // Also when the routine is stopped while it waits.
  const std::shared_ptr<void> done(nullptr, [this](void*) { bannerShowing = false; });
  const Ref<PromoBanner> banner = PromoBanner::get_Instance();
  if (!banner) throw NullReference("the promotional banner has gone");
  // A banner already at work or already prepared is left as it is, so its preparation isn't
  // started over.
  if (!banner->get_Busy() && !banner->IsReady()) banner->Prepare();
  while (true) {
    if (banner->IsReady()) {
      co_await WaitForSeconds(0.5f);
      break;
    }
    // Neither ready nor busy means the preparation ended without a banner, and waiting longer
    // would never end. While it is busy, the loop looks again on the next frame.
    if (!banner->get_Busy()) co_return;
    co_await NextFrame();
  }
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  // Checked a second time because the wait may have lasted many frames, in which an advert or a
  // popup can have come up. A prepared banner is then left unshown.
  if (AdScheduler::IsIdleOrMissing() && (!queue || !queue->get_HasCurrent())) {
    PromoBanner::Show(placement);
    banner->ForgetPicture();
  }
}

}  // namespace quenzo
