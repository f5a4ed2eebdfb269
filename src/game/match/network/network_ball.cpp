/*
 * Turns the local player's touch into timed kicks, sends each kick to the physics that count, and
 * streams the resulting state to the other clients. Start decides who owns the ball and makes the
 * body kinematic elsewhere, where Update eases the ball towards the last state received. Only the
 * owner reacts to the zones; its reset travels as a flag in the next state, so that the copies
 * jump back instead of gliding.
 */
#include "game/match/network/network_ball.h"

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

QUENZO_REGISTER(NetworkBall);

namespace {

constexpr float kSmoothing = 5;  // Of the distance left, a second.
constexpr float kLeastGap = 0.00001f;
constexpr float kStrongestKick = 5000;  // A peer's larger force is cut to this.

}  // namespace

void NetworkBall::Describe(Schema<NetworkBall>& schema) {
  schema.Field("kickForce", &NetworkBall::kickForce)
      .Field("kickInterval", &NetworkBall::kickInterval)
      .Remote("ApplyKick", &NetworkBall::ApplyKick);
}

void NetworkBall::Awake() {
  networkView = GetComponent<NetworkView>();
  body = GetComponent<Rigidbody>();
  cachedTransform = transform();
  spawnPosition = cachedTransform->position();
  // Until a first state arrives, Update already eases towards these, so they begin at the ball's
  // own place and not at the origin.
  netPosition = spawnPosition;
  netRotation = cachedTransform->rotation();
}

void NetworkBall::Start() {
  isOwner = !MatchNetworkPlayer::IsMultiplayer() || (networkView && networkView->isMine());
  if (body) body->isKinematic = !isOwner;
}

void NetworkBall::Kick(Vector3 force) {
  if (!MatchNetworkPlayer::IsMultiplayer() || !networkView) return ApplyKick(force);
  // The message reaches the sender too, so no separate local call is made here.
  if (MatchNetworkPlayer::IsInternetMatch()) return networkView->RPC(&NetworkBall::ApplyKick, RpcTarget::All, force);
  // On the local network the host's physics counts; the kicker also moves its own copy at once, but only once.
  if (!Multiplayer::isMaster()) ApplyKick(force);
  networkView->RPC(&NetworkBall::ApplyKick, RpcTarget::Server, force);
}

void NetworkBall::ApplyKick(Vector3 force) {
  // Tested before the cap, because a comparison with NaN is false and would let such a force
  // through.
  if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) return;
  // The direction is kept: 8000 along x becomes 5000 along x.
  if (force.magnitude() > kStrongestKick) force = force.normalized() * kStrongestKick;
  if (body) body->AddForce(force);
}

void NetworkBall::ResetBall() {
  cachedTransform->set_position(spawnPosition);
  if (body) {
    body->velocity = Vector3::zero;
    body->angularVelocity = Vector3::zero;
  }
  // Waits here until the owner next writes its state.
  resetPending = true;
}

bool NetworkBall::IsLocalBody(const Ref<Collider>& other) const {
  const Ref<PlayerController> local = PlayerController::Local();
  // Only a collider directly under the player's transform counts, not one deeper down.
  return local && other && other->transform()->parent() == local->myTransform;
}

void NetworkBall::OnTriggerEnter(Ref<Collider> other) {
  // Noted before the owner check, since a client that does not own the ball must still be able to
  // kick it.
  if (IsLocalBody(other)) touchingPlayer = true;
  if (!isOwner || !other) return;
  const std::string& name = other->gameObject()->name();
  if (name == kOneGoalZone || name == kOtherGoalZone) ResetBall();
}

void NetworkBall::OnTriggerExit(Ref<Collider> other) {
  if (IsLocalBody(other)) touchingPlayer = false;
  if (isOwner && other && other->gameObject()->name() == kPlayArea) ResetBall();
}

void NetworkBall::Update() {
  if (touchingPlayer) {
    const Ref<PlayerController> local = PlayerController::Local();
    if (!local) {
      // A player who is gone sends no exit, so the touch is ended here.
      touchingPlayer = false;
    } else {
      // Runs down only during contact. It starts at -1, so the first touch kicks at once, and the
      // next kick follows after 0.3 seconds of contact by default; time left over when the player
      // steps away is kept for the next touch.
      kickTimer -= Time::deltaTime();
      if (kickTimer < 0) {
        kickTimer = kickInterval;
        const Vector3 away = cachedTransform->position() - local->myTransform->position();
        // The strength does not depend on the distance. When both stand on one point there is no
        // direction to push in, so the force is zero.
        Kick(away.magnitude() < kLeastGap ? Vector3::zero : away.normalized() * kickForce);
      }
    }
  }
  if (isOwner) return;
  // At 60 frames a second this is about 0.083 of the gap: 0.6 units shrink by 0.05 in one frame.
  const float fraction = kSmoothing * Time::deltaTime();
  cachedTransform->set_position(Vector3::Lerp(cachedTransform->position(), netPosition, fraction));
  cachedTransform->set_rotation(Quaternion::Lerp(cachedTransform->rotation(), netRotation, fraction));
}

void NetworkBall::OnSerializeView(NetworkStream& stream, const MessageInfo& info) {
  const bool room = MatchNetworkPlayer::IsInternetMatch();
  if (stream.isWriting()) {
    stream.SendNext(cachedTransform->position());
    stream.SendNext(cachedTransform->rotation());
    if (room) {
      stream.SendNext(body ? body->velocity : Vector3::zero);
      stream.SendNext(body ? body->angularVelocity : Vector3::zero);
    }
    // Reading the flag clears it, so one reset goes out in one state only.
    stream.SendNext(std::exchange(resetPending, false));
    return;
  }
  const Vector3 position = stream.ReceiveNext<Vector3>();
  const Quaternion rotation = stream.ReceiveNext<Quaternion>();
  Vector3 velocity;
  Vector3 spin;
  if (room) {
    velocity = stream.ReceiveNext<Vector3>();
    spin = stream.ReceiveNext<Vector3>();
  }
  // All fields are read, in the order they were written, before the sender is judged.
  const bool reset = stream.ReceiveNext<bool>();
  // The map's own ball follows whoever is master.
  const bool fromOwner =
      networkView && (networkView->isSceneView() ? info.senderIsMaster : info.sender.ID == networkView->ownerId());
  if (!fromOwner) return;
  netPosition = position;
  netRotation = rotation;
  if (room && body) {
    body->velocity = velocity;
    body->angularVelocity = spin;
  }
  // Ordinary states only move the target for Update; the first one and a reset place the ball at
  // once.
  if (!firstState && !reset) return;
  cachedTransform->set_position(position);
  cachedTransform->set_rotation(rotation);
  firstState = false;
}

}  // namespace quenzo
