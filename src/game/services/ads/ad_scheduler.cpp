/*
 * Runs rewarded videos as a chain of states and keeps a log of the shows of each day. A click on
 * the offer leads through waiting to loading; Update then polls the request, the show and the
 * closing of the kit's screen, and Dismiss pays the reward and picks the next state. State changes
 * go through SetState. The section's list of intervals, indexed by the day's number of shows,
 * gives both the pause before the next video and the daily limit. Starting the ad kit and showing
 * plain interstitials are here too.
 */
#include "game/services/ads/ad_scheduler.h"

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/device/system_dialogs.h"
#include "engine/device/system_info.h"
#include "engine/scene/game_time.h"
#include "engine/scene/routine.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/version_tag.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/client_config.h"
#include "game/online/config/config_store.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/sections/interstitial_section.h"
#include "game/online/services/online_services.h"
#include "game/online/services/segment_assignment.h"
#include "game/online/services/server_clock.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/ads/ad_requests.h"
#include "game/services/ads/offers_helper.h"
#include "game/services/ads/promo_counters.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(AdScheduler);

namespace {

// Year first and with fixed width, so that comparing two days as text gives their order in time.
// The log's searches for its newest and oldest day rely on this.
constexpr char kDateFormat[] = "yyyy-MM-dd";
constexpr char kTimeFormat[] = "HH:mm:ss";
constexpr char kDateSeparator[] = "-";
constexpr char kShowEvent[] = "Rewarded Video Shown";
constexpr char kShowKindKey[] = "kind";
constexpr char kShowKind[] = "currency";
constexpr char kShowPlaceKey[] = "place";
constexpr char kShowPlacePrefix[] = "shop ";
constexpr char kCompletedEvent[] = "Rewarded Video Completed";
constexpr char kFirstTryLabel[] = "first";
constexpr char kRetryLabel[] = "retry";
// Stored in place of an empty serialization, so that the log still reads as an object.
constexpr char kLogFallback[] = "{}";
// Seconds allowed for loading when there is no configuration or it lacks the extra part.
constexpr double kDefaultTimeout = 3;
constexpr float kFailedSeconds = 3;

void Diagnostic(std::string_view text) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Rewarded videos: {}", text);
}

float Now() {
  return Time::realtimeSinceStartup();
}

// The rewarded-video section and its variant; none when the configuration lacks either.
struct Section {
  // Points into the configuration held below, so it must not be used after this Section has gone.
  const InterstitialSection* section = nullptr;
  std::string variant;
  std::shared_ptr<const ClientConfig> config;

  static Section Find() {
    Section found;
    found.config = ConfigStore::get_Instance()->get_Config();
    // Leaves the pointer null, which makes the Section test false and its list of intervals empty.
    if (!found.config || !found.config->get_Ads().Interstitial) return found;
    found.section = found.config->get_Ads().Interstitial.get();
    found.variant = ConfigStore::SelectVariant(*found.config);
    return found;
  }
  explicit operator bool() const { return section != nullptr; }
  std::vector<double> Intervals() const { return section ? section->GetIntervals(variant) : std::vector<double>(); }
};

JsonValue ReadLog() {
  // A missing, unreadable or odd log becomes an empty object, so callers can look up and assign
  // days without further tests.
  const JsonValue log = Json::ParseOrNull(Storage::GetString(AdScheduler::kShowLogKey));
  return log.IsObject() ? log : JsonValue(JsonObject());
}

// Entries that are not text are left out, so they do not count as shows either.
std::vector<std::string> TextsOf(const JsonValue& list) {
  std::vector<std::string> texts;
  if (!list.IsList()) return texts;
  for (const JsonValue& item : list.AsList()) {
    if (item.IsString()) texts.push_back(item.AsString());
  }
  return texts;
}

bool SameDay(DateTime a, DateTime b) {
  return a.Date() == b.Date();
}

// Lets the kit's end of one show complete the showing state's result.
}  // namespace

// Listens for the end of one show. The handler captures a bare `this`, so the subscription has to
// go before the object does; the destructor sees to that when no end was reported.
class VideoShowCallbacks {
 public:
  explicit VideoShowCallbacks(TaskCompletionSource<std::string> result) : result(std::move(result)) {}
  ~VideoShowCallbacks() { Unsubscribe(); }

