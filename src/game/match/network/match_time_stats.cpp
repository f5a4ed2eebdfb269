/*
 * Adds up frame times in pending counters and moves them into stored totals only in Flush, so the
 * preferences are not written in each frame. Awake loads the totals, and the static getters add
 * pending to total, so their answer does not depend on when the last flush was. A pause flushes
 * inside a match and may drop the room connection; a return, like a start after the first, goes
 * through Resume.
 */
#include "game/match/network/match_time_stats.h"

#include <charconv>

#include "engine/device/notification_services.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/platform_info.h"
#include "game/core/timing/time_source.h"
#include "game/core/util/game_util.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/online/services/online_services.h"
#include "game/services/analytics/analytics_events.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(MatchTimeStats);

namespace {

constexpr char kPlayedKey[] = "stats.secondsPlayed";
constexpr char kOnlineKey[] = "stats.secondsOnline";
constexpr char kLaunchedKey[] = "stats.launchedBefore";

// Public online matches only: those that count towards a player's standing.
bool CountsAsOnline() {
  if (!MatchSceneInitializer::CurrentSetupObject) return false;
  if (MatchNetworkPlayer::OnPeacefulMap() || MatchNetworkPlayer::MatchMode() == GameMode::kLastStanding ||
      MatchNetworkPlayer::MatchMode() == GameMode::kCoop)
    return false;
  if (const Ref<Room> room = RoomNetwork::room()) {
    const std::optional<std::string> lock =
        room->customProperties().Find<std::string>(ConnectScreenController::PasswordKey);
    // A room counts only when it carries the key with an empty password; one that lacks the key is
    // treated like a locked one.
    if (!lock || !lock->empty()) return false;
  }
  return !MatchNetworkPlayer::IsUnrankedMatch();
}

}  // namespace

void MatchTimeStats::LoadTotal(const char* key, float& total) {
  // Written and read with a point whatever the device's language, as `fmt` writes it.
  const std::string text = Storage::GetString(key);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number: "12.5" replaces the total, while "12,5" stops at the comma
  // and changes nothing.
  if (!text.empty() && error == std::errc() && end == text.data() + text.size()) total = value;
}

void MatchTimeStats::FlushTotal(const char* key, float& total, float& pending) {
  if (pending <= 0) return;
  total += pending;
  Log::Info("{} seconds are counted under {}, {} of them new", total, key, pending);
  // Cleared once it is part of the total, or the getters would count it twice: 100 stored and 5
  // pending read as 105 before and after.
  pending = 0;
  Storage::SetString(key, fmt::format("{}", total));
}

float MatchTimeStats::get_TotalSeconds() {
  return Instance ? Instance->totalMatchSeconds + Instance->pendingMatchSeconds : 0;
}

float MatchTimeStats::get_TotalOnlineSeconds() {
  return Instance ? Instance->totalCountedSeconds + Instance->pendingCountedSeconds : 0;
}

void MatchTimeStats::Awake() {
  Instance = this;
  LoadTotal(kPlayedKey, totalMatchSeconds);
  LoadTotal(kOnlineKey, totalCountedSeconds);
  if (PlayerPrefs::GetInt(kLaunchedKey) == 1) {
    StartCoroutine(&MatchTimeStats::Resume, false);
  } else {
    // The first launch only leaves its mark, so resumeTime stays 0 in that run until a return from
    // the background.
    PlayerPrefs::SetInt(kLaunchedKey, 1);
  }
}

void MatchTimeStats::Update() {
  // A touch held down for half a minute on end is a device left lying, not play.
  if (OnlineServices::Instance && OnlineServices::Instance->touchHeld) return;
  pendingMatchSeconds += Time::deltaTime();
  if (CountsAsOnline()) pendingCountedSeconds += Time::deltaTime();
}

void MatchTimeStats::Flush() {
  if (const Ref<TimeSource> clock = TimeSource::get_Instance()) clock->Save();
  FlushTotal(kPlayedKey, totalMatchSeconds, pendingMatchSeconds);
  FlushTotal(kOnlineKey, totalCountedSeconds, pendingCountedSeconds);
}

void MatchTimeStats::OnApplicationPause(bool paused) {
  if (paused) return OnPaused();
  StartCoroutine(&MatchTimeStats::Resume, true);
}

void MatchTimeStats::OnPaused() {
  // Outside a match the pending seconds stay in memory until a later flush.
  if (MatchSceneInitializer::CurrentSetupObject) Flush();
  if (!RoomNetwork::connected()) return;
  disconnectedInBackground = true;
  // Inside a match its clock decides what a pause does to the connection.
  if (NetworkTimeSync::instance) return;
  // The connection is kept only if all three hold, so on Android a pause outside a match clock's
  // care disconnects.
  const bool keep = PlatformInfo::get_Platform() != PlatformInfo::kAndroid && RoomNetwork::isMessageQueueRunning() &&
                    !ConnectScreenController::instance;
  if (keep) return;
  RoomNetwork::set_isMessageQueueRunning(true);
  RoomNetwork::Disconnect();
}

Routine MatchTimeStats::Resume(bool checkDay) {
  // Taken before the two waits, so it tells the moment of the return and not two frames later.
  resumeTime = Time::time();
  co_await NextFrame();
  co_await NextFrame();
  if (PlatformInfo::get_Platform() == PlatformInfo::kIos) NotificationServices::CancelAllLocalNotifications();
  if (checkDay) {
    GameUtil::CheckDailyMarker();
    // Run by the shared host, so the counter is not tied to this object.
    CoroutineHost::get_Instance()->StartCoroutine(AnalyticsEvents::StartDailyCounter());
  }
}

}  // namespace quenzo
