/*
 * Closes part of the remaining gap to full size each frame: at 0.3, a 0.1-second frame gives 0.3 +
 * 0.3 × 0.7 = 0.51.
 */
#include "game/scene/hints/pop_in_scale.h"

namespace quenzo {
namespace {

constexpr float kGrowthRate = 3;

}  // namespace

QUENZO_REGISTER(PopInScale);

void PopInScale::Grow(const Ref<Transform>& target) {
  target->set_localScale(Vector3::Lerp(target->localScale(), Vector3::one, kGrowthRate * Time::unscaledDeltaTime()));
}

}  // namespace quenzo
