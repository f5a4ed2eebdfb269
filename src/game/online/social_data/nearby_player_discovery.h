#pragma once

#include <memory>

#include "engine/net/lan/datagram_socket.h"
#include "engine/scene/scene.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

// Finds friend candidates on the local network. It announces the account id while the friends window is open, and
// answers the announcements of others even when it is not.
class NearbyPlayerDiscovery : public ScriptBehaviour {
 public:
  static void Describe(Schema<NearbyPlayerDiscovery>& schema);

  // Everyone heard in this run who was not a friend at the time.
  static inline IdList seenIds;

  void Broadcast();

 private:
  void Start() override { OpenSocket(); }
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void OpenSocket();
  void CloseSocket() { socket.reset(); }
  Routine ReopenSocket();
  void OnDatagram(const Datagram& datagram);

  float broadcastInterval = 30;  // Seconds of game time.
  float lastBroadcastTime = 0;
  bool answerPending = false;
  bool screenShown = false;
  IdList pendingIds;  // Heard while the window was open; their records are still to be fetched.
  std::unique_ptr<DatagramSocket> socket;
};

}  // namespace quenzo
