#pragma once

#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"

namespace quenzo {

// The server's settings for the online features (content/server/server_settings.yaml explains each): kept from the
// last download, applied at start, and downloaded again every while.
class OnlineSettings : public OnlineServicePart {
 public:
  static inline Ref<OnlineSettings> Instance;
  // Daily post limits by kind of story, for the social network and for the microblog.
  static inline Event<int, int> SettingsPairReceived;
  static inline Event<int, int, int, int> SettingsQuadReceived;
  static inline Event<int, int, int, int> SettingsRangesReceived;
  static void ApplyStoredServerSettings();
  void RequestSettingsRefresh() { settingsRefreshCountdown = -1; }
  void StartRefreshLoop() { StartCoroutine(&OnlineSettings::SettingsRefreshLoop); }

 private:
  void Awake() override { Instance = this; }
  Routine SettingsRefreshLoop();
  static Routine DownloadServerSettings();

  float settingsRefreshCountdown = 900;
};

}  // namespace quenzo
