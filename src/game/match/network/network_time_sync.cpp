#include "game/match/network/network_time_sync.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void NetworkTimeSync::Describe(Schema<NetworkTimeSync>&) {
  Unbuilt();
}

void NetworkTimeSync::Awake() {
  Unbuilt();
}

void NetworkTimeSync::Start() {
  Unbuilt();
}

void NetworkTimeSync::Update() {
  Unbuilt();
}

void NetworkTimeSync::OnDestroy() {
  Unbuilt();
}

void NetworkTimeSync::OnApplicationPause(bool) {
  Unbuilt();
}

void NetworkTimeSync::OnPlayerConnected(NetworkPlayer) {
  Unbuilt();
}

}  // namespace quenzo
