/*
 * Keeps the bar's name, picture and fold in step with the armoury's choice, which it reads through
 * `hub`. Refresh writes the name and picture, then UpdateFold compares the panel's state before
 * and after, and only a change redraws the cards that show it. A tap first has the choice record
 * the new fold, then UpdateFold brings panel and switch in line with it, and a coroutine follows
 * the slide. The choice decides whether the bar is open; the switch and the panel are set from it.
 */
#include "game/menus/armoury/chosen_item_bar.h"

#include "engine/render/texture_2d.h"
#include "engine/scene/routine.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/util/common_utils.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/widgets/sliding_panel.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// Past the slide, the list keeps being refreshed a little longer, and its scroll bar a little less, every third frame.
constexpr float kListRefreshShare = 1.2f;
constexpr float kBarRefreshShare = 1.1f;
constexpr int kBarRefreshFrames = 3;

// Asks for pets to display, where OwnsAPet asks for entries. Both answer no while the collection
// has no instance.
bool HasPets() {
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  return pets && !pets->GetDisplayList().empty();
}

bool OwnsAPet() {
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  return pets && !pets->get_Entries().empty();
}

// Whether the fold switch is drawn. It is not with nothing chosen, before the training is finished, on the eggs page,
// over a group view left with no cards, for a chosen egg, armour, character skin or weapon skin, nor for a pet while
// the player owns none; on the pets page only once he owns one.
bool FoldSwitchShown(const ArmouryChoice& choice) {
  const HubSelection chosen = choice.get_Current();
  const int open = choice.get_Category();
  if (chosen.tag.empty() || !TrainingState::get_IsTrainingFinished() || open == ItemCategory::kEgg ||
      choice.IsGroupCategoryBlocked()) {
    return false;
  }
  switch (chosen.category) {
    case ItemCategory::kEgg:
    case ItemCategory::kArmour:
    case ItemCategory::kSkin:
    case ItemCategory::kItemSkin:
      return false;
    case ItemCategory::kPet:
      return OwnsAPet();
    default:
      // A chain category shows the switch even with the pets page open; the test for an owned pet
      // applies to the remaining categories.
      if (ArmouryCategories::IsChainCategory(chosen.category)) return true;
      return open != ItemCategory::kPet || OwnsAPet();
  }
}

}  // namespace

QUENZO_REGISTER(ChosenItemBar);

// The hub is required because the methods use it without a null test. The fold, the switch and the
// picture may each be absent, and are tested before use.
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
  // Stays folded with nothing chosen. On the pets page there must also be pets to display.
  bool open = false;
  if (hub->get_Choice()->get_Category() == ItemCategory::kPet) {
    open = HasPets() && !chosen.tag.empty() && hub->get_Choice()->IsCategorySelectable(chosen.category);
  } else if (!chosen.tag.empty()) {
    open = hub->get_Choice()->IsCategorySelectable(chosen.category);
  }
  if (foldSwitch) CommonUtils::SetActiveIfChanged(foldSwitch->gameObject(), FoldSwitchShown(*hub->get_Choice()));
  // The switch has been shown or hidden by now even for a bar with no panel; without a panel no
  // fold can have changed.
  if (!fold) return false;
  const bool wasCollapsed = fold->get_IsCollapsed();
  fold->SetOpen(open, true);
  // The switch stands on for a folded bar, hence the negation. OnFoldSwitch calls this method, so
  // the toggle must be set without reporting a change back.
  if (foldSwitch) CommonUtils::SetToggleSilently(foldSwitch, !open);
  return wasCollapsed != fold->get_IsCollapsed();
}

void ChosenItemBar::Show(const HubSelection& selection) {
  ShowName(selection.tag.empty() ? "" : ArmouryItemState::DisplayNameOf(selection));
  // The name is written before this test, so a bar without a picture still names the item.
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

bool ChosenItemBar::get_IsFolded() const {
  return fold && fold->get_IsCollapsed();
}

void ChosenItemBar::Refresh(const HubSelection& selection) {
  Show(selection);
  if (UpdateFold()) RefreshCardsShowingTheFold();
}

void ChosenItemBar::RefreshCardsShowingTheFold() {
  const int category = hub->get_Choice()->get_Category();
  if (category == ItemCategory::kSkin || category == ItemCategory::kCape || category == ItemCategory::kSkinsTabSkin ||
      category == ArmouryCategories::kWearGroup) {
    hub->get_CardGrid()->RefreshCards();
  }
}

void ChosenItemBar::OnFoldSwitch() {
  // The value comes from the toggle that is reporting its change; a call from elsewhere finds none
  // and is ignored.
  if (!UIToggle::current) return;
  // Where the switch is hidden, should a tap reach it all the same, it goes back to how the bar stands.
  const bool changed =
      FoldSwitchShown(*hub->get_Choice()) && hub->get_Choice()->FoldChosenCategories(UIToggle::current->value());
  UpdateFold();
  if (!changed) return;
  // Runs on the shared host and not on the bar, so it can outlive the bar; that is why it takes a
  // Ref and tests it on each round.
  if (const Ref<CoroutineHost> host = CoroutineHost::get_Instance())
    host->StartCoroutine(KeepListInStepWhileSliding(this));
}

Routine ChosenItemBar::KeepListInStepWhileSliding(Ref<ChosenItemBar> bar) {
  // With no fold the time is 0, so the loop is skipped and only the closing refreshes run.
  const float duration = bar ? bar->get_SlideTime() : 0;
  const float start = Time::realtimeSinceStartup();
  for (int frame = 0; bar && bar->hub && Time::realtimeSinceStartup() - start < duration * kListRefreshShare; ++frame) {
    const Ref<ItemCardGrid> list = bar->hub->get_CardGrid();
    list->KeepInBounds();
    bar->RefreshCardsShowingTheFold();
    // Frames 0, 3, 6 and so on update the scroll bar, until the shorter of the two time limits is
    // reached.
    if (frame % kBarRefreshFrames == 0 && Time::realtimeSinceStartup() - start < duration * kBarRefreshShare)
      list->RefreshScrollBar();
    co_await NextFrame();
  }
  // The loop also ends when the bar or its hub went away during the wait, so both are tested again
  // before use.
  if (!bar || !bar->hub) co_return;
  const Ref<LobbyHub> hub = bar->hub;
  const int chosen = hub->get_Choice()->get_Current().category;
  if (chosen == ItemCategory::kSkin || chosen == ItemCategory::kCape) hub->get_CardGrid()->RefreshFirstCard();
  // One last update, for the loop stops moving the scroll bar before it stops refreshing the list.
  hub->get_CardGrid()->RefreshScrollBar();
  hub->RefitList();
}

}  // namespace quenzo
