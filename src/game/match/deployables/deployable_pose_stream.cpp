/*
 * Shares a placed deployable's pose between its owner's copy and the others. OnSerializeView
 * writes the pose on the owner's side and stores it on the rest, where Follow, called each frame
 * by the deployable, moves the copy towards it. Nothing moves until a pose has been accepted.
 */
#include "game/match/deployables/deployable_pose_stream.h"

#include "engine/net/network_view.h"
#include "engine/scene/game_time.h"
#include "game/match/deployables/networked_deployable.h"

namespace quenzo {
namespace {

// At 0.02 seconds a frame, Follow closes 0.02 * 10 = 0.2 of the gap that is left.
constexpr float kFollowRate = 10;  // Of the gap closed in a second.

}  // namespace

QUENZO_REGISTER(DeployablePoseStream);

void DeployablePoseStream::Describe(Schema<DeployablePoseStream>& schema) {
  schema.Required("deployable", &DeployablePoseStream::deployable);
}

void DeployablePoseStream::Awake() {
  view = GetComponent<NetworkView>();
}

void DeployablePoseStream::OnSerializeView(NetworkStream& stream, const MessageInfo& info) {
  if (stream.isWriting()) {
    stream.SendNext(transform()->position());
    stream.SendNext(transform()->rotation());
    return;
  }
  // Both values are read before the sender is judged, in the order in which they were written.
  const Vector3 position = stream.ReceiveNext<Vector3>();
  const Quaternion rotation = stream.ReceiveNext<Quaternion>();
  const NetworkedDeployable::Life& life = deployable->get_Life();
  if (!view || info.sender.ID != view->ownerId() || !life.placed || life.destroyed) return;
  heardPosition = position;
  heardRotation = rotation;
  heard = true;
}

void DeployablePoseStream::Follow() {
  if (!heard) return;
  transform()->set_position(Vector3::Lerp(transform()->position(), heardPosition, Time::deltaTime() * kFollowRate));
  transform()->set_rotation(heardRotation);
}

}  // namespace quenzo
