/*
 * Decides from frame to frame whether the menu offers a rewarded video, and turns a tap into a
 * wait on the ad scheduler. Two questions come first: whether something on screen or in the
 * scheduler blocks the offer, asked each frame, and whether a video is available, asked at
 * intervals and remembered. The moment of the next video is worked out from the configured
 * intervals and today's shows. Both the tap and the resuming of a pause use that moment, and both
 * pass it to the scheduler, whose state is in turn one of the blocking reasons.
 */
#include "game/menus/ads/ad_offer_overlay.h"

#include "engine/base/date_time.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/tweens/ui_play_tween.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/info/info_panel.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_showcase.h"
#include "game/menus/news/news_panel.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/ads_config.h"
#include "game/online/config/client_config.h"
#include "game/online/config/config_store.h"
#include "game/online/config/sections/interstitial_section.h"
#include "game/online/friends/friends_window_host.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/online/services/social_dialogs.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/ads/ad_scheduler.h"
#include "game/services/ads/promo_counters.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// Availability is looked up once in this many frames; the frames between use the remembered
// answer.
constexpr int kAvailabilityFrames = 60;

bool IsShownInHierarchy(const Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}

}  // namespace

QUENZO_REGISTER(AdOfferOverlay);

void AdOfferOverlay::Describe(Schema<AdOfferOverlay>& schema) {
  schema.Field("coinOfferLook", &AdOfferOverlay::coinOfferLook)
      .Field("gemOfferLook", &AdOfferOverlay::gemOfferLook)
      .Field("schedulerPrefab", &AdOfferOverlay::schedulerPrefab)
      .Method("OnClick", &AdOfferOverlay::OnClick);
}

void AdOfferOverlay::Awake() {
  instance = this;
  // The scheduler is created from the prefab just when none exists yet, so a second overlay
  // doesn't add another.
  if (!AdScheduler::get_Instance() && !schedulerPrefab.empty()) {
    Instantiate(Resources::Load<GameObject>(schedulerPrefab), Vector3(), Quaternion::identity);
  }
}

void AdOfferOverlay::OnDestroy() {
  // A newer overlay may have taken the place in its own Awake; its registration must survive the
  // end of this one.
  if (instance.Get() == this) instance = nullptr;
}

Ref<UIHitArea> AdOfferOverlay::ClickArea() {
  // Looked up on first use instead of in Awake, and again as long as none has been found.
  if (!clickCollider) clickCollider = UIHitArea::Of(gameObject());
  return clickCollider;
}

bool AdOfferOverlay::IsShown() {
  const Ref<UIHitArea> area = ClickArea();
  // The hit area's enabled flag is the record of being shown, so SetClickable changes this answer
  // too.
  return area && area->enabled();
}

void AdOfferOverlay::SetClickable(bool clickable) {
  if (const Ref<UIHitArea> area = ClickArea()) area->set_enabled(clickable);
}

void AdOfferOverlay::SetShown(bool show) {
  const Ref<UIHitArea> area = ClickArea();
  if (!area) return;
  // A request to show without a scheduler falls through to the hiding below, because the scheduler
  // names the currency that picks the look.
  if (show && AdScheduler::get_Instance()) {
    const std::string placement = AdScheduler::GetRewardCurrency();
    area->set_enabled(true);
    SetActiveSafe(coinOfferLook, placement == CoinsCurrency::CoinsKey);
    SetActiveSafe(gemOfferLook, placement == GemsCurrency::GemsKey);
    return;
  }
  area->set_enabled(false);
  SetActiveSafe(coinOfferLook, false);
  SetActiveSafe(gemOfferLook, false);
}

void AdOfferOverlay::HideIfShown(bool hide) {
  // False does nothing: it does not bring the offer back. That is left to Update, once no reason
  // blocks it and a video is available.
  if (instance && hide && instance->IsShown()) instance->SetShown(false);
}

void AdOfferOverlay::PlayTweenGroup(int group, const Ref<GameObject>& target) {
  const Ref<UIPlayTween> player = target ? target->GetComponent<UIPlayTween>() : nullptr;
  if (!player) return;
  // The reset makes the group play from its beginning even if it has run before. Both settings
  // stay on the component after the call.
  player->resetOnPlay = true;
  player->tweenGroup = group;
  player->Play(true);
}

void AdOfferOverlay::SetActiveSafe(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The checks run from top to bottom and the first match wins, so the numbers are labels, not
// priorities: 14 is tested before 6. Most checks pass over an object that doesn't exist, which
// therefore doesn't block the offer. Callers here compare the result with 0 or log it.
int AdOfferOverlay::GetBlockReason() {
  if (FriendsWindowHost::Instance && FriendsWindowHost::Instance->IsOpen()) return 2;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) return 3;
  if (ArmouryVisibility::IsLobbyShown()) return 4;
  const Ref<AdScheduler> scheduler = AdScheduler::get_Instance();
  // Anything but the idle state blocks, so the offer stays hidden while the scheduler waits, loads
  // or shows a video.
  if (scheduler && !scheduler->IsState<VideoIdleState>()) return 5;
  if (scheduler && !scheduler->CanShowMoreToday()) return 14;
  if (scheduler && AdScheduler::IsTodayBeforeLog()) return 15;
  const Ref<PopupQueue> queue = PopupQueue::get_Instance();
  if (queue && queue->get_HasCurrent()) return 6;
  if (NicknamePrompt::Instance && !NicknamePrompt::promptDone) return 12;
  if (const Ref<MainMenuController> menu = MainMenuController::instance) {
    if (menu->IsAnyWindowShown() || menu->IsOverlayWindowShown() || MenuShowcase::HasShowcaseModel()) return 7;
    const Ref<InfoPanel> info = InfoPanel::get_Instance();
    if (info && info->gameObject()->activeInHierarchy()) return 7;
  }
  const Ref<LeaderboardsController> boards = LeaderboardsController::get_Instance();
  if (boards && boards->get_IsOpen()) return 8;
  if (OnlineServices::Instance && SocialDialogs::IsProfileDialogOpen()) return 9;
  if (ServerClock::get_ServerTimeSeconds() == -1) return 16;
  if (NewsPanel::instance && IsShownInHierarchy(NewsPanel::instance->gameObject())) return 10;
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  if (levels && levels->get_IsLevelUpWindowShown()) return 11;
  if (!TrainingState::get_IsTrainingFinished()) return 13;
  return 0;
}

