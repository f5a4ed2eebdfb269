/*
 * Simulates the device's notification service on top of one store of the profile. Notifications
 * live in one list of records, and nothing moves them when they fall due: comparing the fire date
 * with the clock at each read decides whether they count as scheduled or delivered. Registration
 * is finished later on the main thread; the stored mask of types marks the device as registered
 * and thereby unlocks the token.
 */
#include "engine/device/notification_services.h"

#include "engine/base/crypto.h"
#include "engine/base/main_thread.h"
#include "engine/device/application.h"
#include "engine/device/key_value_file.h"
#include "engine/device/profile.h"
#include "engine/device/system_info.h"

namespace quenzo {
namespace {

constexpr const char* kLocalKey = "local";
constexpr const char* kBadgeKey = "badge";
constexpr const char* kTypesKey = "registeredTypes";

enum class Stage { Scheduled, Delivered };

// Held in memory, so it does not outlive the process; the next successful registration clears it.
std::string lastRegistrationError;

KeyValueFile& Store() {
  return Profile::Store("notifications");
}

JsonList StoredRecords() {
  const JsonValue& records = Store().Get(kLocalKey);
  return records.IsList() ? records.AsList() : JsonList();
}

DateTime FireDateOf(const JsonValue& record) {
  // A date that cannot be read becomes 1970, so its record counts as delivered and
  // ClearLocalNotifications can drop it.
  return DateTime::TryParse(record["fireDate"].ToText()).value_or(DateTime::UnixEpoch);
}

Stage StageOf(const JsonValue& record) {
  // A notification due exactly now is delivered already.
  return FireDateOf(record) > DateTime::UtcNow() ? Stage::Scheduled : Stage::Delivered;
}

std::vector<LocalNotification> NotificationsAt(Stage stage) {
  std::vector<LocalNotification> notifications;
  for (const JsonValue& record : StoredRecords()) {
    if (StageOf(record) != stage) continue;
    notifications.push_back({.fireDate = FireDateOf(record).ToLocalTime(),
                             .alertBody = record["body"].ToText(),
                             .alertAction = record["action"].ToText(),
                             .soundName = record["sound"].ToText()});
  }
  return notifications;
}

void DropAt(Stage stage) {
  JsonList records = StoredRecords();
  std::erase_if(records, [stage](const JsonValue& record) { return StageOf(record) == stage; });
  Store().Set(kLocalKey, std::move(records));
}

void FinishRegistration(int types) {
  // A failure leaves the stored types alone, so an earlier registration and its token stay in
  // force.
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    lastRegistrationError = "the notification service cannot be reached";
    NotificationServices::RegistrationFailed().Raise(lastRegistrationError);
    return;
  }
  lastRegistrationError.clear();
  // The types must be stored before the event is raised, since deviceToken is empty until they
  // are.
  Store().Set(kTypesKey, types);
  NotificationServices::Registered().Raise(Hex::Encode(NotificationServices::deviceToken()));
}

}  // namespace

void NotificationServices::ScheduleLocalNotification(const LocalNotification& notification) {
  JsonList records = StoredRecords();
  // The date is kept in UTC and turned into local time when read back.
  records.push_back(JsonObject{{"fireDate", notification.fireDate.ToUniversalTime().ToString("o")},
                               {"body", notification.alertBody},
                               {"action", notification.alertAction},
                               {"sound", notification.soundName}});
  Store().Set(kLocalKey, std::move(records));
}

std::vector<LocalNotification> NotificationServices::scheduledLocalNotifications() {
  return NotificationsAt(Stage::Scheduled);
}

std::vector<LocalNotification> NotificationServices::localNotifications() {
  return NotificationsAt(Stage::Delivered);
}

void NotificationServices::CancelAllLocalNotifications() {
  DropAt(Stage::Scheduled);
}

void NotificationServices::ClearLocalNotifications() {
  DropAt(Stage::Delivered);
}

int NotificationServices::badgeNumber() {
  return Store().Get(kBadgeKey).ToInt();
}

void NotificationServices::set_badgeNumber(int number) {
  Store().Set(kBadgeKey, number);
}

void NotificationServices::RegisterForNotifications(int types) {
  MainThread::Post([types] { FinishRegistration(types); });
}

void NotificationServices::UnregisterForRemoteNotifications() {
  Store().Remove(kTypesKey);
}

int NotificationServices::enabledNotificationTypes() {
  return Store().Get(kTypesKey).ToInt();
}

Bytes NotificationServices::deviceToken() {
  // Hashing the device's identifier gives the same token for as long as that identifier stays: 32
  // bytes, or 64 hexadecimal digits. Having the key is what counts, so registering with a mask of
  // 0 yields a token too.
  return Store().Has(kTypesKey) ? Crypto::Sha256("push:" + SystemInfo::deviceUniqueIdentifier()) : Bytes();
}

std::string NotificationServices::registrationError() {
  return lastRegistrationError;
}

Event<std::string>& NotificationServices::Registered() {
  static Event<std::string> event;
  return event;
}

Event<std::string>& NotificationServices::RegistrationFailed() {
  static Event<std::string> event;
  return event;
}

}  // namespace quenzo
