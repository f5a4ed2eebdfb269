/*
 * Runs paid periods one after another from a stored queue of kinds, whose head is the period now
 * running and whose rest wait their turn. Activate starts a period or adds to the queue; Update
 * watches the end once a second and either moves to the next entry or clears everything. The dates
 * and the queue are kept in storage, so Start can pick the period up again. Apart from this,
 * coroutines fetch the switch that tells whether premium is offered and store it.
 */
#include "game/progression/premium/premium_account.h"

#include <array>

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/premium_rules.h"
#include "game/core/json/json.h"
#include "game/core/platform/platform_info.h"
#include "game/core/util/game_util.h"
#include "game/localization/localizer.h"
#include "game/match/player/player_controller.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_requests.h"
#include "game/online/web/www_helpers.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

// Indexed by Kind, from kOneDay to kMonth. kNone lies past the end, so lookups go through
// DaysOfKind, which checks the range.
constexpr std::array kDaysByKind = {1, 3, 7, 30};
constexpr float kTickSeconds = 1;
constexpr float kSwitchPollSeconds = 20 * 60;
constexpr char kSwitchMember[] = "enabled";

std::vector<std::string> LoadQueue() {
  const std::string text = Storage::GetString(PremiumAccount::kQueueKey);
  return text.empty() ? std::vector<std::string>() : Text::Split(text, ',');
}

void StoreQueue(const std::vector<std::string>& queue) {
  Storage::SetString(PremiumAccount::kQueueKey, Text::Join(queue, ","));
}

void FlushPreferences() {
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) PlayerPrefs::Save();
}

// An integer 1 is stored as 1 and any other integer as 0. A reply without the member, or one that
// cannot be read, leaves the stored switch as it was.
void StoreSwitch(const std::string& reply) {
  const JsonValue document = Json::ParseOrNull(reply);
  const JsonValue* enabled = document.Find(kSwitchMember);
  if (!document.IsObject() || (enabled && !enabled->IsInt())) {
    Log::Warning("The premium switch's reply cannot be read: \"{}\"", reply);
  } else if (enabled) {
    Storage::SetInt(ProgressKeys::get_PremiumOfferEnabledKey(), enabled->AsInt64() == 1 ? 1 : 0);
  }
}

}  // namespace

QUENZO_REGISTER(PremiumAccount);

float PremiumAccount::get_PurchaseBonusFactor() {
  if (!Instance) {
    Log::Error("There is no premium account to ask for the purchase bonus");
    return 1;
  }
  return PurchaseBonusFactorOf(GetRunningKind());
}

// A kind outside the rules' table, as when no period runs, gives 1 and so leaves a purchase
// unchanged.
float PremiumAccount::PurchaseBonusFactorOf(int kind) {
  const std::vector<float>& factors = PremiumRules::Get().premiumPurchaseFactors;
  return kind >= kOneDay && kind < std::ssize(factors) ? factors[kind] : 1;
}

int PremiumAccount::RewardFactorOfRules() {
  return PremiumRules::Get().premiumRewardFactor;
}

bool PremiumAccount::OpensMap(const std::string& sceneName) {
  return Instance && Instance->isActive && MapGroups::get_LockedMapPrices().contains(sceneName);
}

// Reads the head of the stored queue, not `isActive`. An empty queue or a head that is no number
// gives kNone.
int PremiumAccount::GetRunningKind() {
  const std::vector<std::string> queue = LoadQueue();
  return queue.empty() ? kNone : TryParse<int>(queue.front()).value_or(kNone);
}

int PremiumAccount::GetQueuedDays() {
  const std::vector<std::string> queue = LoadQueue();
  int days = 0;
  // Starts at 1 because the head is already running. A queue of "0,2,3" gives 7 + 30 = 37 days,
  // and an entry that is no number counts as one day.
  for (size_t i = 1; i < queue.size(); ++i) {
    days += DaysOfKind(TryParse<int>(queue[i]).value_or(kOneDay));
  }
  return days;
}

int PremiumAccount::DaysOfKind(int kind) {
  return kind >= kOneDay && kind <= kMonth ? kDaysByKind[kind] : 0;
}

bool PremiumAccount::get_IsActiveForMatch() const {
  const Ref<PlayerController> player = PlayerController::Local();
  // The local player remembers whether premium was on when he spawned, which carries the status
  // past an end in mid-match.
  return isActive || (player && player->get_HadPremiumAtSpawn());
}

void PremiumAccount::Start() {
  Instance = this;
  queuedDays = GetQueuedDays();
  // Both dates must be readable. If either is not but the queue still names a kind, that period
  // starts again at its full length, since nothing tells how much of it was used.
  isActive = GameUtil::TryGetStoredDateTime(kPeriodStartKey, periodStart) &&
             GameUtil::TryGetStoredDateTime(kPeriodEndKey, periodEnd);
  // The dates are lost, but the period was paid for.
  if (!isActive && GetRunningKind() != kNone) StartPeriod(GetRunningKind());
  // A period that ran out while the game was closed shows zero here and stays active until
  // Update's first tick moves on or clears it.
  if (isActive) timeLeft = std::max(periodEnd - DateTime::UtcNow(), TimeSpan::Zero);
  DontDestroyOnLoad(gameObject());
  StartCoroutine(&PremiumAccount::PollSwitch);
}

void PremiumAccount::Update() {
  if (!isActive || Time::realtimeSinceStartup() - lastTickTime < kTickSeconds) return;
  lastTickTime = Time::realtimeSinceStartup();
  timeLeft = periodEnd - DateTime::UtcNow();
  if (timeLeft < TimeSpan::Zero && !StartNextQueued()) Clear();
}

