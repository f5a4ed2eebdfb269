// The two timed windows: the sale and the reward multiplier.
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/profile_mark_keys.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/online/config/remote_config.h"
#include "game/online/web/document_fetch.h"
#include "game/online/web/server_urls.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr int64_t kDaySeconds = 24 * 60 * 60;

// The length of the player's own sale. `kDaySeconds` has 64 bits, so the product does too: 3 days
// give 259200.
int64_t LocalWindowSeconds() {
  return PriceRules::Get().devicePromotionDays * kDaySeconds;
}

// For this long after the player's own sale, the server's does not apply.
int64_t HoldOffSeconds() {
  return PriceRules::Get().devicePromotionHoldOffDays * kDaySeconds;
}
constexpr float kEventRetrySeconds = 15;

// Nothing for what is no whole number, or lies so far beyond the calendar that sums of it could overflow.
std::optional<int64_t> WholeNumber(const JsonValue& value) {
  const int64_t limit = DateTime::MaxValue.ToUnixSeconds();
  // The type is tested first, so `AsInt64` is only called on integers.
  if (!value.IsInt() || value.AsInt64() > limit || value.AsInt64() < -limit) return std::nullopt;
  return value.AsInt64();
}

}  // namespace

// Zero stands for a missing key and for text that does not parse. The window code reads zero as
// "no window", so damaged storage simply switches the window off.
int64_t RemoteConfig::ReadStoredLong(const std::string& key) {
  return Storage::HasKey(key) ? TryParse<int64_t>(Storage::GetString(key)).value_or(0) : 0;
}

void RemoteConfig::LoadStoredWindow() {
  storedWindowStart = ReadStoredLong(ProfileMarkKeys::eventWindowStartKey);
  storedWindowMark = ReadStoredLong(ProfileMarkKeys::eventWindowMarkKey);
}

// The early return spares storage a write when there is nothing to clear. `storedWindowMark` is
// left as it is, so it can still hold off the server's sale.
void RemoteConfig::ClearStoredWindowStart() {
  if (storedWindowStart == 0) return;
  Storage::SetString(ProfileMarkKeys::eventWindowStartKey, "0");
  storedWindowStart = 0;
}

// With a window of 1 day and a hold-off of 3, a start at S is active from S + 1 to S + 86399. The
// start is then kept, inactive, until S + 259200, when it is cleared from memory and storage.
bool RemoteConfig::IsLocalWindowActive() {
  if (storedWindowStart == 0) return false;
  const int64_t now = CommonUtils::UnixNowSeconds();
  if (now - HoldOffSeconds() >= storedWindowStart) {
    ClearStoredWindowStart();
    return false;
  }
  return storedWindowStart < now && now - LocalWindowSeconds() < storedWindowStart;
}

// A server sale is held off if it starts before the mark plus the hold-off: with a mark of 1000000
// and 2 days, before 1172800. A sale held off or incomplete is zeroed, so it stays off until
// `DownloadServerEvent` brings new values.
bool RemoteConfig::IsServerWindowRunning() {
  const bool heldOff = storedWindowMark != 0 && eventStart - HoldOffSeconds() < storedWindowMark;
  if (eventStart == 0 || eventDuration == 0 || heldOff) {
    eventStart = 0;
    eventDuration = 0;
    return false;
  }
  const int64_t now = CommonUtils::UnixNowSeconds();
  return eventStart < now && now < eventStart + eventDuration;
}

void RemoteConfig::EvaluateServerEvent() {
  const bool local = IsLocalWindowActive();
  if (local) {
    // The local sale borrows the server's fields, so that `GetSecondsLeft` need not know which of
    // the two is running.
    eventStart = storedWindowStart;
    eventDuration = LocalWindowSeconds();
  }
  // The short circuit matters: `IsServerWindowRunning` may zero the event fields, which now hold
  // the local sale.
  const bool active = local || IsServerWindowRunning();
  // Only a change goes further, so the prompt count is set once per sale and `SaleUpdated` is not
  // raised on every evaluation.
  if (active == std::exchange(eventActive, active)) return;
  if (active) {
    PlayerPrefs::SetInt(PreferenceKeys::get_ShopPromptShowingsLeftKey(), 1);
    PlayerPrefs::Save();
  }
  SaleUpdated.Raise();
}

