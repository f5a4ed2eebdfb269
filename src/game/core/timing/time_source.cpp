/*
 * Counts today's play time as a stored total plus the segment that is running since
 * `segmentStart`. Loading starts the first segment, a pause folds the segment into the total, and
 * resuming starts a new one, which leaves the time in the background out. Saving writes the sum
 * under today's date.
 */
#include "game/core/timing/time_source.h"

#include "engine/device/player_prefs.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/json/json.h"
#include "game/core/util/common_utils.h"

namespace quenzo {
namespace {

constexpr char kRecordKey[] = "visits.playTimeToday";
constexpr double kSecondsPerDay = 86400;

std::string DayText(DateTime time) {
  return time.ToString("yyyy-MM-dd");
}

}  // namespace

QUENZO_REGISTER(TimeSource);

Ref<TimeSource> TimeSource::get_Instance() {
  return CoroutineHost::get_Instance()->gameObject()->GetOrAddComponent<TimeSource>();
}

TimeSpan TimeSource::GetPlayTime(DateTime now) const {
  // The segment began on an earlier day, so just the part since midnight counts: from 23:50 to
  // 00:10 gives 10 minutes, and the old total is dropped.
  if (segmentStart.Date() < now.Date()) return now.TimeOfDay();
  return now - segmentStart + TimeSpan::FromSeconds(playedSeconds);
}

void TimeSource::Save() const {
  const DateTime now = DateTime::UtcNow();
  // A new record each time, so earlier days do not pile up.
  JsonValue record;
  record[DayText(now)] = GetPlayTime(now).TotalSeconds();
  PlayerPrefs::SetString(kRecordKey, Json::Serialize(record));
}

void TimeSource::LoadToday() {
  segmentStart = DateTime::UtcNow();
  const JsonValue record = Json::ParseOrNull(PlayerPrefs::GetString(kRecordKey, ""));
  CommonUtils::TryGetValue(record, DayText(segmentStart), playedSeconds);
  // A total below zero or longer than a day cannot be right, and counts as none.
  if (playedSeconds < 0 || playedSeconds > kSecondsPerDay) playedSeconds = 0;
}

void TimeSource::HandlePause(bool paused) {
  const DateTime now = DateTime::UtcNow();
  if (paused) {
    // Must be worked out before `segmentStart` moves below, or the segment would be lost.
    playedSeconds = GetPlayTime(now).TotalSeconds();
  } else if (segmentStart.Date() < now.Date()) {
    playedSeconds = 0;
  }
  segmentStart = now;
}

}  // namespace quenzo
