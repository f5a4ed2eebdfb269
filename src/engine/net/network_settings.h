#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "protocol/realtime/link_conditions.h"
#include "protocol/realtime/messages.h"

namespace quenzo {

// Where this process talks to, and how. Set at start-up; a change applies to connections opened after it.
struct NetworkSettings {
  // While the host is empty there is no room service, and connecting fails.
  static inline std::string roomHost;
  static inline uint16_t roomPort = protocol::kDefaultRoomPort;

  // Game code opens these rather than fixed numbers, so that tests running side by side do not meet.
  static inline uint16_t lanPort = 25002;
  static inline uint16_t discoveryPort = 22043;
  // Where players on the local network announce themselves to one another as friends to be.
  static inline uint16_t nearbyPort = 22044;

  static inline protocol::LinkConditions conditions;

  // A server that this process is still starting: `finish` waits for it and sets its address. Until then, whatever
  // builds an address of the server calls AwaitServer first.
  static void SetServerStarting(std::function<void()> finish) {
    const std::scoped_lock lock(serverMutex);
    finishServer = std::move(finish);
    serverFailure = nullptr;
  }

  // Waits for the server being started, once; a server that failed to start throws its failure here, each time.
  // Nothing when no server is being started.
  static void AwaitServer() {
    const std::scoped_lock lock(serverMutex);
    if (const std::function<void()> finish = std::exchange(finishServer, nullptr)) {
      try {
        finish();
      } catch (...) {
        serverFailure = std::current_exception();
      }
    }
    if (serverFailure) std::rethrow_exception(serverFailure);
  }

 private:
  static inline std::mutex serverMutex;
  static inline std::function<void()> finishServer;
  static inline std::exception_ptr serverFailure;
};

}  // namespace quenzo
