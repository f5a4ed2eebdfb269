#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"

namespace quenzo {

// The segment that a new player may be put in, whose settings apply until the server moves on to another version.
class SegmentAssignment : public OnlineServicePart {
 public:
  static inline Ref<SegmentAssignment> Instance;
  // It is settled, for this run, which segment's settings apply.
  bool settingsReady = false;
  void SettleSegment();
  // Watches the server's version again, in place of a watch under way.
  void RestartVersionWatch() { Restart(&SegmentAssignment::WatchSettingsVersion); }
  // Drops the segment's settings for the built-in ones.
  static void ResetServerSettings();

 private:
  void Awake() override { Instance = this; }
  Routine FetchSettingsAssignment();
  Routine DownloadSettingsDocument(std::string name);
  Routine WatchSettingsVersion();
};

}  // namespace quenzo
