#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NetworkView;
class PetBehaviour;
enum class PetStateId;

// One state of a pet as its owner sent it.
struct PetNetState {
  Vector3 position;
  Quaternion rotation = Quaternion::identity;
  int animState = 0;
  double time = 0;        // On the sender's network clock, in seconds.
  bool teleport = false;  // The sender jumped there: never glide into it.
};

// Keeps the other players' copies of a pet in step with its owner's. The owner streams place, turn, clip and a jump
// flag, says when the pet vanishes or comes back, and tells its name, health, owner, the hits it takes and who killed
// it (each player who joins is told its health once). A copy buffers what arrives and plays it back a little behind
// the sender, gliding between states, hurrying when it falls behind the buffer, and jumping where the sender jumped
// or the stream had a gap.
class PetNetworkSync : public ScriptBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<PetNetworkSync>& schema);

  static constexpr int kBufferSize = 8;
  static constexpr Vector3 kHidingPlace{0, -10000, 0};
  static constexpr double kSnapGap = 4;       // Seconds between the playback clock and the next state.
  static constexpr double kClockJump = 1000;  // Seconds; a room's clock that jumps this far re-anchors the playback.
  static constexpr float kCatchUp = 1.5f;

  // The pet it speaks for.
  Ref<PetBehaviour> pet;

  // Owner side: the pet's clip to send; the pet writes it for every clip but walking and running.
  int animState = 0;

  // The pet's own messages, sent only in a networked match. A hit goes to every copy, the sender's too, which counts
  // it from there.
  void SendName(const std::string& name);
  void SendHealth();
  void SendOwner(int viewId);
  void SendDamage(float amount, int attackerId);
  void SendKilledBy(int attackerId);
  void GreetNewPlayers();

  // Owner side: tells the others that the pet vanishes or comes back.
  void SendVisibility(bool visible, bool animate);
  void OnPetStateChanged(PetStateId newState, PetStateId oldState);

  // Copy side; public for the states that a peer sends.
  void ReceiveState(const PetNetState& state, bool inRoom);
  void ReceiveVisibility(bool visible, bool animate);
  void InsertState(const PetNetState& state);
  void Playback(float deltaTime);

  const std::array<PetNetState, kBufferSize>& get_States() const { return states; }
  double get_PlaybackTime() const { return playbackTime; }
  bool get_ResyncPending() const { return resyncPending; }
  bool get_Paused() const { return paused; }
  bool get_IsMine() const { return isMine; }

 private:
  void Start() override;
  void Update() override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;

  // Remote calls; their names are what the other games send.
  void ApplyDamageRpc(float damage, int attackerId);
  void KilledByRpc(int attackerId);
  void SetHealthRpc(float value);
  void SetNameRpc(std::string name);
  void SetOwnerRpc(int viewId);

  bool InRoom() const;
  void Place(const PetNetState& state);
  void Hide();
  void CheckOwner();
  void DriveAnimation(int state);

  std::array<PetNetState, kBufferSize> states{};
  Vector3 lastPosition = kHidingPlace;
  double lastTime = 0;
  Quaternion lastRotation = Quaternion::identity;
  Ref<Transform> cachedTransform;
  double playbackTime = 1.0;
  bool resyncPending = true;
  bool teleportPending = false;  // The copies jump to the next state rather than glide there.
  bool skipFirstPacket = true;
  bool isMine = false;
  bool snappedOnce = false;
  Ref<NetworkView> networkView;
  std::vector<int> greetedPlayers;
  bool hiddenLatch = false;
  bool paused = false;
  bool started = false;
  bool hideRecorded = false;
};

}  // namespace quenzo
