/*
 * Lays out the ladder's days as cells, brings today's into view and claims the reward when the
 * button is clicked or the popup is closed. Show rebuilds the ladder's entries first, so that both
 * layouts draw from fresh amounts, and only then shows the panel. Start runs a coroutine that
 * scrolls to the present day and afterwards turns the centring off. Day numbers are indexes from 0
 * throughout, and the ladder holds the present one.
 */
#include "game/progression/rewards/daily_reward_popup.h"

#include <fmt/format.h>

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_center_on_child.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "game/core/components/button_handler.h"
#include "game/items/rewards/progress_indicator.h"
#include "game/menus/popups/popup_queue.h"
#include "game/progression/rewards/daily_reward_ladder.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {
namespace {

constexpr int kWeekDays = 7;
// Indexes 0 to 2 are too near the start of the row to be centred.
constexpr int kFirstCentred = 3;
// The last index centred on itself; the later ones share the cell after it.
constexpr int kLastCentred = 26;

}  // namespace

QUENZO_REGISTER(DailyRewardPopup);

void DailyRewardPopup::Describe(Schema<DailyRewardPopup>& schema) {
  schema.Extends<PopupPanel>()
      .Required("grid", &DailyRewardPopup::grid)
      .Required("cellPrefab", &DailyRewardPopup::cellPrefab)
      .Field("weekCells", &DailyRewardPopup::weekCells)
      .Required("claimButton", &DailyRewardPopup::claimButton)
      .Method("OnClaimClicked", &DailyRewardPopup::OnClaimClicked)
      .Method("ResetScroll", &DailyRewardPopup::ResetScroll);
}

// The cells are found through the grid and kept in no field, which is how a later Show meets the
// ones made before. Their order must be that of the days, since LayOutCells takes the position as
// the day's index.
std::vector<Ref<ProgressIndicator>> DailyRewardPopup::GetCells() const {
  return grid->GetComponentsInChildren<ProgressIndicator>(true);
}

void DailyRewardPopup::Show() {
  DailyRewardLadder& ladder = DailyRewardLadder::get_Instance();
  ladder.BuildEntries();
  LayOutCells();
  LayOutWeekCells();
  PopupPanel::Show();
}

void DailyRewardPopup::LayOutCells() {
  DailyRewardLadder& ladder = DailyRewardLadder::get_Instance();
  const std::vector<RewardRecord>& entries = ladder.get_Entries();
  std::vector<Ref<ProgressIndicator>> cells = GetCells();
  // Cells are made only when the grid has none; otherwise the existing ones are filled again, so
  // repeated calls add no duplicates.
  if (cells.empty()) {
    for (size_t index = 0; index < entries.size(); ++index) {
      const Ref<GameObject> cell = Instantiate(cellPrefab);
      // The index is padded to two digits, so the first cell is "Day00" and the tenth "Day09".
      cell->set_name(fmt::format("{}{:02}", kCellPrefix, index));
      grid->AddChild(cell->transform());
      cell->SetActive(true);
      cells.push_back(cell->GetComponent<ProgressIndicator>());
    }
  }
  const int last = static_cast<int>(cells.size()) - 1;
  for (int index = 0; index <= last; ++index) {
    const Ref<ProgressIndicator>& cell = cells[index];
    if (const RewardRecord* entry = ladder.GetEntry(index)) cell->reward = *entry;
    // True for indexes 6, 13, 20 and 27, the seventh day of each week, and for the last cell,
    // index 29 in a full ladder.
    const bool big = (index + 1) % kWeekDays == 0 || index == last;
    cell->SetValue(index, ladder.get_DayIndex(), big);
    cell->transform()->set_localScale(Vector3::one);
  }
  if (last >= 0) cells[last]->ShowDone();
  grid->Reposition();
}

