/*
 * Registers the device for push messages and reports its token to the game's server. TryRegister
 * subscribes to the device's answers and asks for a token; OnTokenReceived starts SendToken, which
 * waits for the online account, posts the form and, on Android, stores the accepted token with its
 * date. That stored record is what later holds TryRegister back for two days and what a resume
 * sends again. One send runs at a time, guarded by a flag.
 */
#include "game/services/notifications/remote_notifications.h"

#include "engine/base/bytes.h"
#include "engine/base/clock.h"
#include "engine/base/crypto.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/notification_services.h"
#include "engine/device/player_prefs.h"
#include "engine/device/settings.h"
#include "engine/device/system_info.h"
#include "engine/net/http/www.h"
#include "engine/net/http/www_form.h"
#include "engine/scene/routine.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/player_options.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_info.h"
#include "game/core/timing/timed_log_scope.h"
#include "game/localization/localizer.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_requests.h"
#include "game/progression/levels/player_experience.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(RemoteNotifications);

namespace {

constexpr char kNoPurchase[] = "never";
constexpr int kAllTypes = 7;  // Alert, badge and sound.

void Diagnostic(std::string_view text) {
  if (BuildEdition::get_IsTestBuild() && !Application::isEditor()) Log::Info("Push: {}", text);
}

int TimeZoneHours() {
  const DateTime utc = Clock::UtcNow();
  const TimeSpan offset = utc.ToLocalTime() - utc.WithKind(DateTimeKind::Unspecified);
  // The cast drops the fraction toward zero: an offset of 5.5 hours is sent as 5 and one of -3.5
  // as -3.
  return static_cast<int>(offset.TotalHours());
}

}  // namespace

void RemoteNotifications::Describe(Schema<RemoteNotifications>&) {}

void RemoteNotifications::Awake() {
  Instance = Ref<RemoteNotifications>(this);
  DontDestroyOnLoad(gameObject());
  if (!Application::isEditor()) ClearNotifications();
}

void RemoteNotifications::OnDestroy() {
  // The handlers are bound to this object, so they go before it does; a later answer would
  // otherwise be meant for a destroyed component.
  NotificationServices::Registered().RemoveAll(this);
  NotificationServices::RegistrationFailed().RemoveAll(this);
  // A newer component may have taken Instance in its Awake, and the end of an older one must leave
  // that alone.
  if (Instance == this) Instance = nullptr;
}

void RemoteNotifications::ClearNotifications() {
  if (Application::isEditor()) return;
  Diagnostic("clearing the delivered notifications");
  if (PlatformInfo::get_Platform() == PlatformInfo::kIos) NotificationServices::set_badgeNumber(0);
  NotificationServices::ClearRemoteNotifications();
}

void RemoteNotifications::OnApplicationPause(bool paused) {
  // Acts on a resume only, and only once SendToken has got past its wait for the account in this
  // run.
  if (Application::isEditor() || paused || !tokenSent) return;
  StartCoroutine(&RemoteNotifications::ResumeRoutine);
}

Routine RemoteNotifications::ResumeRoutine() {
  for (int frame = 0; frame < 3; ++frame)
    co_await NextFrame();
  ClearNotifications();
  ResendStoredToken();
}

bool RemoteNotifications::TryRegister() {
  // False means that nothing was asked of the device, either in the editor or because a token
  // under two days old is stored.
  if (Application::isEditor() || HasRecentRegistration()) return false;
  // Both handlers are in place before the request, so an answer cannot come too early to be heard.
  NotificationServices::Registered().Add(this, &RemoteNotifications::OnTokenReceived);
  NotificationServices::RegistrationFailed().Add(this, &RemoteNotifications::OnRegistrationFailed);
  NotificationServices::RegisterForNotifications(kAllTypes);
  return true;
}

void RemoteNotifications::OnTokenReceived(const std::string& token) {
  if (Application::isEditor()) return;
  Diagnostic("a token has come");
  StartCoroutine(&RemoteNotifications::SendToken, token);
}

void RemoteNotifications::OnRegistrationFailed(const std::string& error) {
  if (!Application::isEditor()) Diagnostic("registration failed: " + error);
}

void RemoteNotifications::ResendStoredToken() {
  const PushRegistrationRecord record = ReadStoredRecord();
  if (!record.token.empty()) StartCoroutine(&RemoteNotifications::SendToken, record.token);
}

bool RemoteNotifications::HasRecentRegistration() {
  return !GetRecentToken().empty();
}

