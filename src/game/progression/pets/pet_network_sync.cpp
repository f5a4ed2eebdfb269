/*
 * Carries a pet's state from its owner's game to the copies in the others. On the owner's side
 * OnSerializeView writes one state per call, and the Send methods tell single events by remote
 * call. On a copy, ReceiveState feeds a buffer of eight states through InsertState, and Update
 * runs Playback, which moves the copy along them on its own clock, playbackTime. The flag
 * resyncPending ties the two together: while it is set the clock stands and the buffer refills.
 * Start must have run first, as it decides which side this is.
 */
#include "game/progression/pets/pet_network_sync.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/scene/game_time.h"
#include "game/core/platform/device_class.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {

QUENZO_REGISTER(PetNetworkSync);

void PetNetworkSync::Describe(Schema<PetNetworkSync>& schema) {
  schema.Required("pet", &PetNetworkSync::pet)
      .Remote("ReceiveVisibility", &PetNetworkSync::ReceiveVisibility)
      .Remote("ApplyDamageRpc", &PetNetworkSync::ApplyDamageRpc)
      .Remote("KilledByRpc", &PetNetworkSync::KilledByRpc)
      .Remote("SetHealthRpc", &PetNetworkSync::SetHealthRpc)
      .Remote("SetNameRpc", &PetNetworkSync::SetNameRpc)
      .Remote("SetOwnerRpc", &PetNetworkSync::SetOwnerRpc);
}

void PetNetworkSync::Start() {
  if (!MatchNetworkPlayer::IsMultiplayer()) {
    set_enabled(false);
    return;
  }
  cachedTransform = transform();
  lastPosition = kHidingPlace;
  states = {};
  // Above the time 0 of the blank slots, so that InsertState cannot take a buffer that is only
  // partly filled for a full one.
  playbackTime = 1.0;
  networkView = GetComponent<NetworkView>();
  isMine = networkView && networkView->isMine();
  if (pet) pet->StateChanged.Add(this, &PetNetworkSync::OnPetStateChanged);
  started = true;
}

bool PetNetworkSync::InRoom() const {
  return MatchNetworkPlayer::IsMultiplayer() && MatchNetworkPlayer::IsInternetMatch();
}

// ---- The owner's side.

void PetNetworkSync::OnPetStateChanged(PetStateId newState, PetStateId oldState) {
  // Death tells the copies to play their own death. The later change to AwaitRespawn sends
  // nothing, as they are hidden by then.
  if (newState == PetStateId::Dead) {
    SendVisibility(false, true);
    return;
  }
  if (newState == PetStateId::Return) SendVisibility(false, false);
  // Return is left for Guard only after the pet has been snapped to its follow point, so the next
  // streamed state pairs the jump flag with the new place.
  if (oldState == PetStateId::Return) SendVisibility(true, true);
}

void PetNetworkSync::SendVisibility(bool visible, bool animate) {
  if (!MatchNetworkPlayer::IsMultiplayer() || !isMine) return;
  resyncPending = true;
  // Raised before the view is checked, so the stream still carries the jump when no message can go
  // out.
  if (visible) teleportPending = true;
  if (networkView && networkView->viewID() != 0)
    networkView->RPC(&PetNetworkSync::ReceiveVisibility, RpcTarget::Others, visible, animate);
}

// Buffered, like the owner, so that players who join later get it too. Health is not buffered;
// GreetNewPlayers covers them.
void PetNetworkSync::SendName(const std::string& name) {
  pet->displayName = name;
  if (pet->IsInMultiplayer()) pet->networkView->RPC(&PetNetworkSync::SetNameRpc, RpcTarget::OthersBuffered, name);
}

void PetNetworkSync::SendHealth() {
  if (pet->IsInMultiplayer()) pet->networkView->RPC(&PetNetworkSync::SetHealthRpc, RpcTarget::Others, pet->health);
}

void PetNetworkSync::SendOwner(int viewId) {
  if (pet->IsInMultiplayer()) pet->networkView->RPC(&PetNetworkSync::SetOwnerRpc, RpcTarget::OthersBuffered, viewId);
}

void PetNetworkSync::SendDamage(float amount, int attackerId) {
  if (pet->IsInMultiplayer())
    pet->networkView->RPC(&PetNetworkSync::ApplyDamageRpc, RpcTarget::All, amount, attackerId);
}

void PetNetworkSync::SendKilledBy(int attackerId) {
  if (pet->IsInMultiplayer()) pet->networkView->RPC(&PetNetworkSync::KilledByRpc, RpcTarget::Others, attackerId);
}

