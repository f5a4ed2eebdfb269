#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/menus/armoury/hub_selection.h"

namespace quenzo {

class ItemCard;
class ItemInfoView;
class ItemListCell;
class LevelPipStrip;
class UIGrid;
class UILabel;

// The window that explains one item of an upgrade chain: a row for each step from the one the player has reached,
// the chosen step's texts, its level strip, and buttons to buy it, buy the next step, equip it and try a weapon. It
// closes by destroying itself; the back key closes it too.
class ItemInfoWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemInfoWindow>& schema);

  static constexpr char kPrefab[] = "menus/armoury/item_info_window";
  static constexpr char kRowPrefix[] = "Level";
  static constexpr char kBackContext[] = "ItemInfoWindow";
  static constexpr char kTryHintKey[] = "armoury.tryHintSeen";
  static constexpr char kTryHintChild[] = "Hint";

  static inline Ref<ItemInfoWindow> Instance;

  // Opens the window for an item of the armoury, under `parent`.
  static Ref<ItemInfoWindow> Open(const Ref<Transform>& parent, const HubSelection& entry);
  // A second tap on the armoury's chosen weapon or gadget opens the window of its chain's levels.
  static void OnCellTappedAgain(Ref<ItemListCell> cell);

  void Show(const HubSelection& entry);
  void SelectRow(Ref<ItemCard> row, Ref<Object> payload);
  void Close();
  void OnBuyClicked();
  void OnBuyNextTierClicked();
  void OnEquipClicked();
  void OnTryClicked();

  const std::vector<Ref<ItemCard>>& get_Rows() const { return rows; }
  Ref<ItemCard> get_SelectedRow() const { return selectedRow; }

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ReleaseBackHandler();
  void SetChainTags(const std::string& member, const std::string& entryTag);
  int StartIndex(const std::string& tag, const std::string& entryTag) const;
  void BuildRows(int category, const std::string& entryTag, const std::vector<std::string>& tags, int start,
                 const std::string& previousTag);
  // What the player owns of the row's chain: the step the window weighs the row against.
  std::string ResolvedTagOf(const std::string& rowTag) const;

  Ref<ItemInfoView> infoView;
  std::vector<Ref<UILabel>> titleLabels;
  Ref<UIGrid> rowGrid;
  std::vector<Ref<LevelPipStrip>> levelStrips;  // One for each length of chain, from 1.
  Ref<GameObject> rowPrefab;
  Ref<GameObject> tryHintRoot;

  Ref<LevelPipStrip> levelStrip;
  std::vector<Ref<ItemCard>> rows;
  Ref<ItemCard> selectedRow;
  BackButtonHandle backHandle;
  int category = 0;
  bool hasChain = false;
  std::vector<std::string> chain;
  std::vector<std::string> chainTags;
  int chainLength = 0;
};

}  // namespace quenzo
