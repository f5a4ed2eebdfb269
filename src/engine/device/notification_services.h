// Local notifications, the icon badge and the push token. All of it is kept in the profile, so a notification that
// falls due while the game is closed is found delivered at the next start. No push message ever arrives here.
#pragma once

#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/date_time.h"
#include "engine/base/event.h"

namespace quenzo {

struct LocalNotification {
  DateTime fireDate;  // Local time, unless its kind is Utc.
  std::string alertBody;
  std::string alertAction;
  std::string soundName;
};

class NotificationServices {
 public:
  // Bits of the mask given when registering.
  static constexpr int kBadge = 1;
  static constexpr int kSound = 2;
  static constexpr int kAlert = 4;

  static void ScheduleLocalNotification(const LocalNotification& notification);
  // Those still to come, and those that have fallen due; both in the order scheduled.
  static std::vector<LocalNotification> scheduledLocalNotifications();
  static std::vector<LocalNotification> localNotifications();
  static void CancelAllLocalNotifications();  // Drops the scheduled ones.
  static void ClearLocalNotifications();      // Drops the delivered ones.
  static void ClearRemoteNotifications() {}

  static int badgeNumber();
  static void set_badgeNumber(int number);

  // In the next frame either the token is there and Registered gives it as hexadecimal text, or, without a network,
  // registrationError is set and RegistrationFailed gives that.
  static void RegisterForNotifications(int types);
  static void UnregisterForRemoteNotifications();
  static int enabledNotificationTypes();
  static Bytes deviceToken();  // Empty while not registered.
  static std::string registrationError();
  static Event<std::string>& Registered();
  static Event<std::string>& RegistrationFailed();
};

}  // namespace quenzo
