#include "game/match/enemies/creature_health_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/match/enemies/creature.h"
#include "game/scene/cameras/scene_camera.h"

namespace quenzo {
namespace {

constexpr float kBindDelay = 0.2f;
constexpr float kTolerance = 1e-4f;
constexpr float kFullSizeDistance = 8;  // Metres from the view, from which on a kept bar has its whole size.
constexpr float kSmallestScale = 0.02f;
constexpr float kBeforeTheBody = 0.85f;      // Of the way to what would hide a bar brought down.
constexpr float kBeyondTheNearPlane = 1.2f;  // Of the view's nearest distance, which a bar never comes nearer.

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
  Vector3 place = camera->WorldToViewportPoint(bar->position());
  if (place.z > 0 && place.y > topOfView) {
    place.y = topOfView;
    bar->set_position(camera->ViewportToWorldPoint(place));
    // Brought down from over a tall boss close by, the bar would stand inside his body, or, lying almost straight
    // above the eye, a hand's breadth before it: it stands before the first solid thing on the way to that place.
    const Vector3 eye = camera->transform()->position();
    const Vector3 towards = bar->position() - eye;
    const float wanted = towards.magnitude();
    float reach = std::max(wanted, camera->nearClipPlane * kBeyondTheNearPlane);
    const Ref<Transform> viewer = camera->transform()->root();
    for (const RaycastHit& hit : Physics::RaycastAll(Ray(eye, towards.normalized()), wanted,
                                                     Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
      if (hit.collider->transform()->root() == viewer) continue;
      reach = std::max(hit.distance * kBeforeTheBody, camera->nearClipPlane * kBeyondTheNearPlane);
      break;
    }
    if (wanted > 0) bar->set_position(eye + towards.normalized() * reach);
  }
  // Close up the bar shrinks, so that it never spans more of the view than it does from this far, measured where it
  // stands now.
  const float apart = Vector3::Distance(camera->transform()->position(), bar->position());
  bar->set_localScale(Vector3::one * Mathf::Clamp(apart / kFullSizeDistance, kSmallestScale, 1.f));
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
