/*
 * Builds one row for each quest in the book's shown list and keeps the rows in step with that
 * list. Start launches a coroutine that waits for the book to load, fills the grid, and then takes
 * over the list's two handlers, which lead to InsertRow and RemoveRow. Clicks arrive by a separate
 * event that the row class shares among its rows. Both connections reach outside the view, so
 * OnDestroy has to undo them.
 */
#include "game/progression/quests/quest_list_view.h"

#include <algorithm>

#include "engine/scene/instantiate.h"
#include "engine/scene/routine.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "game/progression/quests/quest_book.h"
#include "game/progression/quests/quest_details_panel.h"
#include "game/progression/quests/quest_row.h"

namespace quenzo {

QUENZO_REGISTER(QuestListView);

void QuestListView::Describe(Schema<QuestListView>& schema) {
  schema.Required("scrollView", &QuestListView::_scrollView)
      .Required("grid", &QuestListView::_grid)
      .Required("rowPrefab", &QuestListView::_rowPrefab)
      .Required("detailsPanel", &QuestListView::_detailsPanel);
}

void QuestListView::StartListing() {
  // The click handler is connected while Populate may still be waiting for the book.
  StartCoroutine(&QuestListView::Populate);
  QuestRow::Clicked.Add(this, &QuestListView::OnRowClicked);
}

void QuestListView::StopListing() {
  QuestRow::Clicked.RemoveAll(this);
}

void QuestListView::OnDestroy() {
  // Runs before the early return below, since clicks are connected even when the book never
  // finished loading.
  StopListing();
  // The book outlives every window; its list must not call into a destroyed view.
  if (!followsList || !QuestBook::get_HasInstance()) return;
  ObservableList<Quest*>& shown = QuestBook::get_Instance()->get_Shown();
  shown.ItemAdded = nullptr;
  shown.ItemRemoved = nullptr;
}

Routine QuestListView::Populate() {
  const Ref<QuestBook> book = QuestBook::get_Instance();
  while (!book->get_IsLoaded())
    co_await NextFrame();
  for (Quest* quest : book->get_Shown()) {
    AddRow(quest);
    _grid->Reposition();
    _scrollView->ResetPosition();
  }
  // Connected after the first fill and with no co_await in between, so no frame passes in which a
  // change to the list could go unseen.
  ObservableList<Quest*>& shown = book->get_Shown();
  shown.ItemAdded = [self = Ref<QuestListView>(this)](int index, Quest* const& quest) {
    if (self) self->InsertRow(index, quest);
  };
  shown.ItemRemoved = [self = Ref<QuestListView>(this)](int index, Quest* const& quest) {
    if (self) self->RemoveRow(index, quest);
  };
  // OnDestroy clears the list's handlers only when this is set, so a view destroyed while still
  // waiting leaves them alone.
  followsList = true;
}

Ref<QuestRow> QuestListView::AddRow(Quest* quest) {
  const Ref<QuestRow> row = Instantiate(_rowPrefab, _grid->transform());
  row->gameObject()->SetActive(true);
  row->SetQuest(quest);
  _rows.push_back(row);
  row->transform()->set_localPosition(Vector3::zero);
  row->transform()->set_localScale(Vector3::one);
  return row;
}

void QuestListView::InsertRow(int index, Quest* quest) {
  const Ref<QuestRow> row = AddRow(quest);
  // AddRow appends to _rows, so the sibling index alone carries the book's order. A quest inserted
  // at 0 before three rows is last in _rows but first in the grid.
  row->transform()->SetSiblingIndex(index);
  _grid->Reposition();
}

void QuestListView::RemoveRow(int, Quest* quest) {
  // Searched by quest because positions in _rows need not match the list's index.
  const auto found = std::find_if(_rows.begin(), _rows.end(),
                                  [quest](const Ref<QuestRow>& row) { return row && row->get_Quest() == quest; });
  if (found == _rows.end()) return;
  const Ref<QuestRow> row = *found;
  _rows.erase(found);
  // Leaving the grid at once keeps the sibling indices of the remaining rows in line with the
  // book's list, whenever Destroy takes effect.
  row->transform()->SetParent(transform());
  row->gameObject()->SetActive(false);
  Destroy(row);
}

void QuestListView::OnRowClicked(Ref<QuestRow> row) {
  if (row && row->get_Quest()) _detailsPanel->Show(*row->get_Quest());
}

}  // namespace quenzo