  void Subscribe() {
    finished = AdKit::AdFinished().Add([this](const KitAdResult& outcome) { OnAdFinished(outcome); });
  }
  void Unsubscribe() {
    // An empty subscription means there is none, so the destructor does nothing more after the
    // event has removed it.
    if (finished != Subscription{}) AdKit::AdFinished().Remove(finished);
    finished = {};
  }
  void OnAdFinished(const KitAdResult& outcome) {
    Unsubscribe();
    // Only a video watched to its end is logged as completed, but any other text completes the
    // result as well.
    if (outcome.message == AdKit::kFinishedText) AnalyticsFacade::LogValueEvent(kCompletedEvent, {});
    result.TrySetResult(outcome.message);
  }

 private:
  TaskCompletionSource<std::string> result;
  Subscription finished{};
};

// ---- States

const std::shared_ptr<VideoIdleState>& VideoIdleState::get_Instance() {
  // Made on the first call and shared from then on. States that carry a start time or an end
  // moment are made anew for each entry instead.
  static const auto state = std::make_shared<VideoIdleState>();
  return state;
}

const std::shared_ptr<VideoCompletedState>& VideoCompletedState::get_Instance() {
  static const auto state = std::make_shared<VideoCompletedState>();
  return state;
}

const std::shared_ptr<VideoExhaustedState>& VideoExhaustedState::get_Instance() {
  static const auto state = std::make_shared<VideoExhaustedState>();
  return state;
}

TimeSpan VideoWaitingState::get_TimeLeft() const {
  // Zero or negative once the moment has passed, which WaitUntil takes as leave to load at once.
  return until - AdScheduler::GetNow();
}

VideoLoadingState::VideoLoadingState() : start(Now()) {}

VideoFailedState::VideoFailedState() : start(Now()) {}

// Making this state starts the show. It takes the ad from the scheduler's pending request, which
// must have ended with one by now; UpdateLoading checks that before it gets here.
VideoShowingState::VideoShowingState() : start(Now()) {
  const std::string label = AdScheduler::GetGameStateText();
  // Stored before the show and set back to 0 when its end is handled, so a run that stops during
  // the show leaves the marker in storage.
  if (AdScheduler::get_Instance()) Storage::SetInt(AdScheduler::kPendingRewardKey, AdScheduler::kPendingRewardMarker);
  callbacks = std::make_shared<VideoShowCallbacks>(result);
  const Task<VideoRequestOutcome>& request = AdScheduler::get_PendingRequest();
  if (!request || !request.IsCompleted()) {
    Log::Warning("Rewarded videos: a show began before its request had ended");
    return;
  }
  // The result is read only from a request that succeeded; a failed one becomes an outcome without
  // an ad.
  const VideoRequestOutcome outcome =
      request.IsCompletedSuccessfully() ? request.Result() : VideoRequestOutcome{.error = KitRequestError{"failed"}};
  if (!outcome.ad) {
    Log::Warning("Rewarded videos: a show began without an ad");
    return;
  }
  // Subscribed before the show, so an end reported during the call itself is not missed.
  callbacks->Subscribe();
  AdKit::ShowAd(*outcome.ad);
  // The ad is spent, so the request is cleared and cannot be shown a second time.
  AdScheduler::set_PendingRequest({});
  AnalyticsFacade::LogEventWithObject(
      kShowEvent, {{kShowKindKey, JsonValue(kShowKind)}, {kShowPlaceKey, JsonValue(kShowPlacePrefix + label)}});
}

VideoShowingState::~VideoShowingState() = default;

void VideoShowingState::CompleteInEditor(const std::optional<std::string>& text) {
  // Does nothing on a device, where the kit's event supplies the text.
  if (Application::isEditor()) result.TrySetResult(text.value_or(""));
}

// ---- The state core

bool AdScheduler::IsIdleOrMissing() {
  return !instance || instance->IsState<VideoIdleState>();
}

void AdScheduler::SetState(std::shared_ptr<VideoState> next) {
  // A null state is ignored and leaves the current one, its back handle and the cache untouched.
  if (!next) return;
  // Each change of state drops the cached answer, so the next question reads the configuration
  // again.
  ResetEnabledCache();
  backHandle = {};
  // Idle takes no back handler; in any other state the back button comes to OnBack.
  if (!dynamic_cast<const VideoIdleState*>(next.get())) {
    backHandle = BackButtonStack::get_Instance()->Register(this, &AdScheduler::OnBack, "AdScheduler");
  }
  // The old state is kept for the log and the event. The new one is already in place when the shop
  // refreshes and listeners run, so they see it if they ask the scheduler.
  const std::shared_ptr<VideoState> old = std::exchange(state, std::move(next));
  Diagnostic(fmt::format("{} -> {}", old->get_Name(), state->get_Name()));
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance()) shop->RefreshViewIfOpen();
  if (!StateChanged.IsEmpty()) StateChanged.Raise(state, old);
}

