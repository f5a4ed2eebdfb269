#include "game/match/hud/item_button_view.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/hud/match_hud.h"
#include "game/match/weapons/item_effect_timers.h"

namespace quenzo {

QUENZO_REGISTER(ItemButtonView);

void ItemButtonView::Describe(Schema<ItemButtonView>& schema) {
  schema.Field("runningIndicator", &ItemButtonView::runningIndicator)
      .Field("countLabel", &ItemButtonView::countLabel)
      .Field("buyObject", &ItemButtonView::buyObject)
      .Required("itemObject", &ItemButtonView::itemObject)
      .Field("lockedObject", &ItemButtonView::lockedObject)
      .Field("tierTag", &ItemButtonView::tierTag);
}

// One row serves both kinds of map: on the peaceful ones each button stands for the item of its tier tag, with that
// item's picture, count and effect.
std::string ItemButtonView::get_ItemTag() const {
  if (MatchHud::OnPeacefulMap() && !tierTag.empty()) return TieredItemTags::BaseTagOf(tierTag);
  return itemObject ? itemObject->name() : "";
}

Ref<Texture2D> ItemButtonView::PictureOf(const std::string& tag) {
  // The music box has no tiers, and so no category: its picture is found by its tag alone.
  const Ref<Texture2D> texture = ItemRegistry::LoadPrefabOfTag(tag);
  return texture ? texture : Resources::Load<Texture2D>(ItemRegistry::IconPath(tag));
}

void ItemButtonView::Start() {
  if (const Ref<UITexture> picture = itemObject->GetComponent<UITexture>()) {
    if (const Ref<Texture2D> texture = PictureOf(get_ItemTag())) picture->set_mainTexture(texture);
  }
  ItemEffectTimers::timerEnded.Add(this, &ItemButtonView::OnEffectEnded);
}

void ItemButtonView::OnDestroy() {
  ItemEffectTimers::timerEnded.Remove(this, &ItemButtonView::OnEffectEnded);
}

// The indicator empties as the effect runs out.
void ItemButtonView::Update() {
  if (!running || !runningIndicator) return;
  const Ref<UISprite> fill = runningIndicator->GetComponent<UISprite>();
  const float duration = ItemEffectTimers::DurationOf(get_ItemTag());
  if (fill && ItemEffectTimers::instance && duration > 0)
    fill->set_fillAmount(ItemEffectTimers::instance->GetRemaining(get_ItemTag()) / duration);
}

void ItemButtonView::OnEffectEnded(const std::string& tag) {
  if (tag != get_ItemTag()) return;
  running = false;
  if (runningIndicator) runningIndicator->gameObject()->SetActive(false);
  if (const Ref<UIButton> button = GetComponent<UIButton>()) button->set_isEnabled(true);
}

}  // namespace quenzo
