/*
 * Turns a target by the player's drags and brings it back to a stored pose with a tween; a scroll
 * is passed on as a sideways drag. Drags and Update share nextResetTime: each accepted step pushes
 * the deadline on, and once the clock passes it Update calls ResetRotation.
 */
#include "game/progression/pets/drag_rotator.h"

#include "engine/scene/game_time.h"
#include "engine/tween/tween_property.h"
#include "game/menus/armoury/preview_rotation.h"

namespace quenzo {

QUENZO_REGISTER(DragRotator);

void DragRotator::Describe(Schema<DragRotator>& schema) {
  schema.Field("target", &DragRotator::target)
      .Method("ResetRotation", &DragRotator::ResetRotation)
      .Method("ArmIdleReset", &DragRotator::ArmIdleReset);
}

void DragRotator::Start() {
  if (target) RememberRotation();
}

void DragRotator::RememberRotation() {
  if (target) restRotation = target->localRotation();
}

void DragRotator::ResetRotation() {
  if (!target) return;
  for (const TweenHandle& tween : tweens)
    Tweens::Kill(tween);
  tweens.clear();
  // Moves the deadline on before the tween starts; with the old one still in the past, Update
  // would kill and restart the tween each frame.
  ArmIdleReset();
  tweens.push_back(Tweens::To(target, kResetSeconds,
                              TweenParms()
                                  .Prop(TweenProperties::LocalRotation(target), restRotation)
                                  .Unscaled()
                                  .Ease(EaseType::Linear)
                                  .OnComplete([rotator = Ref<DragRotator>(this)] {
                                    if (rotator) rotator->tweens.clear();
                                  })));
}

void DragRotator::ArmIdleReset() {
  if (target) nextResetTime = Time::realtimeSinceStartup() + PreviewRotation::kIdleSeconds;
}

void DragRotator::BeginDrag() {
  // Makes the first drag step after a press measure its time from the press, not from an earlier
  // drag.
  if (target) lastEventTime = Time::realtimeSinceStartup();
}

void DragRotator::OnPress(bool pressed) {
  if (pressed) BeginDrag();
}

// A reset under way cannot be interrupted. The turn grows with the time since the previous step as well as with the
// drag, so quick small steps turn the model slowly.
void DragRotator::OnDrag(Vector2 delta) {
  if (!target || Tweens::IsTweening(target)) return;
  ArmIdleReset();
  const float now = Time::realtimeSinceStartup();
  // A drag of 10 units, 0.02 s after the previous step, gives 10 * -30 * 0.02 = -6 degrees.
  target->Rotate(Vector3(0, 1, 0), delta.x * kDragFactor * (now - lastEventTime), Space::Self);
  lastEventTime = now;
}

void DragRotator::OnScroll(float delta) {
  OnDrag(Vector2(delta * kScrollFactor, 0));
}

void DragRotator::Update() {
  if (target && Time::realtimeSinceStartup() > nextResetTime) ResetRotation();
}

}  // namespace quenzo
