#pragma once

#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"

namespace quenzo {

class PetBehaviour;

// Carries a pet's place and its one-off clips (attack, death) from its owner's copy to the others, which glide after
// the place and play the clip.
class PetNetworkSync : public MonoBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<PetNetworkSync>& schema);

  int clipKind = -1;  // Written by the owner's copy; -1 for none.

 private:
  void Awake() override;
  void Update() override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;

  Ref<PetBehaviour> pet;
  Vector3 targetPosition;
  Quaternion targetRotation = Quaternion::identity;
  bool received = false;
  int playedKind = -1;
  int clipSequence = 0;
  int playedSequence = 0;
  int sentKind = -1;
};

}  // namespace quenzo