// Returns the new total, which UpdateLoading holds against the limit of retries.
int AdScheduler::IncrementLoadFailures() {
  ++loadFailures;
  Diagnostic(fmt::format("{} failed loads", loadFailures));
  return loadFailures;
}

void AdScheduler::ResetLoadFailures() {
  loadFailures = 0;
  Diagnostic("failed loads reset");
  PromoCounters::get_Instance().ResetAdPromotions();
}

void AdScheduler::OnBack() {
  // Back does the same as closing, so pressing it on a finished video still pays the reward.
  Dismiss();
}

// ---- Component

void AdScheduler::Describe(Schema<AdScheduler>&) {}

void AdScheduler::Awake() {
  // The first component stays the registered one; a later one does not replace it.
  if (!instance) instance = Ref<AdScheduler>(this);
  SetState(VideoIdleState::get_Instance());
}

void AdScheduler::Start() {
  StartCoroutine(&AdScheduler::StartRoutine);
}

void AdScheduler::OnDestroy() {
  // Only the registered component clears the pointer, so the end of another leaves it in place.
  if (instance == this) instance = nullptr;
}

// ---- Enabled and scheduling

bool AdScheduler::get_IsEnabled() {
  if (enabledCache) return *enabledCache;
  const Section section = Section::Find();
  // Not cached, so a configuration that arrives later counts at the next call without a change of
  // state.
  if (!section) return false;
  enabledCache = section.section->IsOffered(section.variant);
  return *enabledCache;
}

void AdScheduler::WaitUntil(DateTime moment) {
  ResetLoadFailures();
  auto waiting = std::make_shared<VideoWaitingState>(moment);
  SetState(waiting);
  // The waiting state is entered even for a moment already past, and loading then replaces it
  // within the same call.
  if (get_IsEnabled() && waiting->get_TimeLeft() <= TimeSpan()) StartLoading();
}

std::optional<DateTime> AdScheduler::NextUnlock() {
  if (!instance || !instance->CanShowMoreToday()) return std::nullopt;
  const std::vector<double> intervals = Section::Find().Intervals();
  if (intervals.empty()) return std::nullopt;
  const DateTime today = GetNow().Date();
  const auto [index, last] = GetLastShowTimeToday(today);
  // Without a show today the index is the lowest int; adding 1 cannot overflow and leaves it far
  // below 0, so k is 0. With intervals 0, 10 and 30 and two shows, the index is 1, k is 2 and the
  // pause is 30 minutes.
  const int k = std::max(0, index + 1);
  if (std::ssize(intervals) <= k) return std::nullopt;
  // Without a show today the last time is the minimum date, so the first interval counts from
  // midnight UTC.
  const DateTime base = last < today ? today : last;
  return base.AddMinutes(intervals[k]);
}

bool AdScheduler::CanShowMoreToday() {
  const Section section = Section::Find();
  if (!section) return false;
  const std::vector<double> intervals = section.Intervals();
  const int shown = GetShowsToday();
  // Also true for the huge count that GetShowsToday gives when the clock is behind the log.
  if (shown >= std::ssize(intervals)) return false;
  const DateTime now = GetNow();
  // The next pause, counted from now, must end on the same UTC day: at 23:50 a pause of 15 minutes
  // gives false, one of 5 gives true.
  return SameDay(now.AddMinutes(intervals[shown]), now);
}

DateTime AdScheduler::GetNow() {
  return Clock::UtcNow().WithKind(DateTimeKind::Utc);
}

// ---- Loading

void AdScheduler::StartLoading() {
  // The request exists before the state changes, so listeners to the change find it. If there is
  // no scheduler this throws and the state stays as it was.
  StartRequest(kFirstTryLabel);
  SetState(std::make_shared<VideoLoadingState>());
}

void AdScheduler::StartRequest(const std::optional<std::string>& label) {
  if (!instance) throw InvalidOperation("there is no ad scheduler");
  pendingRequest = CreateVideoRequest(label.value_or(""));
}

namespace {

// The three handlers of one kit request; they complete its task once and then go.
struct VideoRequestCallbacks : std::enable_shared_from_this<VideoRequestCallbacks> {
  // Completed by whichever kit event comes first.
  TaskCompletionSource<VideoRequestOutcome> promise;
  Subscription available{};
  Subscription notAvailable{};
  Subscription failed{};
  // Points to its own object, because the handlers capture a bare `this` and CreateVideoRequest
  // lets go of its pointer on return.
  std::shared_ptr<VideoRequestCallbacks> keepAlive;

