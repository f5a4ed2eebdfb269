/*
 * Runs a countdown to midnight and derives from it a phase and a blend towards the next one.
 * Update works out each target's current colour and value every frame, and the PaintMaterials
 * coroutine copies them to the materials about twice a second. Night objects are switched straight
 * from Update, at the change between day and night.
 */
#include "game/items/widgets/day_cycle_lighting.h"

#include "engine/base/date_time.h"
#include "engine/render/material.h"

namespace quenzo {
namespace {

constexpr int kPhaseCount = 6;
constexpr float kPaintSeconds = 0.5f;
constexpr char kValueProperty[] = "_Blend";

}  // namespace

QUENZO_REGISTER(DayCycleLighting);

void DayCycleTarget::Describe(Schema<DayCycleTarget>& schema) {
  schema.Field("materials", &DayCycleTarget::materials)
      .Field("colours", &DayCycleTarget::colours)
      .Field("values", &DayCycleTarget::values)
      .Field("animateColour", &DayCycleTarget::animateColour)
      .Field("animateValue", &DayCycleTarget::animateValue)
      .Field("nightObjects", &DayCycleTarget::nightObjects);
}

void DayCycleLighting::Describe(Schema<DayCycleLighting>& schema) {
  schema.Required("targets", &DayCycleLighting::targets).Field("dayLength", &DayCycleLighting::dayLength);
}

void DayCycleLighting::SetObjectsActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects) {
    object->SetActive(active);
  }
}

void DayCycleLighting::Start() {
  // Local time sets the starting point: at 18:00 three quarters of the day are gone, so 21600 of
  // 86400 seconds are left. A shorter dayLength starts at the same fraction and then runs faster.
  timeLeft = dayLength * (1 - static_cast<float>(DateTime::Now().TimeOfDay().TotalDays()));
  StartCoroutine(&DayCycleLighting::PaintMaterials);
}

void DayCycleLighting::Update() {
  timeLeft -= Time::deltaTime();
  if (timeLeft < 0) timeLeft = dayLength;

  const float phases = timeLeft / dayLength * kPhaseCount;
  // With 21600 seconds left phases is 1.5: phase 1, half-way blended to phase 2. A full countdown
  // gives 6, which the remainder wraps to 0.
  const int phase = static_cast<int>(phases) % kPhaseCount;
  const int next = (phase + 1) % kPhaseCount;
  const float blend = phases - std::floor(phases);
  // The phases on either side of midnight, 20:00 to 04:00 on a full-length day.
  const bool isNight = phase == 0 || phase == kPhaseCount - 1;
  for (DayCycleTarget& target : targets) {
    if (target.animateColour) {
      target.currentColour = Color::Lerp(At(target.colours, phase), At(target.colours, next), blend);
    }
    if (target.animateValue)
      target.currentValue = Mathf::Lerp(At(target.values, phase), At(target.values, next), blend);
    // The exchange stores the new state and yields the old, so the objects are touched only at
    // dusk and dawn.
    if (std::exchange(target.nightShown, isNight) != isNight) SetObjectsActive(target.nightObjects, isNight);
  }
}

Routine DayCycleLighting::PaintMaterials() {
  while (true) {
    // Lets Update work out the first colours before anything is painted.
    co_await NextFrame();
    for (const DayCycleTarget& target : targets) {
      for (const Ref<Material>& material : target.materials) {
        if (target.animateColour) material->color = target.currentColour;
        if (material->HasProperty(kValueProperty)) material->SetFloat(kValueProperty, target.currentValue);
      }
    }
    co_await WaitForSeconds(kPaintSeconds);
  }
}

}  // namespace quenzo
