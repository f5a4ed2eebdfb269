/*
 * Shows one unlocked item in the level-up window and passes a tap on to the experience controller.
 * Show must run first, since it stores the tag and category that the cell carries when OnClick
 * hands it over.
 */
#include "game/items/rewards/level_up_item_cell.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/items/registry/item_registry.h"
#include "game/items/rewards/level_up_card.h"
#include "game/match/state/mode_flags.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {

QUENZO_REGISTER(LevelUpItemCell);

void LevelUpItemCell::Describe(Schema<LevelUpItemCell>& schema) {
  schema.Required("picture", &LevelUpItemCell::picture).Required("nameLabels", &LevelUpItemCell::nameLabels);
}

void LevelUpItemCell::Show(const std::string& itemTag) {
  tag = itemTag;
  // Looked up before the rest, because both the picture and the name depend on the category.
  category = ItemRegistry::GetCategory(tag);
  // Cells without an item are switched off by the card, so a cell in use again has to be switched
  // back on.
  gameObject()->SetActive(true);
  picture->set_mainTexture(ItemRegistry::LoadPrefab(tag, category, 1));
  for (const Ref<UILabel>& label : nameLabels) {
    label->set_text(ItemRegistry::GetDisplayName(tag, category));
  }
  // No weapon can be bought during last player standing.
  GetComponent<UIButton>()->set_isEnabled(!(ModeFlags::Current().isLastStanding && ItemRegistry::GetByTag(tag)));
}

void LevelUpItemCell::OnClick() {
  // The card is found through the parents, so the cell needs no link to it. Outside a card, or
  // without a controller, a tap does nothing.
  const Ref<LevelUpCard> card = GetComponentInParent<LevelUpCard>();
  if (card && ExperienceController::Instance) ExperienceController::Instance->GoToItem(card->gameObject(), this);
}

}  // namespace quenzo
