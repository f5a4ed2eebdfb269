/*
 * Queues local reminders when the player leaves and drops them when the player returns. Start and
 * an unpause clear the queue; a pause, a quit and the component's end each rebuild it through
 * ScheduleAll, which empties it first and then tries the gift, the egg, the free box and the
 * return reminders in turn. Each of these works out a time from the present local time and goes
 * through ScheduleOne, which fills in the notification and hands it over. The gift, egg and box
 * steps give up quietly when there is nothing to wait for.
 */
#include "game/services/notifications/local_notification_scheduler.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/device/application.h"
#include "engine/device/notification_services.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/timing/timed_log_scope.h"
#include "game/localization/localizer.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rewards/lobby_gift.h"
#include "game/progression/rewards/reward_box.h"

namespace quenzo {

QUENZO_REGISTER(LocalNotificationScheduler);

namespace {

constexpr char kGameName[] = "Quenzo";
constexpr char kRustyWeapons[] = "Your weapons are getting rusty!";
constexpr char kPlay[] = "Play";
constexpr char kArenaMissesYou[] = "The arena misses you. Come back for a match!";
constexpr char kFight[] = "Fight";
constexpr char kComeBack[] = "Come back";

// The life-cycle scopes speak in test builds on a device; in the editor they would only add noise.
bool ScopesLog() {
  return BuildEdition::get_IsTestBuild() && !Application::isEditor();
}

DateTime LocalNow() {
  return Clock::UtcNow().ToLocalTime();
}

// Late at night and early in the morning a reminder plays a soft sound of its own.
void ApplyNightSound(LocalNotification& notification) {
  const int hour = notification.fireDate.Hour();
  // Night runs from 22:00 to 9:59: 21:59 and 10:00 keep the sound already set, while 22:00 and
  // 9:59 take the night sound. The hour tested is that of delivery, not of scheduling.
  if (hour > 21 || hour <= 9) notification.soundName = LocalNotificationScheduler::kNightSound;
}

void ScheduleOne(DateTime fireDate, const std::string& body, const std::string& action, bool nightSound) {
  LocalNotification notification{fireDate.WithKind(DateTimeKind::Local), body, action, ""};
  if (nightSound) ApplyNightSound(notification);
  NotificationServices::ScheduleLocalNotification(notification);
}

}  // namespace

void LocalNotificationScheduler::Describe(Schema<LocalNotificationScheduler>&) {}

LocalNotificationScheduler::LocalNotificationScheduler() {
  messages.reserve(4);
  if (PlatformInfo::get_Platform() == PlatformInfo::kAndroid) {
    messages = {{kGameName, kRustyWeapons, kPlay},
                {kGameName, kArenaMissesYou, kFight},
                {kGameName, kRustyWeapons, kFight},
                {kGameName, kArenaMissesYou, kPlay}};
  } else {
    messages = {{kRustyWeapons, kComeBack, kRustyWeapons}, {kArenaMissesYou, kComeBack, kArenaMissesYou}};
  }
}

void LocalNotificationScheduler::Start() {
  const TimedLogScope scope("LocalNotificationScheduler starts", ScopesLog());
  // A fresh start counts as the player's return, so reminders queued by an earlier run are dropped
  // here rather than waiting for an unpause.
  CancelAll();
}

void LocalNotificationScheduler::OnApplicationPause(bool paused) {
  const TimedLogScope scope(fmt::format("LocalNotificationScheduler paused: {}", paused), ScopesLog());
  if (paused) {
    ScheduleAll();
  } else {
    CancelAll();
  }
}

void LocalNotificationScheduler::OnApplicationQuit() {
  const TimedLogScope scope("LocalNotificationScheduler quits", ScopesLog());
  ScheduleAll();
}

void LocalNotificationScheduler::OnDestroy() {
  const TimedLogScope scope("LocalNotificationScheduler ends", ScopesLog());
  ScheduleAll();
}

void LocalNotificationScheduler::CancelAll() {
  NotificationServices::ClearLocalNotifications();
  NotificationServices::CancelAllLocalNotifications();
}

void LocalNotificationScheduler::ScheduleAll() {
  // Quitting follows a pause, and the component ends after that: each schedules the same set, so the one before goes.
  NotificationServices::CancelAllLocalNotifications();
  ScheduleGiftNotification();
  ScheduleEggNotification();
  ScheduleRewardBoxNotification();
  ScheduleReturnReminders();
}

void LocalNotificationScheduler::ScheduleGiftNotification() {
  const Ref<LobbyGift> gift = LobbyGift::Instance;
  // A gift that is already due needs no reminder, and one with no known time left gives no date to
  // set.
  if (!gift || gift->IsDue()) return;
  const std::optional<int64_t> seconds = gift->GetSecondsLeft();
  if (!seconds) return;
  ScheduleOne(LocalNow().AddSeconds(static_cast<double>(*seconds)), Localizer::Get("notifications.giftBody"),
              Localizer::Get("notifications.giftAction"), true);
}

void LocalNotificationScheduler::ScheduleEggNotification() {
  if (!EggsManager::get_HasInstance()) return;
  const Ref<EggsManager> manager = EggsManager::get_Instance();
  std::optional<std::int64_t> soonest;
  for (const std::shared_ptr<Egg>& egg : manager->GetEggs()) {
    if (egg->get_HatchKind() != EggHatchKind::Timed || egg->IsReadyToHatch()) continue;
    const std::optional<std::int64_t> left = egg->GetTimeLeft();
    // Keeps the smallest time left, so at most one egg reminder is queued: 500, 120 and 300
    // seconds leave 120. An egg without a time is passed over.
    if (left && (!soonest || *left < *soonest)) soonest = left;
  }
  if (!soonest) return;
  const TimedLogScope scope(fmt::format("An egg hatches in {} seconds", *soonest), BuildEdition::get_IsTestBuild());
  ScheduleOne(LocalNow().AddSeconds(static_cast<double>(*soonest)), Localizer::Get("notifications.eggBody"),
              Localizer::Get("notifications.eggAction"), true);
}

void LocalNotificationScheduler::ScheduleRewardBoxNotification() {
  if (PlayerExperience::GetHighestReachedLevel() < 2 || !RewardBox::get_Instance()) return;
  const TimeSpan left = RewardBox::GetFreeBoxTimeLeft();
  const TimedLogScope scope(fmt::format("The free box comes in {} seconds", left.TotalSeconds()),
                            BuildEdition::get_IsTestBuild());
  // Rounds to whole seconds before the test, so a box that is ready, overdue or 0.4 seconds away
  // gets no reminder, while 0.6 seconds rounds to 1 and still gets one.
  if (std::nearbyint(left.TotalSeconds()) < 1) return;
  ScheduleOne(LocalNow() + left, Localizer::Get("notifications.boxBody"), Localizer::Get("notifications.boxAction"),
              true);
}

DateTime LocalNotificationScheduler::ReminderTime(DateTime date) {
  return date.Date().AddHours(16).AddMinutes(Random::Range(-30.0f, 30.0f));
}

void LocalNotificationScheduler::ScheduleReturnReminders() {
  const DateTime now = LocalNow();
  std::vector<DateTime> times;
  // Test builds queue four more reminders within ten minutes, so six in all against two elsewhere.
  if (BuildEdition::get_IsTestBuild()) {
    times = {now.AddSeconds(40), now.AddMinutes(1.5), now.AddMinutes(5), now.AddMinutes(10)};
  }
  times.push_back(ReminderTime(now.AddDays(3)));
  times.push_back(ReminderTime(now.AddDays(7)));
  // A random start varies the text, and the modulo then steps through the list from there: with
  // four messages and a start of 3, two reminders take messages 3 and 0. The list must not be
  // empty, or the modulo would divide by zero.
  const int start = Random::Range(0, static_cast<int>(messages.size()));
  for (std::size_t i = 0; i < times.size(); ++i) {
    const NotificationMessage& message = messages[(start + i) % messages.size()];
    // The three-day and seven-day reminders fall between 15:30 and 16:30, outside the night hours,
    // so no night sound is asked for.
    ScheduleOne(times[i], message.body, message.action, false);
  }
}

}  // namespace quenzo
