/*
 * Drives one carousel card from its Update: the scale moves towards the size for its selected
 * state, and a timer since the last drag decides when the model returns to its rest angles. A tap
 * only raises Clicked; the card stays unselected until its owner calls SetSelected.
 */
#include "game/menus/widgets/lists/item_card.h"

#include "game/scene/audio/click_sound.h"

namespace quenzo {
namespace {

constexpr float kGrowthPerSecond = 2;
constexpr float kRestAfterSeconds = 3;
// A longer gap between frames, such as a pause, moves nothing.
constexpr float kLongestStep = 0.5f;

}  // namespace

QUENZO_REGISTER(ItemCard);

void ItemCard::Describe(Schema<ItemCard>& schema) {
  schema.Field("itemTag", &ItemCard::itemTag)
      .Field("caption", &ItemCard::caption)
      .Field("value", &ItemCard::value)
      .Field("model", &ItemCard::model)
      .Field("restEuler", &ItemCard::restEuler);
}

void ItemCard::SetSelected(bool isSelected, bool immediate) {
  selected = isSelected;
  // Without the immediate flag, Update moves the scale over time: from 0.8 to 1.34 at 2 per second
  // takes about 0.27 seconds.
  if (immediate) cachedTransform->set_localScale(Vector3::one * (selected ? selectedScale : idleScale));
  if (!selected) ReturnToRest();
}

void ItemCard::ReturnToRest() {
  if (model) model->set_localEulerAngles(restEuler);
}

void ItemCard::Update() {
  const float now = Time::realtimeSinceStartup();
  float step = now - lastRealtime;
  lastRealtime = now;
  // lastRealtime starts at 0, so a first frame later than half a second into the run also counts
  // as a long gap.
  if (step > kLongestStep) step = 0;

  if (sinceDrag < kRestAfterSeconds) {
    sinceDrag += Time::unscaledDeltaTime();
    // Reached once per drag, in the frame that crosses the limit; sinceDrag starts at 1000, so an
    // untouched card never gets here.
    if (sinceDrag >= kRestAfterSeconds) ReturnToRest();
  }
  const float scale = cachedTransform->localScale().x;
  if (selected && scale < selectedScale) {
    cachedTransform->set_localScale(Vector3::one * (scale + kGrowthPerSecond * step));
  } else if (!selected && scale > idleScale) {
    cachedTransform->set_localScale(Vector3::one * (scale - kGrowthPerSecond * step));
  }
}

void ItemCard::OnClick() {
  if (ClickSound::instance) ClickSound::instance->PlayClick();
  if (!selected && !Clicked.IsEmpty()) Clicked.Raise(this, payload);
}

void ItemCard::OnDrag(Vector2 delta) {
  if (!selected || !model) return;
  Vector3 euler = model->localEulerAngles();
  // Dragging 10 to the right turns the model by -10 degrees about its y axis.
  euler.y -= delta.x;
  model->set_localEulerAngles(euler);
  sinceDrag = 0;
}

}  // namespace quenzo
