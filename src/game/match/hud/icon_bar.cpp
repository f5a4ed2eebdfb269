/*
 * Spreads a value over a row of count badges, either at once with Draw or one unit per time step
 * with Follow. Both keep `count` at the units shown, so a Follow after a Draw goes on from there.
 * A step touches one icon at most and gives it the layers that a full Draw of the new count would.
 */
#include "game/match/hud/icon_bar.h"

#include <algorithm>
#include <cmath>

#include "game/scene/widgets/count_badge.h"

namespace quenzo {

void IconBar::Describe(Schema<IconBar>& schema) {
  schema.Required("row", &IconBar::row).Field("style", &IconBar::style).Field("unitsPerLayer", &IconBar::unitsPerLayer);
}

void IconBar::TakeIcons() {
  if (!icons.empty() || !row) return;
  for (const Ref<Transform>& child : row->transform()->children()) {
    if (const Ref<CountBadge> badge = child->GetComponent<CountBadge>()) icons.push_back(badge);
  }
}

// Icon i shows how many layers of `unitsPerLayer` reach it: 20 on nine icons is 3, 3, 2, 2, 2, 2, 2, 2, 2.
void IconBar::Draw(float value) {
  TakeIcons();
  value = std::max(value, 0.f);
  count = Mathf::CeilToInt(value);
  counting = false;
  for (size_t i = 0; i < icons.size(); ++i) {
    const int layers = Mathf::CeilToInt((value - static_cast<float>(i)) / static_cast<float>(unitsPerLayer));
    icons[i]->SetCountImmediate(std::max(layers, 0), style);
  }
}

// A negative value counts down to nothing and rests there.
void IconBar::Follow(float value, float deltaTime) {
  TakeIcons();
  const int target = std::max(0, Mathf::CeilToInt(value));
  if (!counting) {
    if (target == count) return;
    counting = true;
    stepTimer = kStepSeconds;
  }
  stepTimer -= deltaTime;
  // A slow frame takes several steps: 0.12 s at the start of a count brings the timer to -0.07,
  // which makes two steps and leaves 0.03.
  while (counting && stepTimer <= 0) {
    StepTowards(target);
    stepTimer += kStepSeconds;
    if (count == target) counting = false;
  }
}

void IconBar::StepTowards(int target) {
  if (icons.empty() || count == target) return;
  const int perLayer = std::max(unitsPerLayer, 1);
  int slot = count % perLayer;
  int layers = 0;
  if (count > target) {
    // With 9 to a layer, 20 to 19 leaves slot 1 with 19 / 9 = 2 layers, and 18 to 17 wraps back to
    // slot 8.
    slot = slot == 0 ? perLayer - 1 : slot - 1;
    --count;
    layers = count / perLayer;
  } else {
    ++count;
    layers = (count + perLayer - 1) / perLayer;
  }
  // A row shorter than a layer lacks this slot, but the count still moves on towards its target.
  if (slot < std::ssize(icons)) icons[slot]->SetCount(layers, style);
}

std::vector<int> IconBar::Layers() const {
  std::vector<int> layers;
  for (const Ref<CountBadge>& icon : icons)
    layers.push_back(icon->count);
  return layers;
}

void IconBar::SetShown(bool visible) {
  if (!row || visible == shown) return;
  shown = visible;
  row->SetActive(visible);
}

}  // namespace quenzo
