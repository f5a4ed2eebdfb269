/*
 * Sends the owner's position and rotation through the network stream and eases the copies towards
 * the last state received. OnSerializeView only stores the target; Update does the moving, frame
 * by frame.
 */
#include "game/match/network/room_transform_sync.h"

#include "engine/net/network_view.h"

namespace quenzo {

QUENZO_REGISTER(RoomTransformSync);

void RoomTransformSync::Describe(Schema<RoomTransformSync>& schema) {
  schema.Field("speed", &RoomTransformSync::speed);
}

// A copy stays where it was made until its owner's first state comes, rather than sliding to the origin.
void RoomTransformSync::Awake() {
  targetPosition = transform()->position();
  targetRotation = transform()->rotation();
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  if (!view || !view->Observes(this)) Log::Warning("{} is not observed by a network view", gameObject()->name());
}

void RoomTransformSync::OnSerializeView(NetworkStream& stream, const MessageInfo& info) {
  if (stream.isWriting()) {
    stream.SendNext(transform()->position());
    stream.SendNext(transform()->rotation());
    return;
  }
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  const Vector3 position = stream.ReceiveNext<Vector3>();
  const Quaternion rotation = stream.ReceiveNext<Quaternion>();
  // Both values are read before this check, in the order they were written, and a state from
  // anyone but the owner is then dropped.
  if (!view || info.sender.ID != view->ownerId()) return;
  targetPosition = position;
  targetRotation = rotation;
}

void RoomTransformSync::Update() {
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  if (!view || view->isMine()) return;
  // A share of the distance left, not a fixed length: at speed 5 a frame of 0.02 s covers a tenth,
  // so the copy slows as it nears the target.
  const float step = Time::deltaTime() * speed;
  transform()->set_position(Vector3::Lerp(transform()->position(), targetPosition, step));
  transform()->set_rotation(Quaternion::Lerp(transform()->rotation(), targetRotation, step));
}

}  // namespace quenzo
