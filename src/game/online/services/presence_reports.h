#pragma once

#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"

namespace quenzo {

class ServerForm;

// Tells the server what the player is doing, so that friends can see it, and for how long he has played.
class PresenceReports : public OnlineServicePart {
 public:
  static inline Ref<PresenceReports> Instance;
  // Reports the room the player is in, every while, once he is signed in.
  void StartPresenceLoop() { StartCoroutine(&PresenceReports::PresenceLoop); }
  void StartActivityLoop() { StartCoroutine(&PresenceReports::ActivityReportLoop); }

 private:
  void Awake() override { Instance = this; }
  void Update() override;
  void OnApplicationPause(bool paused) override;
  Routine PresenceLoop();
  Routine ReportPresence(int statusCode);
  Routine ActivityReportLoop();
  Routine ReportActivity();
  Routine SendActiveSeconds(ServerForm form);

  float activeSeconds = 0;  // Played, and not yet reported.
  bool justResumed = false;
};

}  // namespace quenzo
