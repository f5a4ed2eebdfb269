/*
 * Switches the pet parts of the information panel on and off and opens the pet window, either for
 * the first ready egg or for the chosen pet. The showing and hiding methods apply what the caller
 * passes and remember nothing. OpenPetWindow reads the hub's current choice, and when the window
 * closes it has the hub refresh the pets.
 */
#include "game/menus/armoury/armoury_pet_panel.h"

#include <algorithm>

#include "engine/ui/ui_label.h"
#include "game/core/util/common_utils.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/pets/pet_hatch_window.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(ArmouryPetPanel);

void ArmouryPetPanel::Describe(Schema<ArmouryPetPanel>& schema) {
  schema.Required("hub", &ArmouryPetPanel::hub)
      .Field("petMarker", &ArmouryPetPanel::petMarker)
      .Field("eggsHint", &ArmouryPetPanel::eggsHint)
      .Field("petProgressBar", &ArmouryPetPanel::petProgressBar)
      .Field("petLevelLabels", &ArmouryPetPanel::petLevelLabels)
      .Method("OpenEggWindow", &ArmouryPetPanel::OpenEggWindow)
      .Method("OpenPetWindow", &ArmouryPetPanel::OpenPetWindow);
}

void ArmouryPetPanel::ShowPetMark(bool shown) {
  CommonUtils::SetActiveIfChanged(petMarker, shown);
}

void ArmouryPetPanel::HideStages() {
  // The bar's parent is switched and not the bar, so whatever surrounds the bar goes with it.
  if (petProgressBar && petProgressBar->parent())
    CommonUtils::SetActiveIfChanged(petProgressBar->parent()->gameObject(), false);
}

void ArmouryPetPanel::ShowStages(bool owned, float fraction, const std::string& text) {
  if (petProgressBar) {
    // Scaling along x fills the bar, and only the upper end is capped: 0.4 stays 0.4, while 1.5
    // becomes 1 and cannot run past the frame.
    petProgressBar->set_localScale({std::min(fraction, 1.f), 1, 1});
    if (petProgressBar->parent()) CommonUtils::SetActiveIfChanged(petProgressBar->parent()->gameObject(), owned);
  }
  for (const Ref<UILabel>& label : petLevelLabels) {
    // The labels get their text for a pet that is not owned too; ownership decides only whether
    // the bar shows.
    if (label) label->set_text(text);
  }
}

void ArmouryPetPanel::ShowEggsHint(bool shown) {
  CommonUtils::SetActiveIfChanged(eggsHint, shown);
}

// The pet window stands on the armoury's screen, over its panels.
void ArmouryPetPanel::OpenEggWindow() {
  PetHatchWindow::OpenForFirstReadyEgg(hub->get_ScreenRoot());
}

void ArmouryPetPanel::OpenPetWindow() {
  const HubSelection selection = hub->get_Choice()->get_Current();
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  const PetRecord* pet = pets && selection.category == ItemCategory::kPet ? pets->FindPetById(selection.tag) : nullptr;
  // A choice of another category, or a tag that no pet answers to, opens nothing.
  if (!pet) return;
  // Copied here so that the steps below do not depend on the record staying in place while the
  // window is set up.
  const std::string id = pet->get_Id();
  const std::string name = pet->name;
  ClickSound::Play();
  const Ref<PetHatchWindow> window = PetHatchWindow::Create(hub->get_ScreenRoot());
  window->ShowOwnedLayout();
  window->set_PetId(id);
  window->ShowPetModel(id);
  window->SetPetName(name);
  const Ref<LobbyHub> screen = hub;
  // The window can outlast the armoury, so the hub is held by reference and tested when the
  // callback runs.
  window->OnClosed = [screen] {
    if (screen) screen->RefreshPetCategory();
  };
}

}  // namespace quenzo
