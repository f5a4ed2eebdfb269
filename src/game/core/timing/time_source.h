#pragma once

#include "engine/base/date_time.h"
#include "engine/scene/scene.h"

namespace quenzo {

// How long the game has been in the foreground today, by the UTC calendar.
class TimeSource : public ScriptBehaviour {
 public:
  static Ref<TimeSource> get_Instance();

  // Does nothing: start-up calls it so that counting begins early.
  void Touch() {}
  TimeSpan GetPlayTime(DateTime now) const;
  TimeSpan get_CurrentPlayTime() const { return GetPlayTime(DateTime::UtcNow()); }
  void Save() const;

 private:
  // Not in Start, so that the total is right for whoever made the counter.
  void Awake() override { LoadToday(); }
  void OnApplicationPause(bool paused) override { HandlePause(paused); }

  void LoadToday();
  void HandlePause(bool paused);

  double playedSeconds = 0;  // On the day of segmentStart, up to it.
  DateTime segmentStart;
};

}  // namespace quenzo
