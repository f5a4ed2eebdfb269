#include "game/match/enemies/creature_health_bar.h"

#include <cmath>

#include "engine/render/camera.h"
#include "game/match/enemies/creature.h"
#include "game/scene/cameras/scene_camera.h"

namespace quenzo {
namespace {

constexpr float kBindDelay = 0.2f;
constexpr float kTolerance = 1e-4f;
constexpr float kFullSizeDistance = 8;  // Metres from the view, from which on a kept bar has its whole size.
constexpr float kSmallestScale = 0.2f;

}  // namespace

QUENZO_REGISTER(CreatureHealthBar);

void CreatureHealthBar::Describe(Schema<CreatureHealthBar>& schema) {
  schema.Required("barObject", &CreatureHealthBar::barObject)
      .Required("fill", &CreatureHealthBar::fill)
      .Field("keepShown", &CreatureHealthBar::keepShown)
      .Field("topOfView", &CreatureHealthBar::topOfView);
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

void CreatureHealthBar::KeepUnderTheHud() {
  const Ref<Transform> bar = barObject->transform();
  bar->set_localPosition(Vector3::zero);
  const Ref<Camera> camera = Camera::main();
  if (!camera || topOfView >= 1) return;
  // Close up the bar shrinks, so that it never spans more of the view than it does from this far.
  const float apart = Vector3::Distance(camera->transform()->position(), bar->position());
  bar->set_localScale(Vector3::one * Mathf::Clamp(apart / kFullSizeDistance, kSmallestScale, 1.f));
  Vector3 place = camera->WorldToViewportPoint(bar->position());
  if (place.z <= 0 || place.y <= topOfView) return;
  place.y = topOfView;
  bar->set_position(camera->ViewportToWorldPoint(place));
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
      KeepUnderTheHud();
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