  void Subscribe() {
    keepAlive = shared_from_this();
    available = AdKit::AdAvailable().Add([this](const KitAd& ad) {
      Diagnostic(fmt::format("an ad of format {} is available at {}", static_cast<int>(ad.format), ad.placement));
      Finish(VideoRequestOutcome{.ad = ad});
    });
    notAvailable = AdKit::AdNotAvailable().Add([this](int format) {
      Diagnostic(fmt::format("no ad of format {}", format));
      Finish(VideoRequestOutcome{.missingFormat = format});
    });
    failed = AdKit::RequestFailed().Add([this](const KitRequestError& error) {
      Diagnostic("the request failed: " + error.message);
      Finish(VideoRequestOutcome{.error = error});
    });
  }

  void Finish(VideoRequestOutcome outcome) {
    promise.TrySetResult(std::move(outcome));
    AdKit::AdAvailable().Remove(available);
    AdKit::AdNotAvailable().Remove(notAvailable);
    AdKit::RequestFailed().Remove(failed);
    // This can be the last owner, so nothing may use the object after this line.
    keepAlive.reset();
  }
};

}  // namespace

Task<VideoRequestOutcome> AdScheduler::CreateVideoRequest(const std::optional<std::string>&) {
  auto callbacks = std::make_shared<VideoRequestCallbacks>();
  // The handlers are in place before the kit is asked, so an answer given during the call still
  // completes the task.
  callbacks->Subscribe();
  const Task<VideoRequestOutcome> task = callbacks->promise.task();
  RequestRewardedVideo();
  return task;
}

void AdScheduler::RequestRewardedVideo() {
  AdKit::RequestRewardedVideo(false);
}

// ---- Per frame

void AdScheduler::Update() {
  const std::shared_ptr<const ClientConfig> config = ConfigStore::get_Instance()->get_Config();
  // Read every frame, so a new configuration changes the limit even for a load already running.
  const double timeout = config && config->get_Extra() ? config->get_Extra()->get_AdLoadTimeout() : kDefaultTimeout;
  // One branch runs per frame, so a state entered here is first polled in the next frame.
  if (const auto loading = GetStateAs<VideoLoadingState>()) {
    UpdateLoading(*loading, timeout);
  } else if (const auto showing = GetStateAs<VideoShowingState>()) {
    UpdateShowing(*showing);
  } else if (IsState<VideoCompletedState>()) {
    // The kit's own screen is the overlay here; once it has closed the reward is collected.
    if (!SystemDialogs::Current()) Dismiss();
  } else if (const auto failedState = GetStateAs<VideoFailedState>()) {
    // A failure stays visible for a little over 3 seconds and then gives way to idle without any
    // input.
    if (Now() - failedState->start > kFailedSeconds) SetState(VideoIdleState::get_Instance());
  }
}

void AdScheduler::UpdateLoading(const VideoLoadingState& loading, double timeout) {
  // In the editor and on the Windows Store the request's outcome is not looked at, so there only
  // the timeout below ends the loading.
  if (!Application::isEditor() && PlatformInfo::get_Platform() != PlatformInfo::kWindowsStore && pendingRequest &&
      pendingRequest.IsCompleted()) {
    const VideoRequestOutcome outcome =
        pendingRequest.IsCompletedSuccessfully() ? pendingRequest.Result() : VideoRequestOutcome{};
    if (outcome.ad) {
      // The new state's constructor takes the ad out of the pending request and shows it.
      SetState(std::make_shared<VideoShowingState>());
      return;
    }
    Diagnostic(outcome.error ? outcome.error->message : outcome.missingFormat ? "no ad of that format" : "no ad");
    const int failures = IncrementLoadFailures();
    const RemoteConfigSettings& settings = RemoteConfig::get_Settings();
    // The limit is the number of entries times the retries for each: with 2 entries and 3 retries
    // the sixth failure gives up. Without entries this limit does not apply and only the timeout
    // ends the tries.
    if (!settings.adRetryEntries.empty() &&
        failures >= std::ssize(settings.adRetryEntries) * settings.retriesPerEntry) {
      SetState(std::make_shared<VideoFailedState>());
      return;
    }
    StartRequest(kRetryLabel);
    // The old start time is carried over, so the timeout covers all tries together and does not
    // begin again with each retry.
    SetState(std::make_shared<VideoLoadingState>(loading.start));
    return;
  }
  // Reached only while no ended request is at hand, so an ad that arrives just at the limit is
  // still shown. A timeout counts as one more failed load.
  if (Now() - loading.start > timeout) {
    IncrementLoadFailures();
    SetState(std::make_shared<VideoFailedState>());
  }
}

