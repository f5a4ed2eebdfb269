#include "game/progression/pets/pet_network_sync.h"

#include "engine/animation/animation.h"
#include "engine/scene/game_time.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {
namespace {

constexpr float kGlide = 10;  // Of the remaining way, each second.

}  // namespace

QUENZO_REGISTER(PetNetworkSync);

void PetNetworkSync::Describe(Schema<PetNetworkSync>&) {}

void PetNetworkSync::Awake() {
  pet = GetComponent<PetBehaviour>();
  targetPosition = transform()->position();
  targetRotation = transform()->rotation();
}

void PetNetworkSync::OnSerializeView(NetworkStream& stream, const MessageInfo&) {
  if (stream.isWriting()) {
    if (clipKind != sentKind) {
      sentKind = clipKind;
      ++clipSequence;
    }
    stream.SendNext(transform()->position());
    stream.SendNext(transform()->rotation());
    stream.SendNext(clipKind);
    stream.SendNext(clipSequence);
    return;
  }
  targetPosition = stream.ReceiveNext<Vector3>();
  targetRotation = stream.ReceiveNext<Quaternion>();
  const int kind = stream.ReceiveNext<int>();
  const int sequence = stream.ReceiveNext<int>();
  if (!received) {
    transform()->set_position(targetPosition);
    transform()->set_rotation(targetRotation);
    playedSequence = sequence;
  }
  received = true;
  if (sequence != playedSequence) {
    playedSequence = sequence;
    playedKind = kind;
    if (pet && kind >= 0 && !pet->get_Dying()) pet->PlayClip(static_cast<PetClipKind>(kind));
  }
}

void PetNetworkSync::Update() {
  if (!pet || pet->get_IsMine() || !received) return;
  const float share = std::min(1.0f, kGlide * Time::deltaTime());
  // A copy that is parked or comes back jumps rather than glides across the map.
  if ((targetPosition - transform()->position()).sqrMagnitude() > 400) {
    transform()->set_position(targetPosition);
  } else {
    transform()->set_position(Vector3::Lerp(transform()->position(), targetPosition, share));
  }
  transform()->set_rotation(Quaternion::Slerp(transform()->rotation(), targetRotation, share));
  if (pet->get_Dying()) return;
  // Copies pick their walking and idle clips from how they move.
  const PetClipKind moving = pet->IsMoving() ? PetClipKind::Walk : PetClipKind::Idle;
  if (!pet->get_Animation() || !pet->get_Animation()->isPlaying() || PetBehaviour::IsMoveClipKind(playedKind) ||
      playedKind <= 0) {
    pet->PlayClip(moving);
    playedKind = static_cast<int>(moving);
  }
}

}  // namespace quenzo
