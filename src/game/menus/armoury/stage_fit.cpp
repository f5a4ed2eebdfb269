/*
 * Compares, late in each frame, the pet and the screen size with those of the last fit, and refits
 * only when one of them differs. A fit restores the scale and position recorded at the start,
 * measures the visible renderers in world space, then scales and shifts the holder.
 */
#include "game/menus/armoury/stage_fit.h"

#include <algorithm>
#include <limits>

#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_widget.h"
#include "game/progression/appearance/character_preview.h"

namespace quenzo {

QUENZO_REGISTER(StageFit);

void StageFit::Describe(Schema<StageFit>& schema) {
  schema.Required("holder", &StageFit::holder).Field("margin", &StageFit::margin);
}

void StageFit::Start() {
  stage = GetComponent<UIWidget>();
  restScale = holder->localScale();
  restPosition = holder->localPosition();
}

void StageFit::LateUpdate() {
  const Ref<CharacterPreview> preview = holder->GetComponentInChildren<CharacterPreview>();
  const Ref<GameObject> pet = preview ? preview->get_PetObject() : nullptr;
  if (pet == fittedPet && Screen::width() == fittedWidth && Screen::height() == fittedHeight) return;
  fittedPet = pet;
  fittedWidth = Screen::width();
  fittedHeight = Screen::height();
  Fit();
}

void StageFit::Fit() {
  // Back to rest first: the bounds must be measured unshrunk, and each early return below then
  // leaves the stage's own layout.
  holder->set_localScale(restScale);
  holder->set_localPosition(restPosition);
  if (!fittedPet || !stage) return;

  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
  for (const Ref<Renderer>& part : holder->GetComponentsInChildren<Renderer>()) {
    if (!part->enabled() || !part->gameObject()->activeInHierarchy()) continue;
    const Bounds box = part->bounds();
    left = std::min(left, box.min().x);
    right = std::max(right, box.max().x);
  }
  if (right <= left) return;

  const auto corners = stage->worldCorners();
  const float clear = margin * stage->transform()->lossyScale().x;
  const float room = corners[2].x - corners[0].x - 2 * clear;
  if (room <= 0) return;
  const float shrink = std::min(1.f, room / (right - left));
  holder->set_localScale(restScale * shrink);
  // The holder grows smaller about its own point; the two's middle then goes to the stage's.
  Vector3 at = holder->position();
  // With the holder at 0, bounds from -1 to 3 and room for 2, shrink is 0.5 and the middle 1 lands
  // at 0.5; a stage centred on 0 then moves the holder to -0.5.
  const float middle = at.x + ((left + right) / 2 - at.x) * shrink;
  at.x += (corners[0].x + corners[2].x) / 2 - middle;
  holder->set_position(at);
}

}  // namespace quenzo
