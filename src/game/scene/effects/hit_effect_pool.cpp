/*
 * Fills a ring with ten copies of one template, chosen by device class, and lends them out in
 * turn.
 */
#include "game/scene/effects/hit_effect_pool.h"

#include "game/core/platform/device_class.h"
#include "game/scene/effects/hit_effect.h"
#include "game/scene/effects/pooling.h"

namespace quenzo {
namespace {

constexpr int kPoolSize = 10;

}  // namespace

QUENZO_REGISTER(HitEffectPool);

void HitEffectPool::Describe(Schema<HitEffectPool>& schema) {
  schema.Required("fullTemplate", &HitEffectPool::fullTemplate)
      .Required("reducedTemplate", &HitEffectPool::reducedTemplate);
}

void HitEffectPool::Start() {
  instance = this;
  transform()->set_position(Vector3::zero);
  const Ref<GameObject> original = DeviceClass::IsLowEndDevice ? reducedTemplate : fullTemplate;
  for (int i = 0; i < kPoolSize; ++i) {
    effects.push_back(Instantiate(original, transform())->GetComponent<HitEffect>());
  }
  // Both templates go once the copies exist, as nothing here needs them again.
  Destroy(fullTemplate);
  Destroy(reducedTemplate);
}

// Empty when all ten are held, unless forced; a forced call may cut short one still showing.
Ref<HitEffect> HitEffectPool::NextFree(bool force) {
  return NextInRing(effects, cursor, &HitEffect::held, force);
}

}  // namespace quenzo