void AdScheduler::UpdateShowing(VideoShowingState& showing) {
  // The editor plays the end of a show itself after one second, so the states that follow can be
  // tried there.
  if (Application::isEditor() && Now() - showing.start > 1) showing.CompleteInEditor(AdKit::kFinishedText);
  const Task<std::string> result = showing.get_Result();
  if (!result.IsCompleted()) return;
  const std::string text = result.IsCompletedSuccessfully() ? result.Result() : std::string(AdKit::kErrorText);
  Diagnostic("the show ended: " + text);
  // Cleared however the show ended, before any change of state can run listeners.
  Storage::SetInt(kPendingRewardKey, 0);
  if (text == AdKit::kFinishedText) {
    // Nothing is paid yet; that happens in Dismiss, once Update finds no system dialog open.
    SetState(VideoCompletedState::get_Instance());
    return;
  }
  // An aborted show clears the failed loads, while an error leaves them counted.
  if (text == AdKit::kAbortedText) {
    ResetLoadFailures();
  } else if (text != AdKit::kErrorText) {
    Log::Warning("Rewarded videos: the show ended strangely: {}", text);
  }
  // The moment lies long in the past and no show was recorded, so the offer can be taken again and
  // the day's count is unchanged.
  SetState(std::make_shared<VideoWaitingState>(DateTime::MinValue));
}

// ---- Showing, closing and paying

void AdScheduler::ShowVideo() {
  SetState(std::make_shared<VideoShowingState>());
}

void AdScheduler::Dismiss() {
  ClickSound::Play();
  // Runs before the state changes, as the exhausted state is the reason to take the offer out of
  // the open shop.
  if (IsState<VideoExhaustedState>()) HideShopVideoOffer();
  if (IsState<VideoCompletedState>()) {
    // Rescheduling picks the next state itself, so the change to idle below must not follow it.
    CompleteAndReschedule();
    return;
  }
  SetState(VideoIdleState::get_Instance());
}

void AdScheduler::HideShopVideoOffer() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) shop->HideAdOffer();
}

void AdScheduler::CompleteAndReschedule() {
  // The count already includes the show just paid. With intervals 0, 10 and 30 the first show
  // gives 1, and the next pause is the 10 at that index.
  const int shown = GrantReward();
  AnalyticsEvents::LogAdViewCount(shown);
  const Section section = Section::Find();
  const std::vector<double> intervals = section.Intervals();
  if (section && shown < std::ssize(intervals)) {
    ResetLoadFailures();
    const DateTime now = GetNow();
    const DateTime until = now.AddMinutes(intervals[shown]);
    // A pause that runs past midnight UTC means no more videos today: at 23:55 a pause of 10
    // minutes ends in the exhausted state.
    if (until.Date() > now.Date()) {
      SetState(VideoExhaustedState::get_Instance());
    } else {
      SetState(std::make_shared<VideoWaitingState>(until));
    }
    Diagnostic(fmt::format("at {} a pause of {} minutes until {}: {}, {} of {}", now.ToString("o"), intervals[shown],
                           until.ToString("o"), state->get_Name(), Json::Serialize(JsonValue::ListOf(intervals)),
                           shown));
    return;
  }
  // Reached when the list of intervals is used up or the configuration has no section.
  SetState(VideoExhaustedState::get_Instance());
}

int AdScheduler::GrantReward() {
  // The return value is the day's number of shows with this one included, taken as the show enters
  // the log.
  const int shown = RecordShow(GetNow());
  // Gems are paid only for their exact key; any other currency text pays coins.
  if (GetRewardCurrency() == GemsCurrency::GemsKey) {
    CurrencyShop::AddGems(GetRewardAmount(), true, CurrencyGrantSource::Earned);
  } else {
    CurrencyShop::AddCoins(GetRewardAmount(), true, CurrencyGrantSource::Earned);
  }
  Storage::SetInt(kPendingRewardKey, 0);
  // Preferences are written out at once except on iOS.
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) PlayerPrefs::Save();
  return shown;
}

std::string AdScheduler::GetRewardCurrency() {
  const Section section = Section::Find();
  // The section's placement text serves here as the key of the reward's currency.
  return section ? section.section->GetPlacement(section.variant) : InterstitialSection::get_DefaultPlacement();
}

int AdScheduler::GetRewardAmount() {
  const Section section = Section::Find();
  // The section's shows per session serve here as the amount that is paid, not as a limit.
  return section ? section.section->GetShowsPerSession(section.variant)
                 : InterstitialSection::get_DefaultShowsPerSession();
}

