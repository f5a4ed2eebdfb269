#include "game/match/modes/capture_point.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void CapturePoint::Describe(Schema<CapturePoint>&) {
  Unbuilt();
}

void CapturePoint::Awake() {
  Unbuilt();
}

void CapturePoint::Start() {
  Unbuilt();
}

void CapturePoint::Update() {
  Unbuilt();
}

void CapturePoint::OnTriggerEnter(Ref<Collider>) {
  Unbuilt();
}

void CapturePoint::OnTriggerExit(Ref<Collider>) {
  Unbuilt();
}

void CapturePoint::OnPlayerJoined(NetworkPlayer) {
  Unbuilt();
}

}  // namespace quenzo