// The head of the queue must name the running period, so a first purchase goes to the front and a
// later one to the back. With "1" running, buying kind 2 stores "1,2" and leaves 7 queued days.
void PremiumAccount::Activate(int kind) {
  std::vector<std::string> queue = LoadQueue();
  if (GetRunningKind() == kNone) {
    StartPeriod(kind);
    // An unreadable head gives way to the period that now runs.
    if (!queue.empty()) queue.erase(queue.begin());
    queue.insert(queue.begin(), std::to_string(kind));
  } else {
    queue.push_back(std::to_string(kind));
  }
  StoreQueue(queue);
  // Counted from storage, so the queue must be stored before this.
  queuedDays = GetQueuedDays();
  // A new purchase withdraws the notice that the last period has ended.
  expiredNoticePending = false;
  FlushPreferences();
}

// Sets and stores the dates only; keeping the queue's head in step is the caller's part.
void PremiumAccount::StartPeriod(int kind) {
  isActive = true;
  periodStart = DateTime::UtcNow();
  periodEnd = periodStart.AddDays(DaysOfKind(kind));
  timeLeft = periodEnd - periodStart;
  Storage::SetString(kPeriodStartKey, periodStart.ToString("s"));
  Storage::SetString(kPeriodEndKey, periodEnd.ToString("s"));
}

// Drops the finished head and starts the next entry from the present moment, so time that passed
// since the old end is not taken from it. Returns false when no kind is left to run.
bool PremiumAccount::StartNextQueued() {
  std::vector<std::string> queue = LoadQueue();
  if (!queue.empty()) queue.erase(queue.begin());
  // Stored before the calls below, because GetQueuedDays and GetRunningKind both read the queue
  // back from storage.
  StoreQueue(queue);
  queuedDays = GetQueuedDays();
  if (GetRunningKind() == kNone) return false;

  StartPeriod(GetRunningKind());
  Changed.Raise();
  FlushPreferences();
  return true;
}

void PremiumAccount::Clear() {
  // Lowered before the event, so listeners already read a reward factor of 1. The expiry notice is
  // set only after they have run.
  isActive = false;
  Changed.Raise();
  for (const char* key : {kPeriodStartKey, kPeriodEndKey, kQueueKey}) {
    Storage::SetString(key, "");
  }
  timeLeft = TimeSpan::Zero;
  queuedDays = 0;
  shownDays = 0;
  expiredNoticePending = true;
}

// The time left is read from the period's end as the text is asked for: the tick's last reading may be up to a second
// old, and a period that has just begun would read its whole length, a day as "1 day" before its first tick.
std::string PremiumAccount::GetTimeLeftText() {
  if (!isActive) return {};
  const TimeSpan left = std::max(periodEnd - DateTime::UtcNow(), TimeSpan::Zero);
  const TimeSpan total = left + TimeSpan::FromDays(queuedDays);
  // A day or less is counted down on the clock, from 24:00:00 at the very moment a day begins, with the first day's
  // medal.
  if (total <= TimeSpan::FromDays(1)) {
    shownDays = total > TimeSpan::Zero ? 1 : 0;
    // Whole days are folded into the hours, so exactly one day reads 24:00:00 and not 00:00:00.
    const int hours = total.Days() * 24 + total.Hours();
    return fmt::format("{:02}:{:02}:{:02}", hours, total.Minutes(), total.Seconds());
  }
  // A started day counts as a whole one: 1.5 days left with 7 queued shows 2 + 7 = 9.
  shownDays = queuedDays + Mathf::CeilToInt(static_cast<float>(left.TotalDays()));
  return Text::Format(Localizer::Get("premium.daysLeft"), shownDays);
}

Routine PremiumAccount::PollSwitch() {
  co_await WaitUntil(&TrainingState::get_IsTrainingFinished);
  while (true) {
    co_await RequestSwitch();
    co_await NextFrame();
    // Measured from the last request, whoever made it, so one made on resuming also puts off the
    // next poll.
    co_await WaitUntil([this] { return Time::realtimeSinceStartup() - lastRequestTime >= kSwitchPollSeconds; });
  }
}

Routine PremiumAccount::RequestSwitch() {
  // The poll and a resume can both get here; the flag keeps a second request from starting while
  // one is under way.
  if (requestInProgress) co_return;
  // Noted before the early exits, so a missing address or a failed request also waits the full
  // twenty minutes before the next poll.
  lastRequestTime = Time::realtimeSinceStartup();
  const std::string url = ServerUrls::get_ProfileDataUrl();
  if (url.empty()) co_return;
  const WWW request = WebRequests::Get(url);
  if (!request) co_return;

  // Raised only once there is a request to wait for, so the exits above cannot leave it set.
  requestInProgress = true;
  co_await request;
  requestInProgress = false;
  if (request.error().empty()) {
    StoreSwitch(WwwHelpers::GetResponseText(request));
  } else {
    Log::Warning("The premium switch could not be fetched: {}", request.error());
  }
}

void PremiumAccount::OnApplicationPause(bool paused) {
  if (!paused) StartCoroutine(&PremiumAccount::RequestSwitchAfterResume);
}

// Lets three frames pass after the game resumes before it asks for the switch.
Routine PremiumAccount::RequestSwitchAfterResume() {
  constexpr int kSettlingFrames = 3;
  for (int frame = 0; frame < kSettlingFrames; ++frame) {
    co_await NextFrame();
  }
  co_await RequestSwitch();
}

}  // namespace quenzo