std::string AdScheduler::GetGameStateText() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  // The first match decides: a closed shop gives "menu" whatever the mode, and a team fight in
  // multiplayer gives "online".
  if (!shop || !shop->IsWindowOpen()) return "menu";
  if (MatchModeState::IsMultiplayer()) return "online";
  if (ModeFlags::Current().isTeamFight) return "team";
  if (MatchModeState::OnPeacefulMap()) return "special";
  return "offline";
}

// ---- The show log

std::string AdScheduler::DateText(DateTime moment) {
  return moment.ToString(kDateFormat);
}

std::string AdScheduler::TimeText(DateTime moment) {
  return moment.ToString(kTimeFormat);
}

int AdScheduler::RecordShow(DateTime moment) {
  const std::string date = DateText(moment);
  const std::string time = TimeText(moment);
  // The first show ever creates the log with one day and one time, so the count is 1.
  if (!Storage::HasKey(kShowLogKey)) {
    const JsonValue log = JsonObject{{date, JsonValue(JsonList{JsonValue(time)})}};
    SaveLog(&log);
    return 1;
  }
  JsonValue log = ReadLog();
  // A day not yet in the log starts with an empty list. A day with two times gets a third here,
  // and the method returns 3.
  std::vector<std::string> times = log.Has(date) ? TextsOf(log.Get(date)) : std::vector<std::string>();
  times.push_back(time);
  log[date] = JsonValue::ListOf(times);
  SaveLog(&log);
  return static_cast<int>(times.size());
}

int AdScheduler::GetShowsToday() {
  if (!Storage::HasKey(kShowLogKey)) return 0;
  // The cache holds the day as well as the log, so that yesterday's count does not outlive midnight.
  const std::string text = Storage::GetString(kShowLogKey);
  const std::string cacheKey = DateText(GetNow()) + "|" + text;
  if (cacheKey == showsTodayCache.first) return showsTodayCache.second;
  const JsonValue log = Json::ParseOrNull(text);
  int count = 0;
  if (log.IsObject()) {
    const std::string today = DateText(GetNow());
    std::string latest;
    for (const auto& [date, times] : log.AsObject())
      latest = std::max(latest, date);
    // With fixed-width dates a plain text comparison tells whether the log already holds a later
    // day.
    if (!latest.empty() && today < latest) {
      // The device's clock is behind the log: no more videos until it catches up.
      std::string digits = latest;
      std::erase(digits, kDateSeparator[0]);
      int number = 0;
      try {
        number = std::stoi(digits);
      } catch (const std::exception&) {
        number = 0;
      }
      // The number is at least ten million, even when the digits cannot be read, so the count
      // exceeds any real list of intervals and CanShowMoreToday answers no.
      count = std::max(10'000'000, number);
    } else if (log.Has(today)) {
      count = static_cast<int>(TextsOf(log.Get(today)).size());
    }
  } else if (Application::isEditor() || BuildEdition::get_IsTestBuild()) {
    Log::Warning("Rewarded videos: {} holds no object: {}", kShowLogKey, text);
  }
  showsTodayCache = {cacheKey, count};
  return count;
}

std::pair<int, DateTime> AdScheduler::GetLastShowTimeToday(DateTime day) {
  // The lowest int with the minimum date stands for no show on that day; NextUnlock turns the pair
  // into interval 0 counted from midnight.
  if (!Storage::HasKey(kShowLogKey)) return {std::numeric_limits<int>::min(), DateTime::MinValue};
  const JsonValue log = ReadLog();
  const std::vector<std::string> times = TextsOf(log.Get(DateText(day)));
  if (times.empty()) return {std::numeric_limits<int>::min(), DateTime::MinValue};
  // Times have a fixed width too, so the greatest text is the latest time, whatever their order in
  // the list.
  const std::string last = *std::ranges::max_element(times);
  const std::optional<DateTime> parsed = DateTime::TryParse(DateText(day) + " " + last);
  if (!parsed) {
    Log::Warning("Rewarded videos: the time {} is unreadable", last);
    return {std::numeric_limits<int>::min(), DateTime::MinValue};
  }
  // The index counts from 0, so three shows give 2. The time was logged in UTC and is marked as
  // such again after parsing.
  return {static_cast<int>(times.size()) - 1, parsed->WithKind(DateTimeKind::Utc)};
}

bool AdScheduler::IsTodayBeforeLog() {
  if (!Storage::HasKey(kShowLogKey)) return false;
  const JsonValue log = Json::ParseOrNull(Storage::GetString(kShowLogKey));
  if (!log.IsObject() || log.AsObject().empty()) return false;
  // The oldest day is sought here, whereas GetShowsToday looks at the newest. So this is true only
  // when the clock is earlier than every day in the log.
  std::string earliest = log.AsObject().begin()->first;
  for (const auto& [date, times] : log.AsObject())
    earliest = std::min(earliest, date);
  return DateText(GetNow()) < earliest;
}

