#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Camera;
class FollowCamera;

// The rig of the scene's own camera. It rests where it overlooks the map, or follows a player: the killer, or whoever
// is being watched.
class FollowTarget : public ScriptBehaviour {
 public:
  static constexpr char kPrefab[] = "match/overview_rig";

  static void Describe(Schema<FollowTarget>& schema);

  static inline Ref<FollowTarget> instance;

  // Without one, it goes back to rest.
  void SetTarget(Ref<Transform> target);
  bool IsFollowing() const;
  const Ref<FollowCamera>& get_Follower() const { return follower; }

  Vector3 restPosition{17, 11, 17};
  Quaternion restRotation = Quaternion::Euler(39, 226, 0);
  Ref<Camera> camera;

 private:
  void Awake() override;
  void Start() override;

  Ref<FollowCamera> follower;
  Ref<Transform> holder;  // Out of sight unless following.
};

}  // namespace quenzo
