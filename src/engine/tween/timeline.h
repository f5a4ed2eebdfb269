// Running tweens. A Timeline keeps the clock, delay, loops and callbacks; a Tweener moves one target's properties
// along it, and a Sequence lays other timelines out on it. They are made through tween.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/tween/tween_parms.h"

namespace quenzo {

class Timeline {
 public:
  virtual ~Timeline() = default;

  // Seconds of one loop, without the delay.
  float duration() const { return loopSeconds; }
  bool isComplete() const { return complete; }
  // False once it has completed, was killed or has lost its target.
  bool isAlive() const { return !killed && !complete && HasTarget(); }
  bool isPaused() const { return paused; }

  void Play() { paused = false; }
  void Pause() { paused = true; }
  // Stops where it is, without the completion callback.
  void Kill() { killed = true; }
  // Jumps to the end, with the completion callback. Does nothing to an endless timeline.
  void Complete();

  // Moves on by this frame's time.
  void Advance();
  virtual bool Moves(Ref<Object> target) const = 0;

 protected:
  Timeline(float seconds, TweenParms parms) : parms(std::move(parms)), loopSeconds(seconds) {}

  virtual bool HasTarget() const = 0;
  virtual void Begin() {}
  // Shows the state at `position` seconds into a loop.
  virtual void Show(float position) = 0;

  TweenParms parms;
  float loopSeconds;

 private:
  friend class Sequence;

  // Seconds of the delay and all loops; infinite for an endless timeline.
  double TotalSeconds() const;
  void Seek(double seconds);

  double elapsed = 0;
  int64_t loopsDone = 0;
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool paused = false;
  bool nested = false;
};

using TweenHandle = std::shared_ptr<Timeline>;

class Tweener : public Timeline {
 public:
  Tweener(Ref<Object> target, float seconds, TweenParms parms);

  bool Moves(Ref<Object> object) const override { return object == target; }
  // Gives up the properties that `newer` moves too, and dies when that leaves none.
  void YieldTo(const Tweener& newer);

  // Set by the manager, to learn when the delay is over.
  std::function<void(const Tweener&)> onBegin;

 private:
  struct Movement {
    std::string name;
    std::function<void(float)> apply;
  };

  bool HasTarget() const override { return static_cast<bool>(target); }
  void Begin() override;
  void Show(float position) override;

  Ref<Object> target;
  std::vector<Movement> movements;
};

// Timelines one after another or side by side. It starts paused, and dies when one of their targets is destroyed.
class Sequence : public Timeline {
 public:
  explicit Sequence(TweenParms parms);

  // Each takes a timeline that has just been made; it then runs only as a part of this sequence.
  void Append(TweenHandle timeline) { Insert(duration(), std::move(timeline)); }
  void Insert(float atSeconds, TweenHandle timeline);
  void AppendInterval(float seconds) { loopSeconds += seconds; }

  bool Moves(Ref<Object> target) const override;
  // Whether a sequence has taken this timeline over.
  static bool Owns(const Timeline& timeline) { return timeline.nested; }

 private:
  struct Entry {
    float start;
    TweenHandle timeline;
  };

  bool HasTarget() const override;
  void Show(float position) override;

  std::vector<Entry> entries;  // By start time.
};

}  // namespace quenzo