// Adds the day without any show, so the log's newest day is at least this one. A device whose
// clock is still on an earlier day then gets the blocking count from GetShowsToday.
void AdScheduler::EnsureDayEntry(DateTime day) {
  const std::string date = DateText(day);
  const JsonValue stored = Json::ParseOrNull(Storage::GetString(kShowLogKey));
  if (Storage::HasKey(kShowLogKey) && stored.IsObject()) {
    // A day already present keeps its times, as overwriting it would set its count back to 0.
    if (stored.Has(date)) return;
    JsonValue log = stored;
    log[date] = JsonList();
    SaveLog(&log);
    return;
  }
  // Reached when the log is missing or is no object; it is then replaced by one that holds only
  // this day.
  const JsonValue log = JsonObject{{date, JsonValue(JsonList())}};
  SaveLog(&log);
}

void AdScheduler::PruneLog() {
  if (!Storage::HasKey(kShowLogKey)) return;
  const JsonValue log = Json::ParseOrNull(Storage::GetString(kShowLogKey));
  // With one day or none there is nothing to drop, so storage is not written.
  if (!log.IsObject() || log.AsObject().size() < 2) return;
  std::string keep;
  for (const auto& [date, times] : log.AsObject())
    keep = std::max(keep, date);
  const JsonValue pruned = JsonObject{{keep, log.Get(keep)}};
  SaveLog(&pruned);
}

void AdScheduler::SaveLog(const JsonValue* log) {
  // A null pointer stores an empty log.
  const std::string text = Json::Serialize(log ? *log : JsonValue(JsonObject()));
  Storage::SetString(kShowLogKey, text.empty() ? kLogFallback : text);
}

// ---- The shop's offer

std::string AdScheduler::GetOfferBlockReason() {
  if (!instance) return "there is no ad scheduler";
  if (!instance->get_IsEnabled()) return "rewarded videos are off";
  // Waiting is let through because its moment is judged below, from the log and the intervals.
  if (!instance->IsState<VideoIdleState>() && !instance->IsState<VideoWaitingState>()) {
    return "a video is " + instance->state->get_Name();
  }
  const std::optional<DateTime> unlock = NextUnlock();
  if (!unlock) return "no video is left today";
  // An unlock moment equal to now no longer blocks.
  if (*unlock > GetNow()) return "the next video unlocks at " + unlock->ToString("HH:mm") + " UTC";
  return "";
}

std::string AdScheduler::GetOfferText() {
  const bool gems = GetRewardCurrency() == GemsCurrency::GemsKey;
  return fmt::format("+{} {}", GetRewardAmount(),
                     Localizer::GetForCount(gems ? "shop.gems" : "shop.coins", GetRewardAmount()));
}

void AdScheduler::OfferClicked() {
  if (!instance || !GetOfferBlockReason().empty()) return;
  // The check above has shown that the moment has passed, so WaitUntil goes straight on to
  // loading.
  if (const std::optional<DateTime> unlock = NextUnlock()) instance->WaitUntil(*unlock);
}

// ---- Interstitials between screens

namespace {

class CallbackAdRequest : public AdRequests {
 public:
  std::string GetSkipReason() override { return ""; }
};

}  // namespace

void AdScheduler::ShowInterstitial(std::function<void()> onShown) {
  auto request = std::make_shared<CallbackAdRequest>();
  request->get_Task().ContinueWith([onShown = std::move(onShown)](Task<KitAdResult> done) {
    // Runs for a show that ended with any result, whatever its status. A failed request, or one
    // that found no ad, does not call it.
    if (done.IsCompletedSuccessfully() && onShown) onShown();
  });
  // The continuation is attached first, and from here on the request keeps itself alive after the
  // local pointer is gone.
  request->RequestInterstitial();
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr char kModelKey[] = "deviceModel";
constexpr char kIdTailKey[] = "idTail";
constexpr char kPlayerIdKey[] = "playerId";
constexpr char kBuildKey[] = "build";
constexpr char kApplicationIdSetting[] = "ads.applicationId";
constexpr char kSecurityTokenSetting[] = "ads.securityToken";

void KitDiagnostic(std::string_view text) {
  if (BuildEdition::get_IsTestBuild()) Log::Info("Ad kit: {}", text);
}

// An empty answer means that the player is not known yet; StartRoutine holds the kit back until
// there is an id.
std::string PlayerId() {
  return OnlineServices::Instance ? OnlineServices::Instance->AccountId : "";
}

std::string IdTail(const std::string& id) {
  // An id of up to four characters is returned whole, which also keeps the subtraction from going
  // below zero.
  return id.size() <= 4 ? id : id.substr(id.size() - 4);
}

}  // namespace

