#include "game/progression/rewards/reward_chest_model.h"

#include "engine/animation/animation.h"
#include "engine/scene/game_time.h"

namespace quenzo {

QUENZO_REGISTER(RewardChestModel);

void RewardChestModel::Describe(Schema<RewardChestModel>& schema) {
  schema.Field("rotator", &RewardChestModel::rotator)
      .Method("TurnToFront", &RewardChestModel::TurnToFront)
      .Method("TurnToRest", &RewardChestModel::TurnToRest);
}

bool RewardChestModel::IsListInFront() {
  // The menu's leaderboard panel, which would stand the chest square, is not part of this build's menu.
  return false;
}

void RewardChestModel::RotateTo(float angle) {
  StopAllCoroutines();
  StartCoroutine(Turn(angle));
}

void RewardChestModel::TurnToRest() {
  RotateTo(IsListInFront() ? kFrontAngle : kRestAngle);
}

void RewardChestModel::TurnToSideView() {
  RotateTo(kSideViewAngle);
}

void RewardChestModel::TurnToChestView() {
  RotateTo(kChestViewAngle);
}

void RewardChestModel::Freeze() {
  StopAllCoroutines();
  if (rotator) rotator->set_enabled(false);
}

void RewardChestModel::Unfreeze() {
  if (rotator) rotator->set_enabled(true);
  RotateTo(IsListInFront() ? kFrontAngle : kRestAngle);
}

Routine RewardChestModel::Turn(float angle) {
  locked = true;
  const Ref<Transform> model = transform();
  const Quaternion start = model->rotation();
  const double startTime = Time::realtimeAsDouble();
  const Vector3 euler = start.eulerAngles();
  const Quaternion target = Quaternion::Euler(euler.x, angle, euler.z);
  // Lerp clamps, so during the hold this keeps the start rotation.
  const auto fraction = [](double elapsed) {
    return static_cast<float>((elapsed - kHoldSeconds) / (kTurnSeconds - kHoldSeconds));
  };
  while (true) {
    const double elapsed = Time::realtimeAsDouble() - startTime;
    if (elapsed > kTurnSeconds) {
      model->set_rotation(target);
      locked = false;
      co_return;
    }
    if (elapsed <= kHoldSeconds) {
      co_await NextFrame();
    }
    model->set_rotation(Quaternion::Lerp(start, target, fraction(elapsed)));
    co_await NextFrame();
  }
}

Routine RewardChestModel::WaitForClip(std::string clip) {
  const Ref<Animation> animation = GetComponent<Animation>();
  while (animation && animation->IsPlaying(clip))
    co_await NextFrame();
  OnClipFinished(clip);
}

}  // namespace quenzo
