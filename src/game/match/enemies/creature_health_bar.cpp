#include "game/match/enemies/creature_health_bar.h"

#include <cmath>

#include "engine/render/camera.h"
#include "game/match/enemies/creature.h"
#include "game/scene/cameras/scene_camera.h"

namespace quenzo {
namespace {

constexpr float kBindDelay = 0.2f;
constexpr float kTolerance = 1e-4f;

}  // namespace

QUENZO_REGISTER(CreatureHealthBar);

void CreatureHealthBar::Describe(Schema<CreatureHealthBar>& schema) {
  schema.Required("barObject", &CreatureHealthBar::barObject)
      .Required("fill", &CreatureHealthBar::fill)
      .Field("keepShown", &CreatureHealthBar::keepShown);
}

void CreatureHealthBar::Start() {
  StartCoroutine(&CreatureHealthBar::Run);
}

void CreatureHealthBar::Show(bool shown) {
  if (barObject) barObject->SetActive(shown);
}

Routine CreatureHealthBar::Bind() {
  while (!source) {
    for (Ref<Transform> at = transform(); at; at = at->parent()) {
      if (const Ref<Creature> creature = at->GetComponent<Creature>()) {
        source = HealthSource{[creature] { return creature ? creature->health : 0.f; },
                              [creature] { return creature ? creature->startHealth : 0.f; }};
        break;
      }
    }
    co_await NextFrame();
  }
}

Routine CreatureHealthBar::Run() {
  Show(false);
  co_await WaitForSeconds(kBindDelay);
  co_await StartCoroutine(Bind());
  while (true) {
    if (!source || !fill) {
      co_await NextFrame();
      continue;
    }
    const float maximum = source->maximum ? source->maximum() : 0;
    if (std::abs(maximum) < kTolerance) {
      co_await NextFrame();
      continue;
    }
    const float current = source->current ? source->current() : 0;
    if (current <= 0 && barObject && barObject->activeInHierarchy()) {
      Show(false);
      co_await NextFrame();
    }
    ratio = current / maximum;
    if (std::abs(ratio - lastRatio) > kTolerance) {
      Show(true);
      showTime = kShowSeconds;
      const Vector3 scale = fill->localScale();
      fill->set_localScale({ratio, scale.y, scale.z});
    }
    lastRatio = ratio;
    if (keepShown && current > 0) {
      if (barObject && !barObject->activeSelf()) Show(true);
      showTime = kShowSeconds;
    }
    // The bar turns with the player's view, so that it is always seen face on.
    if (barObject && barObject->activeSelf() && SceneCamera::current) {
      barObject->transform()->set_rotation(SceneCamera::current->transform()->rotation());
    }
    if (showTime > 0) {
      showTime -= Time::deltaTime();
    } else {
      showTime = 0;
      Show(false);
    }
    co_await NextFrame();
  }
}

}  // namespace quenzo
