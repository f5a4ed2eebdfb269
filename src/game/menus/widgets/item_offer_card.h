#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// A card that offers one item in several options, each priced as the item's price times the option's factor, in the
// item's own currency. A press asks the armoury to take the money, and a purchase closes the card.
class ItemOfferCard : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemOfferCard>& schema);

  static constexpr char kGemsKey[] = "Gems";
  static constexpr char kDefaultCurrencyKey[] = "Coins";

  void SetItem(const std::string& tag);
  void SetTitle(const std::string& text);
  void SetNamePrefix(const std::string& text);
  int GetOptionPrice(int index) const;
  void OnOptionPressed(const Ref<GameObject>& button);
  void OnPurchased();
  void RaiseShowAction();
  void RaiseHideAction();
  void ShowDetails();
  void Close();

  // The depth of the level bar's camera: 99 lifts it over the menus, 89 puts it under them.
  static void SetLevelCameraDepth(int depth);
  static void RaiseLevelCamera() { SetLevelCameraDepth(99); }
  static void LowerLevelCamera() { SetLevelCameraDepth(89); }

  std::function<void(const std::string&)> onPurchased;
  std::function<void()> onShowAction;
  std::function<void()> onHideAction;

 private:
  Ref<GameObject> detailsObject;
  Ref<GameObject> optionsObject;
  Ref<GameObject> dialogContext;
  std::vector<Ref<UILabel>> titleLabels;
  std::vector<Ref<UILabel>> nameLabels;
  std::vector<Ref<UILabel>> coinPrices;
  std::vector<Ref<UILabel>> gemPrices;
  std::vector<Ref<GameObject>> optionButtons;
  std::string itemTag;
  int category = 0;
};

// Adds a heavy piece of scenery under its object, except on a weak device, where it removes its object instead.
class SpawnPrefabUnlessWeak : public ScriptBehaviour {
 public:
  static void Describe(Schema<SpawnPrefabUnlessWeak>& schema);
  static constexpr char kPrefab[] = "menus/main/stage_scenery";

 private:
  void Start() override;
};

}  // namespace quenzo