// Settles the look at once on enabling and logs why there is no offer; Update repeats the decision
// without logging.
void AdOfferOverlay::OnEnable() {
  const int reason = GetBlockReason();
  if (reason != 0) {
    Log::Info("The video offer waits: reason {}", reason);
    SetShown(false);
    return;
  }
  const std::string unavailable = PromoCounters::GetAdUnavailableReason();
  if (unavailable.empty()) {
    SetShown(!ResumeRunningPause());
  } else {
    Log::Info("The video offer is not made: {}", unavailable);
    SetShown(false);
  }
}

void AdOfferOverlay::Update() {
  // Asked each frame, unlike the availability, so a window that opens hides the offer without
  // waiting for the next tick.
  if (GetBlockReason() != 0) {
    SetShown(false);
    return;
  }
  const bool tick = Time::frameCount() % kAvailabilityFrames == 0;
  if (tick) offerAvailable = PromoCounters::GetAdUnavailableReason().empty();
  // Checked before the offer first shows, and then with the availability.
  if ((tick || (offerAvailable && !IsShown())) && ResumeRunningPause()) {
    SetShown(false);
    return;
  }
  SetShown(offerAvailable);
}

// The wait runs from today's last video, or from midnight when there was none today. `report` logs why there is none.
std::optional<DateTime> AdOfferOverlay::NextVideoMoment(bool report) {
  ConfigStore* store = ConfigStore::get_Instance();
  const std::shared_ptr<const ClientConfig> config = store ? store->get_Config() : nullptr;
  if (!config) {
    if (report) Log::Warning("The video offer has no configuration");
    return std::nullopt;
  }
  // While an override text is set there is no next moment, whatever the loaded configuration says.
  if (!ConfigStore::TextOverride.empty()) {
    if (report) Log::Warning("The video offer waits for an overriding configuration: {}", ConfigStore::TextOverride);
    return std::nullopt;
  }
  if (const std::string status = ConfigStore::GetStatusText(*config); !status.empty()) {
    if (report) Log::Warning("The video offer is held back by the configuration: {}", status);
    return std::nullopt;
  }
  const std::shared_ptr<const InterstitialSection> section = config->get_Ads().Interstitial;
  if (!section) {
    if (report) Log::Warning("The configuration has no rewarded videos");
    return std::nullopt;
  }
  // Minutes to wait, indexed by the number of videos already shown today; the length of the list
  // is therefore also the day's limit.
  const std::vector<double> intervals = section->GetIntervals(ConfigStore::SelectVariant(*config));
  if (intervals.empty()) return std::nullopt;
  if (!AdScheduler::get_Instance()) return std::nullopt;
  const DateTime today = AdScheduler::GetNow().Date();
  const DateTime last = AdScheduler::GetLastShowTimeToday(today).second;
  const int shown = AdScheduler::get_Instance()->GetShowsToday();
  // Past the end of the list there is no further video today, and this also keeps the index below
  // in range.
  if (shown >= std::ssize(intervals)) return std::nullopt;
  // With intervals of 5, 30 and 60 and one show today at 14:10, the index is 1 and the result
  // 14:40. With no show today the index is 0 and the base midnight, which gives 00:05. After three
  // shows the check above has already returned.
  const DateTime base = last < today ? today : last;
  return base.AddMinutes(intervals[shown]);
}

// The pause after today's last video outlives the game: the show log keeps its start, so a fresh start goes back to
// the countdown instead of offering a video that a tap would only send into the same wait.
bool AdOfferOverlay::ResumeRunningPause() {
  const std::optional<DateTime> moment = NextVideoMoment(false);
  // The scheduler needs no null check here, since NextVideoMoment gives a moment just when one
  // exists. With no show today the time counted from midnight is not treated as a running pause,
  // so the offer can still appear.
  if (!moment || *moment <= AdScheduler::GetNow() || AdScheduler::get_Instance()->GetShowsToday() == 0) return false;
  AdScheduler::get_Instance()->WaitUntil(*moment);
  return true;
}

void AdOfferOverlay::OnClick() {
  // Checked again because a window may have opened since the last Update.
  const int reason = GetBlockReason();
  if (reason != 0) {
    Log::Info("The video offer cannot be taken now: reason {}", reason);
    return;
  }
  const std::optional<DateTime> moment = NextVideoMoment(true);
  if (!moment) return;
  // Unlike in ResumeRunningPause, the moment is not compared with the present: one that has
  // already passed is handed over as well.
  AdScheduler::get_Instance()->WaitUntil(*moment);
  if (ClickSound::instance) ClickSound::instance->PlayClick();
}

}  // namespace quenzo
