/*
 * Turns a time on a timeline's clock into a loop, a position within it and the callbacks due.
 * Advance and Complete both go through Seek, and so does a Sequence when it drives its entries.
 * Seek hands the position to Show, which a Tweener turns into eased progress and a Sequence passes
 * on to its entries, less their start times.
 */
#include "engine/tween/timeline.h"

#include "engine/base/errors.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

void Call(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

void Timeline::Complete() {
  if (isAlive() && parms.loops != kLoopForever) Seek(TotalSeconds());
}

void Timeline::Advance() {
  if (paused || !isAlive()) return;
  const bool unscaled = parms.updateType == TweenUpdateType::TimeScaleIndependentUpdate;
  Seek(elapsed + (unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()));
}

double Timeline::TotalSeconds() const {
  // Infinity keeps `atEnd` in Seek false for an endless timeline.
  if (parms.loops == kLoopForever) return std::numeric_limits<double>::infinity();
  return parms.delay + static_cast<double>(loopSeconds) * parms.loops;
}

void Timeline::Seek(double seconds) {
  elapsed = seconds;
  if (killed || (!started && elapsed < parms.delay)) return;
  // Begin runs once, when the delay is over. `started` stays true, so a later Seek(0) shows the
  // start state instead of waiting again.
  if (!std::exchange(started, true)) {
    Begin();
    Call(parms.onStart);
  }

  const bool atEnd = elapsed >= TotalSeconds();
  // A sequence goes on seeking entries that have ended; without this they would repeat their
  // callbacks and overwrite what later entries show.
  if (atEnd && complete) return;
  const double running = std::max(0.0, elapsed - parms.delay);
  const auto wholeLoops = loopSeconds > 0 ? static_cast<int64_t>(running / loopSeconds) : 0;
  // With a delay of 1 s and three loops of 2 s, 6 s gives loop 2 at position 1. At the end the
  // last loop is shown in full, so two Yoyo loops finish at position 0.
  const int64_t loop = atEnd ? std::max(parms.loops - 1, 0) : wholeLoops;
  const float position = atEnd ? loopSeconds : static_cast<float>(running - static_cast<double>(loop) * loopSeconds);
  const bool returning = parms.loopType == LoopType::Yoyo && loop % 2 == 1;
  Show(returning ? loopSeconds - position : position);
  Call(parms.onUpdate);

  const int64_t done = atEnd ? loop + 1 : loop;
  // Several loops passed in one step give one call; a step back lowers `loopsDone` without any.
  if (std::exchange(loopsDone, done) < done && !killed) Call(parms.onStepComplete);
  complete = atEnd;
  if (complete && !killed) Call(parms.onComplete);
}

Tweener::Tweener(Ref<Object> target, float seconds, TweenParms parms)
    : Timeline(std::max(seconds, 0.0f), std::move(parms)), target(target) {}

void Tweener::Begin() {
  for (const TweenChannel& channel : parms.channels) {
    movements.push_back({channel.name, channel.begin()});
  }
  if (onBegin) onBegin(*this);
}

void Tweener::Show(float position) {
  const float progress = EvaluateEase(parms.ease, loopSeconds > 0 ? position / loopSeconds : 1);
  for (const Movement& movement : movements) {
    movement.apply(progress);
  }
}

void Tweener::YieldTo(const Tweener& newer) {
  if (&newer == this || newer.target != target) return;
  const size_t given = std::erase_if(movements, [&](const Movement& mine) {
    return std::ranges::find(newer.movements, mine.name, &Movement::name) != newer.movements.end();
  });
  // A tween still in its delay has no movements yet; `given` keeps it from being killed for that.
  if (given > 0 && movements.empty()) Kill();
}

Sequence::Sequence(TweenParms parms) : Timeline(0, std::move(parms)) {
  // While empty it lasts 0 s, so without a delay its first step would complete it.
  Pause();
}

void Sequence::Insert(float atSeconds, TweenHandle timeline) {
  if (timeline->parms.loops == kLoopForever) throw ArgumentError("A sequence cannot hold an endless tween");
  timeline->nested = true;
  loopSeconds = std::max(loopSeconds, atSeconds + static_cast<float>(timeline->TotalSeconds()));
  const auto place = std::ranges::upper_bound(entries, atSeconds, {}, &Entry::start);
  entries.insert(place, {atSeconds, std::move(timeline)});
}

bool Sequence::Moves(Ref<Object> target) const {
  return std::ranges::any_of(entries, [&](const Entry& entry) { return entry.timeline->Moves(target); });
}

bool Sequence::HasTarget() const {
  return std::ranges::all_of(entries, [](const Entry& entry) { return entry.timeline->HasTarget(); });
}

void Sequence::Show(float position) {
  // Going back, the latest entries are undone first, so that the earliest one has the last word on a property.
  for (const Entry& entry : std::views::reverse(entries)) {
    if (entry.start > position && entry.timeline->elapsed > 0) entry.timeline->Seek(0);
  }
  for (const Entry& entry : entries) {
    if (entry.start > position) break;
    // At the end, rounding must not leave an entry a hair short of completing.
    entry.timeline->Seek(position >= loopSeconds ? entry.timeline->TotalSeconds() : position - entry.start);
  }
}

}  // namespace quenzo
