// Property tweens started from code, and found again by their target. A tween dies with its target.
//
//   Tweens::To(transform(), 0.25f, TweenParms()
//       .Prop(TweenProperties::LocalScale(transform()), Vector3::one)
//       .Ease(EaseType::EaseInOutSine)
//       .OnComplete([self = Ref<Card>(this)] { self->Settle(); }));
#pragma once

#include <memory>

#include "engine/tween/timeline.h"

namespace quenzo {

class Tweens {
 public:
  // Starts a tween; its first step is this frame's or the next. A missing target throws NullReference.
  static TweenHandle To(Ref<Object> target, float seconds, TweenParms parms);
  // An empty, paused sequence: fill it, then call Play. Of `parms`, the properties and the ease are not used.
  static std::shared_ptr<Sequence> NewSequence(TweenParms parms = {});

  // Stops the tweens and sequences that move the target, without their callbacks, and answers how many.
  static int Kill(Ref<Object> target);
  static int Kill(const TweenHandle& tween);
  // Takes them to their ends instead, with their callbacks.
  static int Complete(Ref<Object> target);
  // A tween that waits out its delay counts; a paused one does not.
  static bool IsTweening(Ref<Object> target);

  // From now on, a tween that begins takes its properties over from older tweens of its target. Nothing else
  // needs setting up.
  static void EnableOverwriteManager();
};

}  // namespace quenzo
