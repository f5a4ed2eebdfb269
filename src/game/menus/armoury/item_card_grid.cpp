/*
 * Keeps the cards of a scrolling list as a pool that grows and is used again: Fill gives the first
 * cards to the items, the next ones to the empty places, and hides the rest. AddCard makes each
 * card, whether Fill runs short or the coroutine started by MakeCardsBehind works ahead. SizeCards
 * derives one scale from the list's width and sets the grid's cell height, from which ScrollToCard
 * works out where a row ends.
 */
#include "game/menus/armoury/item_card_grid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/ui_scroll_bar.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/core/util/common_utils.h"
#include "game/menus/armoury/item_list_cell.h"

namespace quenzo {

QUENZO_REGISTER(ItemCardGrid);

void ItemCardGrid::Describe(Schema<ItemCardGrid>& schema) {
  schema.Required("scrollView", &ItemCardGrid::scrollView)
      .Required("grid", &ItemCardGrid::grid)
      .Required("cardPrefab", &ItemCardGrid::cardPrefab);
}

int ItemCardGrid::ColumnsForScreen() {
  constexpr float kWideAspect = 1.5f;
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) < kWideAspect ? 3 : 4;
}

void ItemCardGrid::MakeCardsBehind() {
  // The flag is never reset, so a second call returns here and two coroutines cannot fill the same
  // pool.
  if (std::exchange(makingCards, true)) return;
  StartCoroutine(MakeWarmupCards());
}

Routine ItemCardGrid::MakeWarmupCards() {
  double frameStart = Clock::ThreadMilliseconds();
  // The pool's own size is the counter, so cards that Fill made meanwhile count too: after a list
  // of 40, 60 are left to make.
  while (std::ssize(cards) < kWarmupCards) {
    // The time is tested before each card, so a frame can run over by one card. The start is taken
    // again after the wait, or else the spent budget would stop each later frame at once.
    if (IsShown() || Clock::ThreadMilliseconds() - frameStart >= kWarmupMilliseconds) {
      co_await NextFrame();
      frameStart = Clock::ThreadMilliseconds();
      continue;
    }
    const Ref<ItemListCell> card = AddCard();
    card->transform()->set_localPosition(Vector3::zero);
    card->transform()->set_localRotation(Quaternion::identity);
    card->transform()->set_localScale(Vector3::one);
    card->gameObject()->SetActive(false);
  }
}

// A card of the pool, made when the grid needs one more.
Ref<ItemListCell> ItemCardGrid::AddCard() {
  const Ref<GameObject> card = Instantiate(cardPrefab, grid->transform());
  card->set_name(fmt::format("Cell{}", cards.size()));
  // Covers a card that Fill adds after the sizing, as SizeCards returns early while nothing has
  // changed.
  if (sized) card->transform()->set_localScale({cardScale, cardScale, 1});
  cards.push_back(card);
  return card->GetComponent<ItemListCell>();
}

Ref<UIWidget> ItemCardGrid::ListPanel() const {
  const Ref<Transform> holder = scrollView->transform()->parent();
  return holder ? holder->GetComponent<UIWidget>() : nullptr;
}

bool ItemCardGrid::WidthChanged() const {
  const Ref<UIWidget> panel = ListPanel();
  // Before the first sizing panelWidth is 0, so a panel that has its width counts as changed.
  // Without a panel the answer is false.
  return panel && panel->width() != panelWidth;
}

bool ItemCardGrid::IsShown() const {
  return grid->gameObject()->activeInHierarchy();
}

// The cards fill the width of the list, whatever the screen's shape: each is scaled from its own size, so that its
// picture and texts keep their places, and the grid's cells are a gap wider and taller than the cards.
void ItemCardGrid::SizeCards() {
  const Ref<UIWidget> panel = ListPanel();
  if (!panel || cards.empty()) return;
  panel->UpdateAnchors();
  // Before its first layout the panel has no width; the frames after a build size the cards again.
  if (panel->width() <= 0) return;
  const int wanted = ColumnsForScreen();
  const Ref<UIWidget> design = cards.front()->GetComponent<UIWidget>();
  if (!design || design->width() <= 0) return;
  const bool resized = panel->width() != panelWidth || wanted != columns;
  if (sized && !resized) return;
  panelWidth = panel->width();
  columns = wanted;
  // One gap is taken off for each column. A list 1052 wide with 4 columns gives (1052 - 12 - 40) /
  // 4 = 250, and a card designed 200 wide is then scaled by 1.25.
  cardWidth = static_cast<float>(panelWidth - kListMargin - kCardGap * columns) / static_cast<float>(columns);
  cardScale = cardWidth / static_cast<float>(design->width());
  cardHeight = cardScale * static_cast<float>(design->height());
  for (const Ref<GameObject>& card : cards)
    card->transform()->set_localScale({cardScale, cardScale, 1});
  sized = true;
  grid->maxPerLine = columns;
  grid->cellWidth = cardWidth + static_cast<float>(kCardGap);
  const float rowHeight = cardHeight + static_cast<float>(kCardGap);
  // The grid stands at the middle of its first row, which keeps its margin below the top of the list.
  if (const Ref<UIWidget> widget = grid->GetComponent<UIWidget>(); widget && widget->anchors.top.active) {
    AnchorPoint& top = widget->anchors.top;
    // The anchor's offset holds the margin plus half a row, so the old half row comes off before
    // the new one goes on: an offset of -110 with rows of 200 has a margin of 10, and rows of 260
    // make it -140. This must run before cellHeight is overwritten below.
    const float margin = std::abs(top.absolute) - grid->cellHeight / 2;
    top.absolute = std::copysign(margin + rowHeight / 2, top.absolute);
    widget->UpdateAnchors();
  }
  grid->cellHeight = rowHeight;
  grid->Reposition();
}

