/*
 * Streams a player's position, rotation and dead flag from its owner to the copies on the local
 * network, and for simpler objects the local rotation alone. OnSerializeView writes on the sending
 * side and merely stores targets on the receiving side; Update then brings the copy to them frame
 * by frame. The reads must keep the order of the writes. A message from anyone but the object's
 * owner is read and dropped.
 */
#include "game/match/network/legacy_transform_sync.h"

#include "engine/net/network_view.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

QUENZO_REGISTER(LegacyTransformSync);
QUENZO_REGISTER(LegacyRotationSync);

namespace {

constexpr float kSmoothing = 5;      // Of the distance left, a second.
constexpr float kLeastMove = 0.04f;  // Closer than this a copy stays put.
const Vector3 kOutOfSight(0, -1000, 0);

bool OnTheLocalNetwork() {
  return MatchNetworkPlayer::IsMultiplayer() && !MatchNetworkPlayer::IsInternetMatch();
}

bool OwnedHere(const Component& component) {
  // An object without a view counts as owned here, so Update leaves it alone; FromOwner takes the
  // same lack as a reason to refuse.
  const Ref<NetworkView> view = component.GetComponent<NetworkView>();
  return !view || view->isMine();
}

// Only what the object's owner sends moves its copies.
bool FromOwner(const Component& component, const MessageInfo& info) {
  const Ref<NetworkView> view = component.GetComponent<NetworkView>();
  return view && info.sender.ID == view->ownerId();
}

}  // namespace

void LegacyTransformSync::Describe(Schema<LegacyTransformSync>& schema) {
  schema.Field("player", &LegacyTransformSync::player).Method("Hide", &LegacyTransformSync::Hide);
}

void LegacyTransformSync::Start() {
  if (!OnTheLocalNetwork()) return set_enabled(false);
  targetPosition = {0, -10000, 0};
  cachedTransform = transform();
}

bool LegacyTransformSync::IsOwnedHere() const {
  return OwnedHere(*this);
}

void LegacyTransformSync::OnSerializeView(NetworkStream& stream, const MessageInfo& info) {
  if (stream.isWriting()) {
    syncedDead = player && player->get_IsDead();
    stream.SendNext(transform()->localPosition());
    stream.SendNext(transform()->localRotation());
    stream.SendNext(syncedDead);
    return;
  }
  // All three values are taken off the stream before the sender is checked, so a refused message
  // is still consumed whole.
  const Vector3 position = stream.ReceiveNext<Vector3>();
  const Quaternion rotation = stream.ReceiveNext<Quaternion>();
  const bool dead = stream.ReceiveNext<bool>();
  if (!FromOwner(*this, info)) return;
  targetPosition = position;
  targetRotation = rotation;
  // Keeps the flag before this one: alive then dead gives wasDead false, which Update takes as the
  // moment of death.
  wasDead = std::exchange(syncedDead, dead);
  if (player) player->set_IsDead(dead);
}

void LegacyTransformSync::Update() {
  if (MatchNetworkPlayer::IsInternetMatch() || IsOwnedHere() || !cachedTransform) return;
  if (syncedDead) {
    if (!wasDead) {
      wasDead = true;
      hidden = false;
    }
    cachedTransform->set_position(kOutOfSight);
  } else if (wasDead) {
    // Just back to life, the copy jumps to its target instead of gliding up from far below; the
    // next living message clears wasDead.
    cachedTransform->set_position(targetPosition);
    cachedTransform->set_rotation(targetRotation);
  } else {
    // At 0.02 seconds a frame this is 5 * 0.02 = 0.1, so a copy 2 units away moves 0.2.
    const float fraction = kSmoothing * Time::deltaTime();
    if (Vector3::Distance(cachedTransform->position(), targetPosition) > kLeastMove)
      cachedTransform->set_position(Vector3::Lerp(cachedTransform->position(), targetPosition, fraction));
    cachedTransform->set_rotation(Quaternion::Lerp(cachedTransform->rotation(), targetRotation, fraction));
  }
  // Comes last so that it overrides whatever position was set above.
  if (hidden) cachedTransform->set_position(kOutOfSight);
}

void LegacyRotationSync::Describe(Schema<LegacyRotationSync>&) {}

void LegacyRotationSync::Start() {
  if (!OnTheLocalNetwork()) set_enabled(false);
}

void LegacyRotationSync::OnSerializeView(NetworkStream& stream, const MessageInfo& info) {
  if (stream.isWriting()) return stream.SendNext(transform()->localRotation());
  const Quaternion rotation = stream.ReceiveNext<Quaternion>();
  if (FromOwner(*this, info)) targetRotation = rotation;
}

void LegacyRotationSync::Update() {
  if (!OwnedHere(*this)) transform()->set_localRotation(targetRotation);
}

}  // namespace quenzo
