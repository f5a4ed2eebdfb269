#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The texts of a come-back reminder; only the body and the action reach a notification.
struct NotificationMessage {
  std::string title;
  std::string body;
  std::string action;
};

// Schedules the device's local notifications while the game is in the background and takes them away when the player
// is back: reminders of the gift egg, of the next egg to hatch, of the free reward box, and come-back reminders three
// and seven days on.
class LocalNotificationScheduler : public ScriptBehaviour {
 public:
  static void Describe(Schema<LocalNotificationScheduler>& schema);
  LocalNotificationScheduler();

  static constexpr char kNightSound[] = "night_chime";

  void CancelAll();
  void ScheduleAll();
  void ScheduleGiftNotification();
  void ScheduleEggNotification();
  void ScheduleRewardBoxNotification();
  void ScheduleReturnReminders();
  // 16:00 on the date's day, give or take half an hour, local time.
  static DateTime ReminderTime(DateTime date);

  std::vector<NotificationMessage> messages;

 private:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
};

}  // namespace quenzo
