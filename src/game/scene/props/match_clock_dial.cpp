/*
 * Poses the dial by the share of the match that has passed. The length comes from the room's
 * properties in minutes, the time left from NetworkTimeSync; while either source is absent or no
 * time has passed, the dial keeps its last pose.
 */
#include "game/scene/props/match_clock_dial.h"

#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "engine/render/camera.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/network_time_sync.h"

namespace quenzo {

QUENZO_REGISTER(MatchClockDial);

void MatchClockDial::Describe(Schema<MatchClockDial>& schema) {
  schema.Field("tiltCurve", &MatchClockDial::tiltCurve)
      .Field("spinCurve", &MatchClockDial::spinCurve)
      .Required("faceToCamera", &MatchClockDial::faceToCamera)
      .Required("spinPart", &MatchClockDial::spinPart);
}

void MatchClockDial::Update() {
  const Ref<Room> room = RoomNetwork::room();
  if (!room || !NetworkTimeSync::instance) return;
  const float totalSeconds = room->customProperties().Get(ConnectScreenController::MatchMinutesKey, 0.0f) * 60;
  const float elapsedSeconds = totalSeconds - static_cast<float>(NetworkTimeSync::instance->timeLeft);
  // A room without the key counts as 0 minutes and stops here, before the division.
  if (totalSeconds <= 0 || elapsedSeconds <= 0) return;

  if (Camera::main()) faceToCamera->LookAt(Camera::main()->transform());
  // With 10 minutes set and 150 seconds left, this is 450 / 600 = 0.75.
  const float progress = elapsedSeconds / totalSeconds;
  transform()->set_localEulerAngles({tiltCurve.Evaluate(progress), 0, 0});
  spinPart->set_localEulerAngles({0, spinCurve.Evaluate(progress), 0});
}

}  // namespace quenzo
