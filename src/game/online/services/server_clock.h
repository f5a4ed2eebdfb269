#pragma once

#include <cstdint>

#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"

namespace quenzo {

// The server's clock: asked for once the player has an account, then kept running on the unscaled clock.
class ServerClock : public OnlineServicePart {
 public:
  static inline Ref<ServerClock> Instance;
  static inline bool serverTimeKnown = false;
  static inline Event<> ServerTimeReceived;
  // Unix seconds; -1 while unknown, as it is again for a moment after each resume.
  static std::int64_t get_ServerTimeSeconds() { return serverTimeKnown ? serverSeconds : -1; }
  // The server's seconds where they are known, else this device's.
  static std::int64_t StampSeconds();

  // Asks for the time afresh, in place of any request under way.
  void Restart() { OnlineServicePart::Restart(&ServerClock::ServerClockLoop); }
  // Asks once; the sign-in asks before it goes on, where the time is not known yet.
  Routine RequestServerTime();

 private:
  void Awake() override { Instance = this; }
  void Update() override { AdvanceServerClock(); }
  static void AdvanceServerClock();
  Routine ServerClockLoop();

  static inline std::int64_t serverSeconds = 0;
  static inline float serverFraction = 0;
  bool usePrimaryTimeServer = true;
};

}  // namespace quenzo
