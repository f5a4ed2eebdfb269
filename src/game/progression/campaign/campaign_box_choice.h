#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class ButtonHandler;
class UILabel;

// The choice of the campaign's boxes: a card for each, with its stars, locked until the stars of the boxes before it
// open it. Choosing one makes it the current box and opens its levels.
class CampaignBoxChoice : public ScriptBehaviour {
 public:
  static void Describe(Schema<CampaignBoxChoice>& schema);

  static constexpr char kStarsFormat[] = "{} / {}";

  // Stars earned in a box, and the most it can hold.
  static int StarsIn(const std::string& boxName);
  static int MostStarsIn(const std::string& boxName);
  static bool IsOpen(const std::string& boxName);

  void Choose(int boxIndex);

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { backHandle.Dispose(); }

  void ShowCard(int boxIndex);
  void OnCardClicked(Ref<ButtonHandler> card);
  void OnBackClicked();

  std::vector<Ref<GameObject>> cards;  // In the order of the boxes.
  Ref<GameObject> backButton;
  Ref<UILabel> starTotalLabel;
  BackButtonHandle backHandle;
  bool leaving = false;
};

}  // namespace quenzo