// May be called again and again: the ids already served are kept, so a further call reaches only
// those who have joined since.
void PetNetworkSync::GreetNewPlayers() {
  if (!pet->IsInMultiplayer()) return;
  for (const NetworkPlayer& player : Multiplayer::otherPlayers()) {
    if (std::ranges::find(greetedPlayers, player.ID) != greetedPlayers.end()) continue;
    greetedPlayers.push_back(player.ID);
    pet->networkView->RPC(&PetNetworkSync::SetHealthRpc, player, pet->health);
  }
}

// Both halves must handle the same values in the same order: place, turn, clock, clip, jump flag.
// A room gets the turn as a yaw angle alone and the clock as a double; a local network gets the
// whole quaternion and a float. A change to one half needs the same change in the other.
void PetNetworkSync::OnSerializeView(NetworkStream& stream, const MessageInfo&) {
  if (stream.isWriting()) {
    const Ref<Transform> own = transform();
    stream.SendNext(own->position());
    if (InRoom()) {
      stream.SendNext(own->rotation().eulerAngles().y);
      stream.SendNext(Multiplayer::time());
    } else {
      // The local network's clock travels as a float, as its peers read it.
      stream.SendNext(own->rotation());
      stream.SendNext(static_cast<float>(Multiplayer::time()));
    }
    stream.SendNext(animState);
    stream.SendNext(teleportPending);
    // Cleared once written, so a single state carries the jump.
    teleportPending = false;
    return;
  }
  const bool inRoom = InRoom();
  // The first packet in a room is dropped unread, so the buffer starts with the second.
  if (inRoom && skipFirstPacket) {
    skipFirstPacket = false;
    return;
  }
  PetNetState state;
  state.position = stream.ReceiveNext<Vector3>();
  if (inRoom) {
    state.rotation = Quaternion::Euler(0, stream.ReceiveNext<float>(), 0);
    state.time = stream.ReceiveNext<double>();
  } else {
    state.rotation = stream.ReceiveNext<Quaternion>();
    state.time = stream.ReceiveNext<float>();
  }
  state.animState = stream.ReceiveNext<int>();
  state.teleport = stream.ReceiveNext<bool>();
  ReceiveState(state, inRoom);
}

// ---- The copies' side.

void PetNetworkSync::ReceiveState(const PetNetState& state, bool inRoom) {
  lastPosition = state.position;
  lastRotation = state.rotation;
  lastTime = state.time;
  teleportPending = state.teleport;
  // Moves the clock to this state and waits for the buffer to refill. A copy still at 1.0 that
  // gets a room state stamped 5000 is 4999 s off, over the limit of 1000, and is set to 5000.
  if (state.teleport || (inRoom && std::abs(playbackTime - state.time) > kClockJump)) {
    resyncPending = true;
    playbackTime = state.time;
  }
  if (!paused) InsertState(state);
}

void PetNetworkSync::InsertState(const PetNetState& state) {
  // Slot 0 holds the newest state and the last slot the oldest; shifting from the back keeps a
  // state from being overwritten before it is copied.
  for (int i = kBufferSize - 1; i > 0; --i)
    states.at(i) = states.at(i - 1);
  states.at(0) = state;
  const PetNetState& oldest = states.back();
  // Playback starts from the oldest state, which leaves seven newer ones in hand: at ten states a
  // second the copy runs about 0.7 s behind the sender.
  if (resyncPending && oldest.time > playbackTime) {
    resyncPending = false;
    playbackTime = oldest.time;
    // Only the first fill places the copy outright; after later refills Playback glides on from
    // where it stands.
    if (!snappedOnce) {
      Place(oldest);
      snappedOnce = true;
    }
  }
}

void PetNetworkSync::Place(const PetNetState& state) {
  if (!cachedTransform) cachedTransform = transform();
  cachedTransform->set_position(state.position);
  cachedTransform->set_rotation(state.rotation);
}

void PetNetworkSync::Hide() {
  if (!cachedTransform) cachedTransform = transform();
  cachedTransform->set_position(kHidingPlace);
}

void PetNetworkSync::Update() {
  if (!started || isMine) return;
  if (pet) {
    // The copy counts its return from the moment it went out of sight: its owner died, or it did.
    const Ref<PlayerController> owner = pet->get_Owner();
    const bool outOfSight = !pet->get_IsAlive() || (owner && owner->get_IsDead());
    // Only the change to out of sight marks the death. Marking it every frame would restart the
    // countdown each time, and it would never run out.
    if (outOfSight && !hideRecorded) pet->revival.MarkDeath();
    hideRecorded = outOfSight;
  }
  Playback(Time::deltaTime());
}