// The summary of the weeks: the seventh day of each, and the last day once the weeks run past the ladder.
void DailyRewardPopup::LayOutWeekCells() {
  DailyRewardLadder& ladder = DailyRewardLadder::get_Instance();
  const int count = static_cast<int>(ladder.get_Entries().size());
  // Starts at index 6 and goes up by 7. With thirty entries and five week cells, the first four
  // take 6, 13, 20 and 27; the next would be 34, so the last cell takes index 29 instead and the
  // loop ends.
  int index = kWeekDays - 1;
  for (size_t cell = 0; cell < weekCells.size(); ++cell, index += kWeekDays) {
    if (index >= count) {
      if (const Ref<ProgressIndicator>& lastCell = weekCells.back()) {
        if (const RewardRecord* entry = ladder.GetEntry(count - 1)) lastCell->reward = *entry;
        lastCell->SetValue(count - 1, ladder.get_DayIndex(), false);
      }
      return;
    }
    if (const RewardRecord* entry = ladder.GetEntry(index)) weekCells[cell]->reward = *entry;
    weekCells[cell]->SetValue(index, ladder.get_DayIndex(), false);
  }
}

void DailyRewardPopup::Start() {
  StartCoroutine(ScrollToToday());
}

Routine DailyRewardPopup::ScrollToToday() {
  // Today's cell is looked up a frame after Start, not during it.
  co_await NextFrame();
  const int day = DailyRewardLadder::get_Instance().get_DayIndex();
  const Ref<UICenterOnChild> centring = grid->GetComponent<UICenterOnChild>();
  // A day beyond the grid's children gives null, and the scroll is then left alone.
  const Ref<Transform> today = day < grid->transform()->childCount() ? grid->transform()->GetChild(day) : nullptr;
  if (!centring || !today) co_return;
  if (day < kFirstCentred) {
    // The first days show from the row's start: centring on the nearest day would cut day 1 at the left edge.
    FreeScroll();
    if (const Ref<UIScrollView> view = centring->GetComponentInParent<UIScrollView>()) view->ResetPosition();
    co_return;
  }
  if (day <= kLastCentred) {
    centring->springStrength = kSpringStrength;
    centring->CenterOn(today);
  } else if (day > kLastCentred && grid->transform()->childCount() > kLastCentred + 1) {
    centring->springStrength = kSpringStrength;
    centring->CenterOn(grid->transform()->GetChild(kLastCentred + 1));
  }
  today->set_localScale(Vector3::one);
  // Removing before adding keeps a single subscription however often this runs.
  centring->onFinished.Remove(this, &DailyRewardPopup::OnCentred);
  centring->onFinished.Add(this, &DailyRewardPopup::OnCentred);
}

// Once today is in view the row may be scrolled freely again: a drag no longer snaps a day to the middle, and the
// row keeps within its view, so day 1 and day 30 can be seen whole.
void DailyRewardPopup::OnCentred() {
  if (const Ref<UICenterOnChild> centring = grid->GetComponent<UICenterOnChild>()) {
    // The handler takes itself off, so one scroll to today frees the row once.
    centring->onFinished.Remove(this, &DailyRewardPopup::OnCentred);
  }
  FreeScroll();
}

void DailyRewardPopup::FreeScroll() {
  if (const Ref<UICenterOnChild> centring = grid->GetComponent<UICenterOnChild>()) centring->set_enabled(false);
}

// Turns the centring off before the grid is arranged again, so that it does not pull the row back
// to a day.
void DailyRewardPopup::ResetScroll() {
  if (const Ref<UICenterOnChild> centring = grid->GetComponent<UICenterOnChild>()) centring->set_enabled(false);
  grid->Reposition();
}

// Close runs this too, so dismissing the popup also claims the day's reward.
void DailyRewardPopup::OnClaimClicked() {
  ClickSound::Play();
  if (const Ref<UIButton> button = claimButton->GetComponent<UIButton>()) button->SetState(UIButtonState::Normal, true);
  DailyRewardLadder& ladder = DailyRewardLadder::get_Instance();
  // The index is read before the claim moves it on, and the entries are those Show built, so the
  // grant matches what the cells displayed.
  ladder.Claim(ladder.get_DayIndex());
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->HideCurrentAndShowNext();
}

}  // namespace quenzo
