/*
 * Moves a progress value between 0 and 1 and hands its eased form to the subclass through Apply.
 * Play sets the direction and enables the component, Update advances it frame by frame, and Finish
 * settles the end state before it runs the finish list.
 */
#include "engine/ui/tweens/ui_tweener.h"

namespace quenzo {

void UITweener::Describe(Schema<UITweener>& schema) {
  schema.Field("ease", &UITweener::ease)
      .Field("animationCurve", &UITweener::animationCurve)
      .Field("style", &UITweener::style)
      .Field("duration", &UITweener::duration)
      .Field("delay", &UITweener::delay)
      .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
      .Field("replayOnShow", &UITweener::replayOnShow)
      .Field("tweenGroup", &UITweener::tweenGroup)
      .Field("onFinished", &UITweener::onFinished)
      .Method("PlayForward", &UITweener::PlayForward)
      .Method("PlayReverse", &UITweener::PlayReverse)
      .Method("Toggle", &UITweener::Toggle)
      .Method("ResetToBeginning", &UITweener::ResetToBeginning)
      .Method("Restart", &UITweener::Restart);
}

void UITweener::Play(bool forward) {
  playsForward = forward;
  finished = false;
  set_enabled(true);
}

void UITweener::ResetToBeginning() {
  progress = playsForward ? 0 : 1;
  waited = 0;
  finished = false;
  Sample(progress);
}

void UITweener::Restart() {
  PlayForward();
  ResetToBeginning();
}

void UITweener::Sample(float factor) {
  const float eased = EvaluateEase(ease, factor);
  // The curve is read at the eased value, not at the raw progress.
  Apply(animationCurve ? animationCurve->Evaluate(eased) : eased);
}

void UITweener::BeginOnce(float seconds) {
  duration = seconds;
  delay = 0;
  style = Style::Once;
  animationCurve.reset();
  onFinished.Clear();
  // Without a duration the end state shows at once, and no finish callback runs.
  if (seconds > 0) return Restart();
  progress = 1;
  Sample(1);
  set_enabled(false);
}

void UITweener::OnEnable() {
  if (!finished) Sample(progress);
}

void UITweener::OnDisable() {
  waited = 0;
  // Only hiding the object rewinds the tween; disabling the component alone keeps its progress.
  if (!replayOnShow || gameObject()->activeInHierarchy()) return;
  progress = 0;
  playsForward = true;
  finished = false;
}

void UITweener::Update() {
  if (finished) return;
  const float seconds = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  waited += seconds;
  if (waited < delay) return;

  // A tween without a duration covers the whole way in one frame.
  const float step = duration > 0 ? seconds / duration : 1;
  progress += playsForward ? step : -step;
  const bool atEnd = playsForward ? progress >= 1 : progress <= 0;
  if (atEnd && style == Style::Once) return Finish();
  // A loop carries the excess over: 1.2 goes on from 0.2. Ping-pong reflects it to 0.8 and turns
  // round.
  if (atEnd && style == Style::Loop) progress = Mathf::Repeat(progress, 1);
  if (atEnd && style == Style::PingPong) {
    progress = Mathf::PingPong(progress, 1);
    playsForward = !playsForward;
  }
  Sample(progress);
}

void UITweener::Finish() {
  progress = Mathf::Clamp01(progress);
  Sample(progress);
  // To learn that its object is shown again, it has to stay enabled.
  finished = replayOnShow;
  set_enabled(replayOnShow);
  // Runs last, so that a callback can start the tween again without its state being overwritten
  // here.
  onFinished.ExecuteAs(current, this);
}

}  // namespace quenzo
