#include "game/menus/armoury/chosen_item_bar.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/util/common_utils.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/widgets/sliding_panel.h"

namespace quenzo {
namespace {

bool HasPets() {
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  return pets && !pets->GetDisplayList().empty();
}

}  // namespace

QUENZO_REGISTER(ChosenItemBar);

void ChosenItemBar::Describe(Schema<ChosenItemBar>& schema) {
  schema.Required("hub", &ChosenItemBar::hub)
      .Field("fold", &ChosenItemBar::fold)
      .Field("foldSwitch", &ChosenItemBar::foldSwitch)
      .Field("picture", &ChosenItemBar::picture)
      .Field("nameLabels", &ChosenItemBar::nameLabels)
      .Method("OnFoldSwitch", &ChosenItemBar::OnFoldSwitch);
}

bool ChosenItemBar::UpdateFold() {
  const HubSelection chosen = hub->get_Choice()->get_Current();
  bool open = false;
  if (hub->get_Choice()->get_Category() == ItemCategory::kPet) {
    open = HasPets() && !chosen.tag.empty() && hub->IsCategorySelectable(chosen.category);
  } else if (!chosen.tag.empty()) {
    open = hub->IsCategorySelectable(chosen.category);
  }
  if (!fold) return false;
  const bool wasCollapsed = fold->get_IsCollapsed();
  fold->SetOpen(open, true);
  if (foldSwitch) CommonUtils::SetToggleSilently(foldSwitch, !open);
  return wasCollapsed != fold->get_IsCollapsed();
}

void ChosenItemBar::Show(const HubSelection& selection) {
  ShowName(selection.tag.empty() ? "" : ArmouryItemState::DisplayNameOf(selection));
  if (!picture) return;
  const Ref<Texture2D> shown = selection.tag.empty() ? nullptr : ArmouryItemState::PictureOf(selection);
  picture->set_mainTexture(shown);
}

void ChosenItemBar::ShowName(const std::string& name) {
  for (const Ref<UILabel>& label : nameLabels)
    label->set_text(name);
}

float ChosenItemBar::get_SlideTime() const {
  return fold ? fold->get_SlideTime() : 0;
}

void ChosenItemBar::OnFoldSwitch() {
  if (UIToggle::current) hub->FoldChosenCategories(UIToggle::current->value());
}

}  // namespace quenzo
