#include "game/match/network/player_state_sync.h"

#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/frame_updates.h"
#include "game/core/platform/device_class.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_rewind.h"
#include "game/match/player/player_vitals.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"

namespace quenzo {

QUENZO_REGISTER(PlayerStateSync);

namespace {

constexpr float kParkedHeight = -10000;
constexpr float kParkedAbove = -8000;
constexpr double kClockJump = 1000;
const Vector3 kParked(0, kParkedHeight, 0);

}  // namespace

void PlayerStateSync::Describe(Schema<PlayerStateSync>& schema) {
  schema.Field("interpolate", &PlayerStateSync::interpolate);
}

// Outside networked matches nothing moves the body but its own player; the link is made all the same.
void PlayerStateSync::Awake() {
  if (!MatchNetworkPlayer::IsMultiplayer()) set_enabled(false);
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  isLocal = view && view->isMine();
  appearance = GetComponent<PlayerAppearance>();
  player = GetComponentInChildren<PlayerController>(true);
  if (player) player->stateSync = this;
}

void PlayerStateSync::OnSerializeView(NetworkStream& stream, const MessageInfo& info) {
  if (stream.isWriting()) return Write(stream);
  if (!IsFromOwner(info)) return;
  Read(stream);
}

bool PlayerStateSync::IsFromOwner(const MessageInfo& info) const {
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  return view && info.sender.ID == view->ownerId();
}

// The room service carries only the heading; the local network the whole rotation.
void PlayerStateSync::Write(NetworkStream& stream) {
  const Ref<Transform> body = transform();
  const bool dead = player && (player->get_IsDead() || player->vitals->get_Health() <= 0);
  syncedDead = dead;
  // The figure keeps the pose up to date.
  stream.SendNext(body->position());
  if (MatchNetworkPlayer::IsInternetMatch()) {
    stream.SendNext(body->eulerAngles().y);
  } else {
    stream.SendNext(body->rotation());
  }
  stream.SendNext(dead);
  stream.SendNext(Multiplayer::time());
  stream.SendNext(characterMode);
  // Worn items that quieten the steps go with the pose.
  stream.SendNext(EquippedItems::HasQuietSteps());
  stream.SendNext(player ? player->damageIntake->get_SpawnProtected() : false);
  // A player who has just been taken back along its trail jumps there on the copies, rather than sliding.
  const bool rewound = player && player->rewind->ConsumeRewindPending();
  stream.SendNext(std::exchange(snapRequested, false) || rewound);
}

void PlayerStateSync::Read(NetworkStream& stream) {
  PoseSample sample;
  sample.position = stream.ReceiveNext<Vector3>();
  sample.rotation = MatchNetworkPlayer::IsInternetMatch() ? Quaternion::Euler(0, stream.ReceiveNext<float>(), 0)
                                                          : stream.ReceiveNext<Quaternion>();
  const bool dead = stream.ReceiveNext<bool>();
  sample.time = stream.ReceiveNext<double>();
  sample.characterMode = stream.ReceiveNext<MovementPose>();
  sample.quietSteps = stream.ReceiveNext<bool>();
  const bool effects = stream.ReceiveNext<bool>();
  const bool snap = stream.ReceiveNext<bool>();
  if (MatchNetworkPlayer::IsInternetMatch() && std::exchange(skipNextRecord, false)) return;

  wasDead = syncedDead;
  syncedDead = dead;
  if (player) {
    player->set_IsDead(dead);
    player->damageIntake->spawnProtected = effects;
  }
  if (dead) {
    playback.RestartAt(sample.time);
  } else if (MatchNetworkPlayer::IsInternetMatch() && std::abs(playback.get_Time() - sample.time) > kClockJump) {
    playback.RestartAt(sample.time);
  }
  snapRequested = snap;
  if (snap) {
    playback.RestartAt(sample.time);
    Place(sample);
  }
  if (playback.Push(sample) && !placed) {
    placed = true;
    Place(playback.Oldest());
  }
}

// The local body is moved by its own player, for as long as it lives.
void PlayerStateSync::Update() {
  if (isLocal) return StopUpdates(*this);
  if (!placed) return Park();
  if (syncedDead) {
    if (!std::exchange(wasDead, true)) hidden = false;
    Park();
  } else if (!playback.IsWaiting()) {
    Follow();
  }
  if (hidden) Park();
}

void PlayerStateSync::Follow() {
  if (wasDead || !interpolate) {
    wasDead = false;
    return Place(playback.SnapToOldest().target);
  }
  const StatePlayback::Step step = playback.Advance(Time::deltaTime(), true);
  const Ref<Transform> body = transform();
  // Both are read before either is set, so that the body and all it carries are marked as moved once.
  const Vector3 from = body->position();
  const Quaternion turnedFrom = body->rotation();
  body->set_position(Vector3::Lerp(from, step.target.position, step.fraction));
  // A low-end device spares itself the turning in between.
  body->set_rotation(DeviceClass::IsLowEndDevice ? step.target.rotation
                                                 : Quaternion::Lerp(turnedFrom, step.target.rotation, step.fraction));
  if (step.target.characterMode != characterMode) {
    characterMode = step.target.characterMode;
    if (appearance) appearance->SetCharacterMode(characterMode, step.target.quietSteps);
  }
}

void PlayerStateSync::Place(const PoseSample& sample) {
  transform()->set_position(sample.position);
  transform()->set_rotation(sample.rotation);
}

void PlayerStateSync::Park() {
  if (transform()->position().y > kParkedAbove) transform()->set_position(kParked);
}

}  // namespace quenzo