// `eventActive` dates from the last `EvaluateServerEvent`, so the result can reach zero or below
// between the end of a sale and the next evaluation.
int64_t RemoteConfig::GetSecondsLeft() const {
  return eventActive ? eventStart + eventDuration - CommonUtils::UnixNowSeconds() : 0;
}

Routine RemoteConfig::DownloadServerEvent() {
  if (eventLoading) co_return;
  const BusyScope loading(eventLoading);
  eventRequestTime = Time::realtimeSinceStartup();
  const std::string url = ServerUrls::get_ServerEventUrl();
  if (url.empty()) co_return;

  DocumentFetch fetch(url);
  co_await fetch.FromServer();
  if (fetch.outcome != DocumentFetch::Outcome::Answered) {
    if (Application::isEditor()) fetch.LogFailure();
    // Back-dates the request so that, measured by `kServerEventInterval`, the next one is due in
    // 15 seconds. With an interval of 300 at time 1000 this stores 715, and 715 + 300 is 1015.
    eventRequestTime = Time::realtimeSinceStartup() - kServerEventInterval + kEventRetrySeconds;
    co_return;
  }
  const std::optional<int64_t> start = WholeNumber(fetch.document.Get("start"));
  const std::optional<int64_t> duration = WholeNumber(fetch.document.Get("duration"));
  // Both numbers are needed; otherwise the event already held stays as it was.
  if (!start || !duration) {
    fetch.LogFailure();
    co_return;
  }
  eventStart = *start;
  eventDuration = *duration;
  EvaluateServerEvent();
}

// Due when no time is stored or the interval has passed; text that is no date counts as not due.
// Only the second case sets the counter, so this is more than a query. The time shown is not
// written here.
bool RemoteConfig::IsReminderDue() {
  const std::string text = PlayerPrefs::GetString(kReminderTimeKey);
  if (text.empty()) return true;
  const std::optional<DateTime> shownAt = DateTime::TryParse(Text::Trim(text));
  if (!shownAt || DateTime::UtcNow() - *shownAt < reminderInterval) return false;
  PlayerPrefs::SetInt(kReminderCounterKey, 1);
  return true;
}

void RemoteConfig::ResetMultiplier() {
  multiplierStart = 0;
  multiplierEnd = 0;
  experienceMultiplier = 1;
  currencyMultiplier = 1;
}

// A zero at either end means no window and puts both multipliers back to 1. Outside a complete
// window the multipliers keep their values, so readers must look at `multiplierActive` too.
// `MultiplierChanged` is raised only when that flag flips.
void RemoteConfig::EvaluateMultiplier() {
  bool active = false;
  if (multiplierStart == 0 || multiplierEnd == 0) {
    ResetMultiplier();
  } else {
    const int64_t now = CommonUtils::UnixNowSeconds();
    active = multiplierStart < now && now < multiplierEnd;
    multiplierTimeLeft = TimeSpan((multiplierEnd - now) * TimeSpan::TicksPerSecond);
  }
  if (active != std::exchange(multiplierActive, active)) MultiplierChanged.Raise(active);
}

// The days stand apart from the clock: 90061 seconds give a text for 1 day, then "01:01:01". Under
// a day only the clock is shown.
std::string RemoteConfig::GetMultiplierTimeLeftText() const {
  if (!multiplierActive) return {};
  const TimeSpan left = multiplierTimeLeft;
  const std::string clock = fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
  return left.Days() > 0 ? Text::Format(Localizer::Get("offers.daysShort"), left.Days()) + " " + clock : clock;
}

Routine RemoteConfig::DownloadMultiplier() {
  if (multiplierLoading) co_return;
  const BusyScope loading(multiplierLoading);
  multiplierRequestTime = Time::realtimeSinceStartup();
  const std::string url = ServerUrls::get_MultiplierUrl();
  if (url.empty()) co_return;

  DocumentFetch fetch(url);
  co_await fetch.FromServer();
  const JsonValue& document = fetch.document;
  if (!document.IsObject()) fetch.LogFailure();
  // What is no whole number becomes 0 for the times and 1 for the factors. Nothing is announced
  // here: the new values take effect at the next `EvaluateMultiplier`.
  multiplierStart = WholeNumber(document["start"]).value_or(0);
  multiplierEnd = WholeNumber(document["end"]).value_or(0);
  experienceMultiplier = WholeNumber(document["experience"]).value_or(1);
  currencyMultiplier = WholeNumber(document["coins"]).value_or(1);
}

}  // namespace quenzo
