// The curves that shape a tween's progress.
#pragma once

#include "engine/base/enum_names.h"

namespace quenzo {

// After Linear (0), each family takes three numbers in the order in, out, in-out: 3 is EaseInOutSine, 6 is
// EaseInOutQuad, 7 is EaseInCubic.
QUENZO_ENUM(EaseType, Linear, EaseInSine, EaseOutSine, EaseInOutSine, EaseInQuad, EaseOutQuad, EaseInOutQuad,
            EaseInCubic, EaseOutCubic, EaseInOutCubic, EaseInQuart, EaseOutQuart, EaseInOutQuart, EaseInQuint,
            EaseOutQuint, EaseInOutQuint, EaseInExpo, EaseOutExpo, EaseInOutExpo, EaseInCirc, EaseOutCirc,
            EaseInOutCirc, EaseInElastic, EaseOutElastic, EaseInOutElastic, EaseInBack, EaseOutBack, EaseInOutBack,
            EaseInBounce, EaseOutBounce, EaseInOutBounce);

// Maps progress (clamped to 0..1) through a curve. Both ends are exact; Elastic and Back overshoot in between.
float EvaluateEase(EaseType ease, float progress);

}  // namespace quenzo
