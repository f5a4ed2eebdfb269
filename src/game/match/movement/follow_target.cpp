/*
 * Moves the scene's camera rig between a resting pose and a followed player. Start takes the
 * resting pose from the current map's catalogue entry, or keeps the default when there is none,
 * and then settles there. Later changes go through SetTarget.
 */
#include "game/match/movement/follow_target.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/maps/map_entry.h"
#include "game/match/movement/follow_camera.h"

namespace quenzo {

QUENZO_REGISTER(FollowTarget);

namespace {

constexpr Vector3 kParked(0, 10000, 0);

}  // namespace

void FollowTarget::Describe(Schema<FollowTarget>& schema) {
  schema.Required("follower", &FollowTarget::follower)
      .Required("holder", &FollowTarget::holder)
      .Required("camera", &FollowTarget::camera)
      .Field("restPosition", &FollowTarget::restPosition)
      .Field("restRotation", &FollowTarget::restRotation);
}

void FollowTarget::Awake() {
  instance = this;
  holder->set_localPosition(kParked);
}

void FollowTarget::Start() {
  const Ref<MapCatalogue> catalogue = MapCatalogue::Instance;
  if (const Ref<MapEntry> map = catalogue ? catalogue->FindByName(SceneManager::ActiveSceneName()) : nullptr) {
    restPosition = map->placePosition;
    restRotation = Quaternion::Euler(map->placeRotation);
  }
  // Comes last because it applies the resting pose chosen above.
  SetTarget(nullptr);
}

void FollowTarget::SetTarget(Ref<Transform> target) {
  follower->set_enabled(static_cast<bool>(target));
  follower->target = target;
  transform()->set_position(target ? target->position() : restPosition);
  transform()->set_rotation(target ? target->rotation() : restRotation);
  holder->set_localPosition(target ? Vector3::zero : kParked);
}

bool FollowTarget::IsFollowing() const {
  // The holder's position doubles as the state: SetTarget writes exactly zero while following, so
  // moving the holder elsewhere would change this answer.
  return holder->localPosition() == Vector3::zero;
}

}  // namespace quenzo