Routine AdScheduler::StartRoutine() {
  // Qualified because the member WaitUntil, which takes a date, would otherwise be found first.
  co_await quenzo::WaitUntil([] { return static_cast<bool>(OnlineServices::Instance); });
  co_await quenzo::WaitUntil([] { return !PlayerId().empty(); });
  CoroutineHost::get_Instance()->StartCoroutine(StartKitCoroutine());
  co_await quenzo::WaitUntil([] { return kitStarted; });
  // The server's day is needed below, so times under 0 are waited out.
  co_await quenzo::WaitUntil([] { return ServerClock::get_ServerTimeSeconds() >= 0; });
  try {
    EnsureDayEntry(DateTime::FromUnixSeconds(ServerClock::get_ServerTimeSeconds()));
  } catch (const std::exception& failure) {
    // A failure here is only logged, and pruning still follows.
    Log::Warning("Rewarded videos: the show log could not gain the server's day: {}", failure.what());
  }
  // Comes after the day entry, so what remains is the server's day or a later one already logged.
  PruneLog();
}

Routine AdScheduler::StartKitCoroutine() {
  co_await NextFrame();
  co_await quenzo::WaitUntil([] { return SegmentAssignment::Instance && SegmentAssignment::Instance->settingsReady; });
  // A second run that waited alongside the first ends here and does not start the kit twice.
  if (kitStarted) co_return;
  AcceptCookiesOnIos();
  AdKit::SetLogging(1);
  const std::string playerId = PlayerId();
  if (const AttributionAdapter* tracker = AnalyticsFacade::get_AttributionTracker()) {
    tracker->SetCustomerUserId(playerId);
  }
  if (!TrainingState::get_IsTrainingFinished() || MatchSceneInitializer::CurrentSetupObject) {
    Log::Info("{}", Application::isEditor()
                        ? "Ad kit: waiting for the tutorial and the match (editor)"
                        : "Ad kit: waiting until the tutorial is done and no match is being set up");
    // The wait ends only when the training is finished and no match is being set up at the same
    // moment.
    co_await quenzo::WaitUntil(
        [] { return TrainingState::get_IsTrainingFinished() && !MatchSceneInitializer::CurrentSetupObject; });
  }
  // Taken after the waiting, so the kit gets the count as it stands at its start.
  const std::string purchases = std::to_string(Storage::GetInt(StoreManager::kPurchaseCountKey, true));
  OrderedMap<std::string, std::string> parameters{{kModelKey, SystemInfo::deviceModel()},
                                                  {kIdTailKey, IdTail(playerId)},
                                                  {kPlayerIdKey, playerId},
                                                  {OffersHelper::kPurchaseProperty, purchases}};
  KitDiagnostic(fmt::format("starting for player {}", playerId));
  // Unset on iOS, false everywhere else.
  std::optional<bool> option;
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) option = false;
  // The shipped credentials are settings; the server's may replace them.
  const std::string applicationId = experimentApplicationId == kDefaultApplicationId
                                        ? Settings::GetString(kApplicationIdSetting, kDefaultApplicationId)
                                        : experimentApplicationId;
  // Only the built-in default is looked up in the settings; a token that differs from it is passed
  // on unchanged.
  const std::string securityToken = experimentSecurityToken == kDefaultSecurityToken
                                        ? Settings::GetString(kSecurityTokenSetting, kDefaultSecurityToken)
                                        : experimentSecurityToken;
  try {
    AdKit::Start(applicationId, securityToken, playerId, parameters, option);
  } catch (const ArgumentError& failure) {
    // The server's settings may name no application: then no ad is shown in this run.
    Log::Warning("The ad kit cannot start: {}", failure.what());
    // The flag stays false, so a later run of this coroutine may try again.
    co_return;
  }
  KitDiagnostic("started with application " + applicationId);
  AdKit::PutUserProperty(kModelKey, SystemInfo::deviceModel());
  AdKit::PutUserProperty(kBuildKey, VersionTag::get_VersionTag());
  OffersHelper::SetPurchaseProperty(purchases);
  OffersHelper::PutUserProperty(kPlayerIdKey, playerId);
  // Raised only after the kit and its user properties are set, since StartRoutine goes on as soon
  // as it sees the flag.
  kitStarted = true;
}

void AdScheduler::AcceptCookiesOnIos() {
  KitDiagnostic("cookies are accepted");
}

}  // namespace quenzo
