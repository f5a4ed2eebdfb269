#pragma once

#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NetworkView;
class Rigidbody;

// A ball of the map that players push by walking into it. The owner of its view runs the physics that count; the
// other clients show a smoothed copy. Goal and out-of-bounds zones send it back to where it began.
class NetworkBall : public ScriptBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<NetworkBall>& schema);

  // The zones, by their objects' names: the first two on entering, the third on leaving.
  static constexpr char kOneGoalZone[] = "BallGoalA";
  static constexpr char kOtherGoalZone[] = "BallGoalB";
  static constexpr char kPlayArea[] = "BallField";

  void Kick(Vector3 force);
  void ApplyKick(Vector3 force);
  void ResetBall();

  float kickForce = 200;
  bool touchingPlayer = false;
  float kickInterval = 0.3f;
  float kickTimer = -1;
  Vector3 spawnPosition;
  bool firstState = true;
  bool resetPending = false;
  Vector3 netPosition;
  Quaternion netRotation = Quaternion::identity;
  bool isOwner = false;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Ref<Collider> other) override;
  void OnTriggerExit(Ref<Collider> other) override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;
  bool IsLocalBody(const Ref<Collider>& other) const;

  Ref<NetworkView> networkView;
  Ref<Rigidbody> body;
  Ref<Transform> cachedTransform;
};

}  // namespace quenzo