std::string RemoteNotifications::GetRecentToken() {
  const PushRegistrationRecord record = ReadStoredRecord();
  return IsExpired(record) ? "" : record.token;
}

bool RemoteNotifications::IsExpired(const PushRegistrationRecord& record) {
  const std::optional<DateTime> date = DateTime::TryParse(record.date);
  // A record with no readable date, such as the blank one that ReadStoredRecord returns on bad
  // text, counts as expired, which lets TryRegister ask again.
  if (!date) return true;
  // At exactly 48 hours the record has expired; at 47 it still holds.
  return Clock::UtcNow() - *date >= TimeSpan::FromDays(2);
}

PushRegistrationRecord RemoteNotifications::ReadStoredRecord() {
  // The default is an empty object, so a device that has never stored a record logs no warning.
  const std::string text = PlayerPrefs::GetString(kRecordPrefKey, "{}");
  const std::optional<JsonValue> parsed = JsonValue::Parse(text);
  if (!parsed || !parsed->IsObject()) {
    Log::Warning("The stored push registration could not be read");
    return {};
  }
  return {parsed->Get("token").ToText(), parsed->Get("date").ToText(), parsed->Get("version").ToText()};
}

std::string RemoteNotifications::get_RegistrationUrl() {
  return ServerUrls::Of(protocol::path::kPushRegister);
}

Routine RemoteNotifications::SendToken(std::string token) {
  // The token is a secret of this device: the scope names the sender only.
  const TimedLogScope scope("RemoteNotifications sends a token",
                            BuildEdition::get_IsTestBuild() && !Application::isEditor());
  // A second call while one is under way ends here, its token unsent. Each co_return further down
  // clears the flag first, and a new exit must do the same or no later send would run.
  if (sending) co_return;
  sending = true;
  const bool wasMissing = !OnlineServices::Instance;
  while (!OnlineServices::Instance)
    co_await NextFrame();
  // If the service had to be waited for, it gets one more frame before its account is read.
  if (wasMissing) co_await NextFrame();
  while (OnlineServices::Instance->AccountId.empty())
    co_await NextFrame();
  // Set before the post and not taken back on failure, so a later resume still tries the stored
  // token.
  tokenSent = true;

  // Signed by the account, whose token it replaces.
  ServerForm form = ServerForm::SignedByPlayer();
  form.With(protocol::key::kToken, token)
      .With(protocol::key::kPlayer, OnlineServices::Instance->AccountId)
      .With("purchases", Storage::GetInt(StoreManager::kPurchaseCountKey, true));
  const std::string lastPurchase = PlayerPrefs::GetString(kLastPurchasePrefKey);
  form.With("lastPurchase", lastPurchase.empty() ? kNoPurchase : lastPurchase)
      .With("timeZone", TimeZoneHours())
      .With("coins", Storage::GetInt(CoinsCurrency::CoinsKey))
      .With("gems", Storage::GetInt(GemsCurrency::GemsKey))
      .With("level", PlayerExperience::GetHighestReachedLevel())
      .With("language", Localizer::GetLanguageCode())
      .With("notifications", PlayerOptions::get_NotificationsEnabled() ? 1 : 0);
  if (PlatformInfo::get_Platform() == PlatformInfo::kIos) {
    form.With("system", SystemInfo::operatingSystem());
  } else {
    form.With("system", Application::isEditor() ? 0 : -1);
  }
  Diagnostic("sending the registration form");

  const ServerRequest request = form.PostAlways(get_RegistrationUrl());
  if (!request.WasSent()) {
    sending = false;
    co_return;
  }
  co_await request;
  if (!request.WasAnswered()) {
    Diagnostic("the registration failed: " + request.Problem());
    sending = false;
    co_return;
  }
  // An empty reply is not taken as acceptance: nothing is stored, so the old record stands.
  if (request.Reply().empty()) {
    sending = false;
    co_return;
  }
  Diagnostic("the server took the registration");
  if (PlatformInfo::get_Platform() == PlatformInfo::kAndroid) {
    // The date is written in UTC because IsExpired subtracts it from UtcNow; local time would
    // shift the two-day limit by the zone's offset.
    const JsonObject record{{"token", JsonValue(token)},
                            {"date", JsonValue(Clock::UtcNow().ToString(kDateFormat))},
                            {"version", JsonValue(Application::version())}};
    PlayerPrefs::SetString(kRecordPrefKey, Json::Serialize(JsonValue(record)));
  }
  sending = false;
}

}  // namespace quenzo