void ItemCardGrid::Fill(const std::vector<HubSelection>& items, bool grouped, int category) {
  columns = ColumnsForScreen();
  grid->maxPerLine = columns;
  SizeCards();
  for (const Ref<GameObject>& card : cards)
    card->GetComponent<ItemListCell>()->SetSelected(false);

  // The cards are pooled: each item fills the next one, made only when the pool runs short.
  const auto cardAt = [this](size_t index) {
    while (cards.size() <= index)
      AddCard();
    return cards[index]->GetComponent<ItemListCell>();
  };
  for (size_t index = 0; index < items.size(); ++index) {
    const Ref<ItemListCell> card = cardAt(index);
    card->SetItem(items[index], grouped);
    // A card that is already active gets no activation, so its running coroutines are stopped and
    // the new item is applied directly.
    if (card->gameObject()->activeSelf()) {
      card->StopAllCoroutines();
      card->Apply();
    } else {
      card->gameObject()->SetActive(true);
    }
    card->Resubscribe();
  }

  // Empty places fill three rows, or else the last row.
  const int count = static_cast<int>(items.size());
  const int minimum = kMinimumRows * columns;
  int extra = 0;
  // With 4 columns the minimum is 12: 5 items get 7 empty places, 14 items get 2 to end their row,
  // 12 get none. An empty list gets none either.
  if (count > 0 && count < minimum) {
    extra = minimum - count;
  } else if (count >= 1 && count % columns != 0) {
    extra = columns - count % columns;
  }
  emptySlots = extra;
  for (size_t index = items.size(); index < items.size() + static_cast<size_t>(extra); ++index) {
    const Ref<ItemListCell> card = cardAt(index);
    card->Clear();
    CommonUtils::SetActiveIfChanged(card->gameObject(), true);
    card->ShowEmptySlot(category);
  }
  for (size_t index = items.size() + static_cast<size_t>(extra); index < cards.size(); ++index)
    CommonUtils::SetActiveIfChanged(cards[index], false);
  grid->Reposition();
}

std::vector<Ref<ItemListCell>> ItemCardGrid::FilledCards() const {
  std::vector<Ref<ItemListCell>> filled;
  for (const Ref<GameObject>& card : cards) {
    if (!card || !card->activeSelf()) continue;
    const Ref<ItemListCell> entry = card->GetComponent<ItemListCell>();
    if (entry && !entry->get_IsCleared()) filled.push_back(entry);
  }
  return filled;
}

// A card in sight leaves the list where it is.
void ItemCardGrid::ScrollToCard(int index) {
  const Ref<UIPanel> panel = scrollView->GetComponent<UIPanel>();
  if (!panel || index < 0) return;
  const int perRow = std::max(1, columns);
  // The height from the top of the list through the card's row: index 9 in 4 columns is in the
  // third row, so three cell heights.
  const float needed = grid->cellHeight * static_cast<float>(index / perRow + 1);
  const float visible = panel->height();
  const float content = scrollView->bounds().size().y;
  // Content no taller than the view returns here too, which keeps the divisor below above zero.
  // With 780 needed, 600 visible and 1300 of content the drag amount is 180 / 700, about 0.26.
  if (visible >= needed || content <= visible) return;
  scrollView->SetDragAmount(0, std::min(1.f, (needed - visible) / (content - visible)));
}

void ItemCardGrid::RefreshCards() {
  for (const Ref<ItemListCell>& cell : FilledCards())
    cell->Refresh();
}

void ItemCardGrid::RefreshFirstCard() {
  const std::vector<Ref<ItemListCell>> cells = FilledCards();
  if (!cells.empty()) cells.front()->Refresh();
}

void ItemCardGrid::RefreshScrollBar() {
  if (scrollView && scrollView->verticalScrollBar) {
    scrollView->verticalScrollBar->ForceUpdate();
    scrollView->UpdateScrollbars();
  }
}

void ItemCardGrid::KeepInBounds() {
  scrollView->UpdateScrollbars();
  scrollView->UpdatePosition();
  if (!scrollView->shouldMoveVertically()) scrollView->MoveRelative(Vector3::zero);
}

void ItemCardGrid::HoldStill(bool held) {
  // The list goes to its top before the view is disabled. Letting go enables the view and leaves
  // the place as it is.
  if (held) scrollView->ResetPosition();
  scrollView->set_enabled(!held);
}

}  // namespace quenzo