void PetNetworkSync::Playback(float deltaTime) {
  if (isMine || paused || !pet || !pet->get_IsAlive()) return;
  // The copy stands still while the buffer refills, unless a jump has reached the oldest slot:
  // then it is placed there and shown.
  if (resyncPending) {
    const PetNetState& oldest = states.back();
    if (oldest.teleport) {
      Place(oldest);
      playbackTime = oldest.time;
      pet->ShowModel();
    }
    CheckOwner();
    return;
  }
  const double oldestTime = states.back().time;
  const double step = playbackTime + deltaTime < oldestTime ? deltaTime * kCatchUp : deltaTime;
  int next = 0;
  // Finds the oldest state still ahead of the clock. With states from 10.7 in slot 0 down to 10.0
  // in slot 7 and the clock at 10.25, it stops at slot 4, which holds 10.3.
  while (next + 1 < kBufferSize && states.at(next + 1).time > playbackTime)
    ++next;
  // At most the newest state is still ahead, so the buffer has run dry and must refill before the
  // next glide.
  if (next == 0) resyncPending = true;
  const PetNetState& target = states.at(next);
  // Across a long gap or a jump the copy skips to the state after the target, or to the newest
  // when there is none after it.
  if ((next != 0 && target.time - playbackTime > kSnapGap) || target.teleport) {
    const PetNetState& jump = states.at(next == 0 ? 0 : next - 1);
    Place(jump);
    playbackTime = jump.time;
    pet->SnapToFollowPoint();
    pet->ShowModel();
    pet->ShowAppearEffect();
  } else if (target.time > playbackTime) {
    // Never divide by a span of nothing: with no state newer than the clock the copy waits where it is.
    const double newTime = playbackTime + step;
    // The share is of what remains, not of the whole span: a step of 0.02 s with 0.1 s to go
    // covers a fifth of the distance left. The cap at 1 stops a long frame from overshooting.
    const float share = static_cast<float>(std::min(1.0, (newTime - playbackTime) / (target.time - playbackTime)));
    cachedTransform->set_position(Vector3::Lerp(cachedTransform->position(), target.position, share));
    cachedTransform->set_rotation(DeviceClass::IsLowEndDevice
                                      ? target.rotation
                                      : Quaternion::Lerp(cachedTransform->rotation(), target.rotation, share));
    playbackTime = newTime;
    DriveAnimation(target.animState);
  }
  CheckOwner();
}

void PetNetworkSync::DriveAnimation(int state) {
  // The number on the wire is the value of PetClipKind, so both ends need the same numbering.
  if (state == static_cast<int>(PetClipKind::Death) || state == static_cast<int>(PetClipKind::Attack)) {
    pet->PlayClip(static_cast<PetClipKind>(state));
    return;
  }
  if (pet->get_Dying()) return;
  // Otherwise the copy picks its walking or idle clip from how it moves.
  pet->PlayClip(pet->motion.IsMoving() ? PetClipKind::Walk : PetClipKind::Idle);
}

// Runs after the glide, so a copy whose owner is dead is put back out of sight each time; the
// latch shows the effect once per death.
void PetNetworkSync::CheckOwner() {
  const Ref<PlayerController> owner = pet->get_Owner();
  if (owner && owner->get_IsDead()) {
    if (!hiddenLatch) {
      pet->ShowAppearEffect();
      hiddenLatch = true;
    }
    Hide();
    return;
  }
  hiddenLatch = false;
}

void PetNetworkSync::ApplyDamageRpc(float damage, int attackerId) {
  pet->ReceiveDamage(attackerId, damage);
}

void PetNetworkSync::KilledByRpc(int attackerId) {
  const Ref<PlayerController> local = PlayerController::Local();
  // The message reaches every other game, but only the one whose local player has this id counts
  // the kill.
  if (!local || !local->networkIdentity || local->networkIdentity->get_Id() != attackerId) return;
  local->killCredit->CountPetDefeated();
}

void PetNetworkSync::SetHealthRpc(float value) {
  // Read before set_Health overwrites the old value. A rise from 0 to above 0 is a comeback and
  // starts the protection here too.
  const bool revived = pet->health <= 0 && value > 0;
  pet->set_Health(value);
  if (!revived) return;
  pet->dying = false;
  pet->revival.SetProtected(true);
}

void PetNetworkSync::SetNameRpc(std::string name) {
  pet->displayName = std::move(name);
}

void PetNetworkSync::SetOwnerRpc(int viewId) {
  pet->owner = MatchSceneInitializer::FindPlayerByViewId(viewId);
}

void PetNetworkSync::ReceiveVisibility(bool visible, bool animate) {
  if (isMine) return;
  if (visible) {
    paused = false;
    if (pet) pet->ShowModel();
    return;
  }
  // Stops both buffering and playback, so states still on their way cannot pull the hidden copy
  // back.
  paused = true;
  if (animate && pet) {
    // The death clip, the death effect and the hiding place, as for any copy whose pet dies.
    pet->StartRemoteDeath();
    return;
  }
  if (pet) pet->ShowAppearEffect();
  Hide();
}

}  // namespace quenzo
