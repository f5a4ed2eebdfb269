#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/task.h"
#include "engine/device/ad_kit.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class InterstitialSection;
struct ClientConfig;

// Where the scheduler stands with a rewarded video.
struct VideoState {
  virtual ~VideoState() = default;
  virtual std::string get_Name() const = 0;
};

// Nothing is going on; the overlay is closed.
struct VideoIdleState : VideoState {
  static const std::shared_ptr<VideoIdleState>& get_Instance();
  std::string get_Name() const override { return "idle"; }
};

// The next video unlocks at `until`, UTC.
struct VideoWaitingState : VideoState {
  explicit VideoWaitingState(DateTime until) : until(until) {}
  TimeSpan get_TimeLeft() const;
  std::string get_Name() const override { return "waiting"; }
  DateTime until;
};

// A kit request is running since `start`, in real seconds.
struct VideoLoadingState : VideoState {
  VideoLoadingState();
  explicit VideoLoadingState(float start) : start(start) {}
  float get_StartTime() const { return start; }
  std::string get_Name() const override { return "loading"; }
  float start;
};

class VideoShowCallbacks;

// The kit shows the video; `result` completes with the kit's text.
struct VideoShowingState : VideoState {
  VideoShowingState();
  ~VideoShowingState() override;
  Task<std::string> get_Result() const { return result.task(); }
  void CompleteInEditor(const std::optional<std::string>& text);
  std::string get_Name() const override { return "showing"; }

  float start;
  TaskCompletionSource<std::string> result;
  std::shared_ptr<VideoShowCallbacks> callbacks;
};

// Watched to the end; the reward waits for the overlay to close.
struct VideoCompletedState : VideoState {
  static const std::shared_ptr<VideoCompletedState>& get_Instance();
  std::string get_Name() const override { return "completed"; }
};

// No further video today.
struct VideoExhaustedState : VideoState {
  static const std::shared_ptr<VideoExhaustedState>& get_Instance();
  std::string get_Name() const override { return "exhausted"; }
};

// Loading failed; shown for 3 seconds.
struct VideoFailedState : VideoState {
  VideoFailedState();
  std::string get_Name() const override { return "failed"; }
  float start;
};

struct VideoStateChangedArgs {
  std::shared_ptr<VideoState> newState;
  std::shared_ptr<VideoState> oldState;
};

// What a kit request gave: the ad, the format of which there is none, or the kit's error.
struct VideoRequestOutcome {
  std::optional<KitAd> ad;
  std::optional<int> missingFormat;
  std::optional<KitRequestError> error;
};

// Lets the player earn currency in the currency shop by watching rewarded videos: a few a day, each unlocked some
// minutes after the previous, each paying a configured amount. It is a state machine over the kit's requests and
// shows, with a log of today's shows in the key-value store.
class AdScheduler : public ScriptBehaviour {
 public:
  static void Describe(Schema<AdScheduler>& schema);

  static constexpr char kDefaultApplicationId[] = "quenzo";
  static constexpr char kDefaultSecurityToken[] = "local";
  static inline std::string experimentApplicationId = kDefaultApplicationId;  // The application id at the ad service.
  static inline std::string experimentSecurityToken = kDefaultSecurityToken;  // Its token.
  static constexpr char kShowLogKey[] = "ads.videoShows";
  static constexpr char kPendingRewardKey[] = "ads.videoRewardPending";
  static constexpr int kPendingRewardMarker = 8;
  static constexpr char kPrefab[] = "services/ad_scheduler";

  static Ref<AdScheduler> get_Instance() { return instance; }
  static bool IsIdleOrMissing();
  const std::shared_ptr<VideoState>& get_State() const { return state; }
  template <class T>
  bool IsState() const {
    return dynamic_cast<const T*>(state.get()) != nullptr;
  }
  template <class T>
  std::shared_ptr<T> GetStateAs() const {
    return std::dynamic_pointer_cast<T>(state);
  }
  void SetState(std::shared_ptr<VideoState> next);
  int IncrementLoadFailures();
  void ResetLoadFailures();
  void ResetEnabledCache() { enabledCache.reset(); }
  // With the new state and the previous one.
  Event<const std::shared_ptr<VideoState>&, const std::shared_ptr<VideoState>&> StateChanged;

  bool get_IsEnabled();
  void WaitUntil(DateTime moment);
  // The moment the next video unlocks, as the shop computes it; none when no video is left today.
  static std::optional<DateTime> NextUnlock();
  void StartLoading();
  void ShowVideo();
  void Dismiss();
  void CompleteAndReschedule();
  bool CanShowMoreToday();
  int GetShowsToday();

  static int GrantReward();
  static int RecordShow(DateTime moment);
  static std::string GetRewardCurrency();
  static int GetRewardAmount();
  static std::pair<int, DateTime> GetLastShowTimeToday(DateTime day);
  static bool IsTodayBeforeLog();
  static void EnsureDayEntry(DateTime day);
  static void PruneLog();
  static void SaveLog(const JsonValue* log);
  static DateTime GetNow();
  static void StartRequest(const std::optional<std::string>& label);
  static Task<VideoRequestOutcome> CreateVideoRequest(const std::optional<std::string>& label);
  static void RequestRewardedVideo();
  static const Task<VideoRequestOutcome>& get_PendingRequest() { return pendingRequest; }
  static void set_PendingRequest(Task<VideoRequestOutcome> request) { pendingRequest = std::move(request); }
  static std::string GetGameStateText();
  static void HideShopVideoOffer();

  // Texts of the show log: a date that sorts as text and reads as a number without its separator, and a time of day.
  static std::string DateText(DateTime moment);
  static std::string TimeText(DateTime moment);

  // The kit's start-up, once a run (see ad_kit_startup.cpp).
  static inline bool kitStarted = false;
  static Routine StartKitCoroutine();
  static void AcceptCookiesOnIos();

  // The shop's offer of a video: why it is not made now (empty when it is), its caption, and its button.
  static std::string GetOfferBlockReason();
  static std::string GetOfferText();
  static void OfferClicked();

  // Shows an interstitial between screens; `onShown` is called once it has run to its end.
  static void ShowInterstitial(std::function<void()> onShown);

 private:
  void Awake() override;
  void Start() override;
  Routine StartRoutine();
  void Update() override;
  void OnDestroy() override;
  void OnBack();

  void UpdateLoading(const VideoLoadingState& loading, double timeout);
  void UpdateShowing(VideoShowingState& showing);

  static inline Ref<AdScheduler> instance;
  static inline Task<VideoRequestOutcome> pendingRequest;

  int loadFailures = 0;
  std::shared_ptr<VideoState> state = VideoIdleState::get_Instance();
  BackButtonHandle backHandle;
  std::pair<std::string, int> showsTodayCache{"", 0};
  std::optional<bool> enabledCache;
};

}  // namespace quenzo
