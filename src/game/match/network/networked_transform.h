#pragma once

#include <array>

#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"

namespace quenzo {

// Copies any networked object's transform from its owner to the other clients, over either transport: the position,
// the rotation or both, in local or world space, or only a pitch. Copies keep the last five states and play them back
// on their own clock, which runs half as fast again while it lags behind.
class NetworkedTransform : public ScriptBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<NetworkedTransform>& schema);

  struct State {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    double time = 0;  // The sender's network time.
  };

  static constexpr int bufferSize = 5;

  bool syncPosition = true;
  bool syncRotation = true;
  bool useLocalSpace = false;
  bool pitchOnly = false;  // In rooms only: the angle about x alone travels.
  bool interpolate = true;

  Quaternion lastRotation = Quaternion::identity;
  Vector3 lastPosition;
  double lastTime = 0;
  double playbackTime = 1;
  std::array<State, bufferSize> buffer{};  // The newest first.
  bool resync = true;
  bool isLocal = false;

  void PushState(const State& state);
  // One frame of the copy's playback.
  void Play(float deltaTime);

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;
  void Apply(Vector3 position, Quaternion rotation);

  Ref<Transform> cachedTransform;
};

}  // namespace quenzo
