#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/menus/armoury/hub_selection.h"

namespace quenzo {

class ItemListCell;
class UIGrid;
class UIScrollView;
class UIWidget;

// The grid of the armoury's list: a pool of item cards, made ahead and filled again for each category, sized to fill
// the list's width in 3 or 4 columns whatever the screen's shape, with empty places that fill its rows.
class ItemCardGrid : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemCardGrid>& schema);

  // The grid has 4 columns on a wide screen and 3 on a narrow one, and at least kMinimumRows rows: empty places fill
  // them, or else its last row.
  static constexpr int kMinimumRows = 3;
  // Made ahead, so that the first long list opens without a pause: behind a menu that answers, while the grid is not
  // shown, a few milliseconds of processor time a frame. A list shown before then makes the cards it needs.
  static constexpr int kWarmupCards = 100;
  static constexpr double kWarmupMilliseconds = 3;
  // Cards are sized from the list's width: `columns` of them 10 apart, with 6 to spare at either side.
  static constexpr int kCardGap = 10;
  static constexpr int kListMargin = 12;

  // 3 on a narrow screen (narrower than 3:2), else 4.
  static int ColumnsForScreen();
  // Makes the pool's cards up to kWarmupCards, hidden, kWarmupMilliseconds of processor time a frame, waiting while
  // the grid is shown.
  Routine MakeWarmupCards();
  // Starts making the cards ahead, behind what is shown, once a run: as the menu answers, or as another first scene
  // loads. They are only shown, filled and hidden after that.
  void MakeCardsBehind();
  // Fills the cards with the items in their order, unselected, then the empty places of the category, and hides the
  // cards left over. `grouped` for the cards of a group view.
  void Fill(const std::vector<HubSelection>& items, bool grouped, int category);
  // Scales the cards to the list's width, when that or the number of columns changed since they were last sized.
  void SizeCards();
  // Set once the cards were first sized to a list that had its width.
  bool get_Sized() const { return sized; }
  // Whether the screen's shape wants another number of columns than the grid has.
  bool ColumnsChanged() const { return ColumnsForScreen() != columns; }
  // Whether the list is no longer as wide as when the cards were sized.
  bool WidthChanged() const;
  // The cards shown with an item on them, in the grid's order.
  std::vector<Ref<ItemListCell>> FilledCards() const;
  // Scrolls the list just far enough that the row of the filled card at `index` is in sight.
  void ScrollToCard(int index);
  // Whether the grid is shown, which it is not while the carousel stands in the list's place.
  bool IsShown() const;

  // The filled cards show their items again; the first alone, for a card whose clipping follows the list's top.
  void RefreshCards();
  void RefreshFirstCard();
  // The list's scroll bar follows the list's length and place.
  void RefreshScrollBar();
  // The list stays in its bounds while the room above it changes, as while the chosen item's bar slides.
  void KeepInBounds();
  // The list stands at its top and takes no drags, or lets them be taken again.
  void HoldStill(bool held);

  int get_Columns() const { return columns; }
  int get_EmptySlots() const { return emptySlots; }
  int get_CardCount() const { return static_cast<int>(cards.size()); }

 private:
  Ref<ItemListCell> AddCard();
  // The list's panel, whose width the cards fill.
  Ref<UIWidget> ListPanel() const;

  Ref<UIScrollView> scrollView;
  Ref<UIGrid> grid;
  bool makingCards = false;
  Ref<GameObject> cardPrefab;

  std::vector<Ref<GameObject>> cards;  // Every card made; the spare ones cleared or inactive.
  int columns = 4;
  int emptySlots = 0;
  // The list's width when the cards were last sized, and their size then.
  int panelWidth = 0;
  float cardScale = 1;
  float cardWidth = 0;
  float cardHeight = 0;
  bool sized = false;
};

}  // namespace quenzo
