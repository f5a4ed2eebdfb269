/*
 * Fetches the server's time and carries it forward from frame to frame, as whole seconds with the
 * fraction kept apart. ServerClockLoop waits for a training step and the account id, then repeats
 * RequestServerTime until an answer can be read.
 */
#include "game/online/services/server_clock.h"

#include "engine/base/date_time.h"
#include "engine/base/text.h"
#include "game/core/definitions/online_tuning.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/online/services/training_waits.h"
#include "game/online/web/server_urls.h"

namespace quenzo {

QUENZO_REGISTER(ServerClock);

// After a long frame the clock catches up by a second in each frame.
void ServerClock::AdvanceServerClock() {
  if (!serverTimeKnown) return;
  serverFraction += Time::unscaledDeltaTime();
  if (serverFraction < 1) return;
  // With a fraction of 0.3, a frame of 2.5 seconds makes 2.8: one second is added now and 1.8
  // stays for the following frames.
  ++serverSeconds;
  serverFraction -= 1;
}

std::int64_t ServerClock::StampSeconds() {
  return serverTimeKnown ? serverSeconds : DateTime::UtcNow().ToUnixSeconds();
}

Routine ServerClock::ServerClockLoop() {
  // Until a new answer comes, StampSeconds falls back to the device's clock.
  serverTimeKnown = false;
  co_await WaitForTrainingStep(TrainingStep::ArmouryVisit);
  co_await WaitForAccountId();
  co_await RequestServerTime();
  while (!serverTimeKnown) {
    co_await WaitRealtime(OnlineTuning::serverTimeRetryDelay);
    co_await RequestServerTime();
  }
  ServerTimeReceived.Raise();
}

Routine ServerClock::RequestServerTime() {
  const std::string url =
      usePrimaryTimeServer ? ServerUrls::MainServerUrl() : ServerUrls::Of(protocol::path::kBackupTime);
  const ServerRequest request = ServerForm::Signed(action::kTime).PostAlways(url);
  co_await request;
  if (const auto seconds = TryParse<std::int64_t>(request.Reply())) {
    serverSeconds = *seconds;
    serverFraction = 0;
    serverTimeKnown = true;
    co_return;
  }
  if (request.WasAnswered()) {
    Log::Error("The server's time is no number: {}", request.Problem());
  } else {
    request.Warn();
  }
  // Each failure switches to the other address for the next try, while a success returns above and
  // keeps the one that worked.
  usePrimaryTimeServer = !usePrimaryTimeServer;
}

}  // namespace quenzo
