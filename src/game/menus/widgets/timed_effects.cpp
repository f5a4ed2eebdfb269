/*
 * Two effects run on each update: one steps a localized text through zero to three trailing dots,
 * the other sets the scale and visibility of row entries from their horizontal distance to a
 * centre.
 */
#include "game/menus/widgets/timed_effects.h"

#include "engine/base/mathf.h"
#include "engine/base/text.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

constexpr char kBaseTerm[] = "common.processing";
constexpr char kSuffix[] = ".";
constexpr int kMostDots = 3;
// Entries nearer than this share of the radius keep their full size.
constexpr float kFullSizeShare = 0.7f;

}  // namespace

QUENZO_REGISTER(LoadingDotsLabel);
QUENZO_REGISTER(DistanceScaler);

void LoadingDotsLabel::Describe(Schema<LoadingDotsLabel>& schema) {
  schema.Field("label", &LoadingDotsLabel::label).Field("period", &LoadingDotsLabel::period);
}

void LoadingDotsLabel::Start() {
  if (!label) label = GetComponent<UILabel>();
  timer = period;
  // Dots already ending the translated term are cut, so they do not add to the counted ones.
  baseText = Text::TrimEnd(Localizer::Get(kBaseTerm), ".…");
  label->set_text(baseText);
}

void LoadingDotsLabel::Update() {
  timer -= Time::deltaTime();
  if (timer >= 0) return;
  // A full period starts again whatever the overshoot, so a slow frame advances one step, not
  // several.
  timer = period;
  count = count >= kMostDots ? 0 : count + 1;
  std::string dots;
  for (int dot = 0; dot < count; ++dot) {
    dots += kSuffix;
  }
  label->set_text(baseText + dots);
}

void DistanceScaler::Describe(Schema<DistanceScaler>& schema) {
  schema.Field("items", &DistanceScaler::items)
      .Field("radius", &DistanceScaler::radius)
      .Required("centre", &DistanceScaler::centre);
}

float DistanceScaler::ScaleAt(float distance, float radius) {
  // Nearness is 1 at the centre and 0 at the radius. With a radius of 300, distance 90 gives 0.7
  // and scale 1, 210 gives 0.3 and scale 0.6, and 300 gives scale 0.3.
  const float nearness = Mathf::Clamp01((radius - distance) / radius);
  return Mathf::Lerp(1, 0, Mathf::Clamp01(kFullSizeShare - nearness));
}

void DistanceScaler::Update() {
  for (const Ref<Transform>& item : items) {
    const float distance = std::abs((item->position().x - centre->position().x) * UIRoot::UnitsHigh() / 2);
    item->set_localScale(Vector3::one * ScaleAt(distance, radius));
    // Hidden entries are still measured, so they return once they come within the radius.
    item->gameObject()->SetActive(distance < radius);
  }
}

}  // namespace quenzo
