/*
 * Turns the chest to fixed yaw angles and plays a single clip forwards or backwards for its lid. A
 * turn is a coroutine that replaces whatever coroutine was running and holds the lock until it
 * reaches its angle. Events from the lobby box and the reward box screen start the clip; a second
 * coroutine then polls it until it stops and raises the events that tell of its end.
 */
#include "game/progression/rewards/reward_chest_model.h"

#include "engine/animation/animation.h"
#include "engine/scene/game_time.h"
#include "game/progression/rewards/reward_box_lobby_object.h"
#include "game/progression/rewards/reward_box_screen.h"

namespace quenzo {

QUENZO_REGISTER(RewardChestModel);

void RewardChestModel::Describe(Schema<RewardChestModel>& schema) {
  schema.Field("rotator", &RewardChestModel::rotator)
      .Field("openClip", &RewardChestModel::openClip)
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
  // The turn started here also clears the lock that a turn cut short by Freeze leaves set.
  RotateTo(IsListInFront() ? kFrontAngle : kRestAngle);
}

Routine RewardChestModel::Turn(float angle) {
  locked = true;
  const Ref<Transform> model = transform();
  const Quaternion start = model->rotation();
  const double startTime = Time::realtimeAsDouble();
  const Vector3 euler = start.eulerAngles();
  // Only the yaw changes; pitch and roll are carried over from the start rotation.
  const Quaternion target = Quaternion::Euler(euler.x, angle, euler.z);
  // Lerp clamps, so during the hold this keeps the start rotation.
  const auto fraction = [](double elapsed) {
    // Maps the time after the hold onto 0 to 1: 0.1 s gives 0, 0.55 s gives 0.45 / 0.9 = 0.5, and
    // 1 s gives 1.
    return static_cast<float>((elapsed - kHoldSeconds) / (kTurnSeconds - kHoldSeconds));
  };
  while (true) {
    const double elapsed = Time::realtimeAsDouble() - startTime;
    if (elapsed > kTurnSeconds) {
      // Frames seldom land exactly on the last moment, so the exact target is set before
      // unlocking.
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

void RewardChestModel::OnEnable() {
  RewardBoxLobbyObject::Clicked.Add(this, &RewardChestModel::PlayOpen);
  // This is the screen's event, not the chest's own Closed, which follows once the lid has shut.
  RewardBoxScreen::Closed.Add(this, &RewardChestModel::PlayClose);
}

// The events are static and outlive this object, so each Add in OnEnable needs its Remove here.
void RewardChestModel::OnDisable() {
  RewardBoxLobbyObject::Clicked.Remove(this, &RewardChestModel::PlayOpen);
  RewardBoxScreen::Closed.Remove(this, &RewardChestModel::PlayClose);
}

void RewardChestModel::PlayOpen() {
  PlayClip(1);
}

void RewardChestModel::PlayClose() {
  PlayClip(-1);
}

void RewardChestModel::PlayClip(float speed) {
  const Ref<Animation> animation = GetComponent<Animation>();
  const Ref<AnimationState> state = animation ? animation->GetState(openClip) : nullptr;
  if (!state) return;
  animation->Stop(openClip);
  state->speed = speed;
  // Played backwards, the clip must start at its end; from time 0 it would have nothing left to
  // play.
  state->time = speed > 0 ? 0 : state->length();
  animation->Play(openClip);
  StartCoroutine(WaitForClip(openClip));
}

void RewardChestModel::ApplyYaw() {
  const Vector3 euler = transform()->eulerAngles();
  transform()->set_rotation(Quaternion::Euler(euler.x, IsListInFront() ? kFrontAngle : kRestAngle, euler.z));
}

// The clip's direction tells an opening from a shutting.
void RewardChestModel::OnAnimationFinished(const std::string& clip) {
  ClipFinished.Raise(clip);
  if (clip.empty() || clip != openClip) return;
  const Ref<Animation> animation = GetComponent<Animation>();
  const Ref<AnimationState> state = animation ? animation->GetState(clip) : nullptr;
  if (!state) return;
  if (state->speed > 0) {
    Opened.Raise();
  } else {
    Closed.Raise();
  }
}

// The name is taken by value because the coroutine goes on using it after the caller has returned.
Routine RewardChestModel::WaitForClip(std::string clip) {
  const Ref<Animation> animation = GetComponent<Animation>();
  while (animation && animation->IsPlaying(clip))
    co_await NextFrame();
  OnAnimationFinished(clip);
}

}  // namespace quenzo
