/*
 * The owner's side writes its transform and network time to the stream; a copy reads them back and
 * PushState files them, newest first. Each frame Play moves the copy from where it stands towards
 * the oldest buffered state still ahead of playbackTime. The resync flag joins the two halves:
 * Play sets it on running into the newest state and then stands still, and PushState alone clears
 * it.
 */
#include "game/match/network/networked_transform.h"

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "game/match/network/match_network_player.h"

namespace quenzo {

QUENZO_REGISTER(NetworkedTransform);

namespace {

constexpr float kCatchUp = 1.5f;  // Of the frame time, while the clock lags.

}  // namespace

void NetworkedTransform::Describe(Schema<NetworkedTransform>& schema) {
  schema.Field("syncPosition", &NetworkedTransform::syncPosition)
      .Field("syncRotation", &NetworkedTransform::syncRotation)
      .Field("useLocalSpace", &NetworkedTransform::useLocalSpace)
      .Field("pitchOnly", &NetworkedTransform::pitchOnly)
      .Field("interpolate", &NetworkedTransform::interpolate);
}

void NetworkedTransform::Awake() {
  if (!MatchNetworkPlayer::IsMultiplayer()) set_enabled(false);
  cachedTransform = transform();
  buffer.fill({});
  // Blank states carry time 0, which is not later than 1, so playback cannot begin while one of
  // them is still in the buffer.
  playbackTime = 1;
}

void NetworkedTransform::Start() {
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  // Asked once, here. An object without a view counts as a copy, but OnSerializeView accepts no
  // state for it, so it stays put.
  isLocal = view && view->isMine();
}

void NetworkedTransform::OnSerializeView(NetworkStream& stream, const MessageInfo& info) {
  const bool room = MatchNetworkPlayer::IsInternetMatch();
  const bool pitch = room && pitchOnly;
  if (stream.isWriting()) {
    if (syncPosition) stream.SendNext(useLocalSpace ? transform()->localPosition() : transform()->position());
    if (syncRotation && pitch) stream.SendNext(transform()->localEulerAngles().x);
    if (syncRotation && !pitch) stream.SendNext(useLocalSpace ? transform()->localRotation() : transform()->rotation());
    if (room) {
      stream.SendNext(Multiplayer::time());
    } else {
      stream.SendNext(static_cast<float>(Multiplayer::time()));
    }
    return;
  }
  // These reads must mirror the writes above in order and type, the time being a double in rooms
  // and a float otherwise.
  State state;
  if (syncPosition) state.position = stream.ReceiveNext<Vector3>();
  if (syncRotation && pitch) state.rotation = Quaternion::Euler(stream.ReceiveNext<float>(), 0, 0);
  if (syncRotation && !pitch) state.rotation = stream.ReceiveNext<Quaternion>();
  state.time = room ? stream.ReceiveNext<double>() : stream.ReceiveNext<float>();
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  if (!view || info.sender.ID != view->ownerId() || !std::isfinite(state.time)) return;
  lastPosition = state.position;
  lastRotation = state.rotation;
  lastTime = state.time;
  PushState(state);
}

void NetworkedTransform::PushState(const State& state) {
  std::shift_right(buffer.begin(), buffer.end(), 1);
  buffer[0] = state;
  // Waiting for the oldest state to pass the playback time gives Play a full buffer to work
  // through again.
  if (resync && buffer.back().time > playbackTime) {
    resync = false;
    playbackTime = buffer.back().time;
  }
}

void NetworkedTransform::Update() {
  if (!isLocal) Play(Time::deltaTime());
}

void NetworkedTransform::Play(float deltaTime) {
  if (resync) return;
  if (!interpolate) {
    const State& oldest = buffer.back();
    Apply(oldest.position, oldest.rotation);
    playbackTime = oldest.time;
    return;
  }
  // With the oldest state at 10.3, the clock at 10.0 and a frame of 0.02, the step is 0.03.
  const double step = playbackTime + deltaTime < buffer.back().time ? kCatchUp * deltaTime : deltaTime;
  const double target = playbackTime + step;
  size_t newer = 0;
  // States at 10.4, 10.3, 10.2, 10.1 and 10.0 with the clock at 10.0 give index 3, the state at
  // 10.1.
  while (newer + 1 < buffer.size() && buffer[newer + 1].time > playbackTime)
    ++newer;
  if (buffer[newer].time <= playbackTime) newer = 0;
  if (newer == 0) resync = true;
  const State& next = buffer[newer];
  // Two states of one moment would divide by nothing: go the whole way.
  const double span = next.time - playbackTime;
  // The share is of the way that remains, which keeps the speed even: 0.02 of 0.1 is a fifth, and
  // the next frame's 0.02 of 0.08 is a quarter of the remaining four fifths, the same distance.
  const float fraction = span > 0 ? static_cast<float>(std::clamp((target - playbackTime) / span, 0.0, 1.0)) : 1.f;
  const Vector3 position = Vector3::Lerp(useLocalSpace ? cachedTransform->localPosition() : cachedTransform->position(),
                                         next.position, fraction);
  const Quaternion rotation = Quaternion::Lerp(
      useLocalSpace ? cachedTransform->localRotation() : cachedTransform->rotation(), next.rotation, fraction);
  Apply(position, rotation);
  playbackTime = target;
}

void NetworkedTransform::Apply(Vector3 position, Quaternion rotation) {
  if (useLocalSpace) {
    if (syncPosition) cachedTransform->set_localPosition(position);
    if (syncRotation) cachedTransform->set_localRotation(rotation);
    return;
  }
  if (syncPosition) cachedTransform->set_position(position);
  if (syncRotation) cachedTransform->set_rotation(rotation);
}

}  // namespace quenzo
