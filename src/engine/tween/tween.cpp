/*
 * Holds a shared handle to each timeline until it ends or a sequence takes it over, and steps the
 * list once a frame. New timelines are appended, and only StepTweens removes them, after its loop;
 * Kill and Complete just change a timeline's state. Lookups by target pass over timelines inside a
 * sequence and find the sequence instead.
 */
#include "engine/tween/tween.h"

#include "engine/base/errors.h"
#include "engine/base/guard.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

bool overwriting = false;

std::vector<TweenHandle>& Timelines() {
  static std::vector<TweenHandle> timelines;
  return timelines;
}

bool RunsAlone(const TweenHandle& timeline) {
  return timeline->isAlive() && !Sequence::Owns(*timeline);
}

// A copy, because callbacks start and kill tweens.
std::vector<TweenHandle> TimelinesOf(Ref<Object> target) {
  std::vector<TweenHandle> found;
  for (const TweenHandle& timeline : Timelines()) {
    if (RunsAlone(timeline) && timeline->Moves(target)) found.push_back(timeline);
  }
  return found;
}

void TakePropertiesOver(const Tweener& newer) {
  // Tweens inside a sequence neither take properties over nor give them up.
  if (!overwriting || Sequence::Owns(newer)) return;
  for (const TweenHandle& timeline : Timelines()) {
    auto* older = dynamic_cast<Tweener*>(timeline.get());
    if (older != nullptr && RunsAlone(timeline)) older->YieldTo(newer);
  }
}

void StepTweens() {
  // By index: tweens that callbacks start are appended, and wait for the next frame.
  const size_t count = Timelines().size();
  for (size_t i = 0; i < count; ++i) {
    // The copied handle keeps the timeline alive, and stays valid if an append moves the vector's
    // storage.
    const TweenHandle timeline = Timelines()[i];
    if (!RunsAlone(timeline)) continue;
    if (!Guard(nullptr, "a tween", [&] { timeline->Advance(); })) timeline->Kill();
  }
  // Timelines owned by a sequence go too; its entries keep them alive.
  std::erase_if(Timelines(), std::not_fn(RunsAlone));
}

const FrameHook kHook(FramePhase::Tweens, &StepTweens);

}  // namespace

TweenHandle Tweens::To(Ref<Object> target, float seconds, TweenParms parms) {
  if (!target) throw NullReference("A tween needs a target");
  auto tweener = std::make_shared<Tweener>(target, seconds, std::move(parms));
  tweener->onBegin = TakePropertiesOver;
  Timelines().push_back(tweener);
  return tweener;
}

std::shared_ptr<Sequence> Tweens::NewSequence(TweenParms parms) {
  auto sequence = std::make_shared<Sequence>(std::move(parms));
  Timelines().push_back(sequence);
  return sequence;
}

int Tweens::Kill(Ref<Object> target) {
  const std::vector<TweenHandle> timelines = TimelinesOf(target);
  // Killing a sequence also stops what it does to other targets.
  std::ranges::for_each(timelines, &Timeline::Kill);
  return static_cast<int>(timelines.size());
}

int Tweens::Kill(const TweenHandle& tween) {
  // A sequence's entry can be killed here too: it stops, while the sequence runs on.
  if (!tween || !tween->isAlive()) return 0;
  tween->Kill();
  return 1;
}

int Tweens::Complete(Ref<Object> target) {
  const std::vector<TweenHandle> timelines = TimelinesOf(target);
  std::ranges::for_each(timelines, &Timeline::Complete);
  return static_cast<int>(timelines.size());
}

bool Tweens::IsTweening(Ref<Object> target) {
  // all_of is true of an empty list, so a target without tweens answers false.
  return !std::ranges::all_of(TimelinesOf(target), &Timeline::isPaused);
}

void Tweens::EnableOverwriteManager() {
  overwriting = true;
}

}  // namespace quenzo
