#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;
class UILabel;

// The pets' and eggs' part of the armoury's information panel: the mark of a chosen pet, the bar and label of the
// chosen pet's stages, the eggs page's hint with its Hatch button, and the pet window that Hatch and Evolve open over
// the armoury's screen. The panel's pages say what they show; the item info window's pages show them here too.
class ArmouryPetPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryPetPanel>& schema);

  void ShowPetMark(bool shown);
  // The bar of the stages stays hidden until a pet's page shows it.
  void HideStages();
  // The chosen pet's stage: the bar filled to `fraction` of its stages, shown only for an owned pet, and its labels.
  void ShowStages(bool owned, float fraction, const std::string& text);
  void ShowEggsHint(bool shown);

  // Hatches the first ready egg in the pet window.
  void OpenEggWindow();
  // The pet window on the chosen pet, where its next stage is bought; the pets are listed again when it closes.
  void OpenPetWindow();

 private:
  Ref<LobbyHub> hub;
  Ref<GameObject> petMarker;      // A pet is chosen.
  Ref<GameObject> eggsHint;       // The eggs page's hint and its Hatch button.
  Ref<Transform> petProgressBar;  // Its x scale is the pet's progress through its stages.
  std::vector<Ref<UILabel>> petLevelLabels;
};

}  // namespace quenzo
