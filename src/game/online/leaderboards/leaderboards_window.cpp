/*
 * Shows one of four leaderboard tabs at a time and fits the lists around their extra rows. Awake
 * switches the lists on, moves them aside and stores the top offsets of their panels, from which
 * later fits are counted. Start hooks up the tab buttons, wraps the lists and then selects the tab
 * kept in the preferences. SelectTab sets buttons, notices and rows for a tab and moves lists
 * sideways, not off. The setters for the clans tab keep a flag that SelectTab applies again later.
 * Each OnEnable lays out three of the lists anew.
 */
#include "game/online/leaderboards/leaderboards_window.h"

#include "engine/device/player_prefs.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/core/components/button_handler.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/progression/league/rank_progress.h"

namespace quenzo {

namespace {

// The two looks of a tab button.
constexpr char kNormalLook[] = "Normal";
constexpr char kSelectedLook[] = "Selected";

void Show(const std::vector<Ref<GameObject>>& objects, bool shown) {
  for (const Ref<GameObject>& object : objects)
    Show(object, shown);
}

Ref<UIPanel> PanelOf(const Ref<UIWrapContent>& list) {
  return list ? list->GetComponentInParent<UIPanel>() : nullptr;
}

}  // namespace

QUENZO_REGISTER(LeaderboardsWindow);

void LeaderboardsWindow::Describe(Schema<LeaderboardsWindow>& schema) {
  schema.Required("clansList", &LeaderboardsWindow::clansList)
      .Required("friendsList", &LeaderboardsWindow::friendsList)
      .Required("leagueList", &LeaderboardsWindow::leagueList)
      .Required("topList", &LeaderboardsWindow::topList)
      .Required("closeButton", &LeaderboardsWindow::closeButton)
      .Field("tabButtons", &LeaderboardsWindow::tabButtons)
      .Field("scrollViews", &LeaderboardsWindow::scrollViews)
      .Field("clansTabObjects", &LeaderboardsWindow::clansTabObjects)
      .Field("friendsTabObjects", &LeaderboardsWindow::friendsTabObjects)
      .Field("leagueTabObjects", &LeaderboardsWindow::leagueTabObjects)
      .Field("topTabObjects", &LeaderboardsWindow::topTabObjects)
      .Field("topUnlockedObject", &LeaderboardsWindow::topUnlockedObject)
      .Field("topLockedNotice", &LeaderboardsWindow::topLockedNotice)
      .Field("ownRow", &LeaderboardsWindow::ownRow)
      .Field("ownClanRow", &LeaderboardsWindow::ownClanRow)
      .Field("timerLabel", &LeaderboardsWindow::timerLabel)
      .Field("timerRoot", &LeaderboardsWindow::timerRoot)
      .Field("scrollIndicator", &LeaderboardsWindow::scrollIndicator)
      .Field("offlineNotice", &LeaderboardsWindow::offlineNotice)
      .Field("clansEmptyNotice", &LeaderboardsWindow::clansEmptyNotice)
      .Method("OnBackButton", &LeaderboardsWindow::OnBackButton);
}

// The flag is kept whichever tab is selected, and SelectTab applies it when the clans tab opens.
void LeaderboardsWindow::set_ClansListEmpty(bool value) {
  clansListEmpty = value;
  Show(clansEmptyNotice, selectedTab == kClansTab && clansListEmpty);
}

void LeaderboardsWindow::set_OwnClanRowVisible(bool value) {
  ownClanRowVisible = value;
  Show(ownClanRow, selectedTab == kClansTab && ownClanRowVisible);
  // Comes after Show, because FitListToRow looks at whether the row is active.
  FitListToRow(clansList, ownClanRow);
}

bool LeaderboardsWindow::IsTopListUnlocked() {
  return RankProgress::get_CurrentRank() >= kTopListRank;
}

// A stored number outside the range of the tabs falls back to the league tab.
int LeaderboardsWindow::StoredTab() {
  const int stored = PlayerPrefs::GetInt(kSelectedTabKey, kLeagueTab);
  return stored >= kClansTab && stored <= kTopTab ? stored : kLeagueTab;
}

void LeaderboardsWindow::SelectTab(int tab) {
  PlayerPrefs::SetInt(kSelectedTabKey, tab);
  // The button of a tab stands at the tab's number minus one; the second condition stops the loop
  // when fewer buttons are assigned.
  for (int k = kClansTab; k <= kTopTab && k <= std::ssize(tabButtons); ++k) {
    const Ref<UIButton>& button = tabButtons[k - 1];
    if (!button) continue;
    button->set_isEnabled(k != tab);
    const Ref<Transform> normal = button->transform()->Find(kNormalLook);
    const Ref<Transform> selected = button->transform()->Find(kSelectedLook);
    if (normal) normal->gameObject()->SetActive(k != tab);
    if (selected) selected->gameObject()->SetActive(k == tab);
  }

  // The top tab can be selected while it is locked: its list then stays aside and the notice
  // shows.
  const bool topShown = tab == kTopTab && IsTopListUnlocked();
  Show(clansTabObjects, tab == kClansTab);
  Show(ownClanRow, tab == kClansTab && ownClanRowVisible);
  Show(clansEmptyNotice, tab == kClansTab && clansListEmpty);
  Show(friendsTabObjects, tab == kFriendsTab);
  Show(leagueTabObjects, tab == kLeagueTab);

  PlaceList(leagueList, tab == kLeagueTab);
  PlaceList(friendsList, tab == kFriendsTab);
  PlaceList(clansList, tab == kClansTab);
  PlaceList(topList, topShown);

  Show(topLockedNotice, tab == kTopTab && !IsTopListUnlocked());
  Show(topTabObjects, topShown);
  Show(ownRow, topShown && ownRowVisible);
  // Reads the state of the notice, so the notice has to be set first. With no notice assigned,
  // this object shows whenever the top tab is selected.
  Show(topUnlockedObject, tab == kTopTab && !(topLockedNotice && topLockedNotice->activeInHierarchy()));

  FitListToRow(topList, ownRow);
  FitListToRow(clansList, ownClanRow);
  selectedTab = tab;
}

// The row takes its height from the list while it shows.
void LeaderboardsWindow::FitListToRow(Ref<UIWrapContent> list, Ref<GameObject> row) {
  const Ref<UIPanel> panel = PanelOf(list);
  if (!row || !panel) return;
  const Ref<UIWidget> widget = row->GetComponent<UIWidget>();
  const auto stored = listTopOffsets.find(list.Get());
  if (!widget || stored == listTopOffsets.end()) return;
  // Counted from the offset stored in Awake, not from the present one, so repeated calls do not
  // add up: a stored -100 and a row of 80 give -180 while the row shows and -100 once it is
  // hidden.
  panel->anchors.top.absolute = stored->second - (row->activeInHierarchy() ? widget->height() : 0);
  panel->UpdateAnchors();
}

// Hides a list by moving it sideways and leaves it active, so it can still be filled and wrapped
// while another tab shows. Only x changes, so the list keeps its height in the view.
void LeaderboardsWindow::PlaceList(Ref<UIWrapContent> list, bool shown) {
  if (!list) return;
  const Ref<Transform> place = list->transform();
  Vector3 position = place->localPosition();
  position.x = shown ? 0 : kHiddenX;
  place->set_localPosition(position);
}

void LeaderboardsWindow::Wrap(Ref<UIWrapContent> list) {
  if (!list) return;
  list->SortBasedOnScrollMovement();
  list->WrapContent();
}

void LeaderboardsWindow::Awake() {
  for (const Ref<UIWrapContent>& list : Lists()) {
    if (!list) continue;
    list->gameObject()->SetActive(true);
    PlaceList(list, false);
  }
  // Taken before a row has claimed any height. FitListToRow leaves a list without a stored offset
  // alone.
  for (const Ref<UIWrapContent>& list : {clansList, friendsList, leagueList, topList}) {
    if (const Ref<UIPanel> panel = PanelOf(list)) listTopOffsets[list.Get()] = panel->anchors.top.absolute;
  }
}

void LeaderboardsWindow::Start() {
  StartCoroutine(&LeaderboardsWindow::StartRoutine);
}

Routine LeaderboardsWindow::StartRoutine() {
  for (const Ref<UIButton>& button : tabButtons) {
    if (!button) continue;
    if (const Ref<ButtonHandler> handler = button->GetComponent<ButtonHandler>())
      handler->Clicked.Add(this, &LeaderboardsWindow::OnTabClicked);
  }
  for (const Ref<UIScrollView>& view : scrollViews) {
    if (view) view->ResetPosition();
  }
  // A frame passes between resetting, wrapping and selecting the tab, so that each step works on
  // the result of the one before.
  co_await NextFrame();
  for (const Ref<UIWrapContent>& list : Lists())
    Wrap(list);
  co_await NextFrame();
  SelectTab(StoredTab());
}

void LeaderboardsWindow::OnEnable() {
  // The handle is disposed in OnDisable, so the back button is registered for this window only
  // while it is enabled.
  if (const Ref<BackButtonStack> stack = BackButtonStack::get_Instance())
    backButtonHandle = stack->Register(this, &LeaderboardsWindow::OnBackButton, "leaderboards");
  StartCoroutine(&LeaderboardsWindow::LayOutRoutine);
}

Routine LeaderboardsWindow::LayOutRoutine() {
  // Stays false until the scroll views have been reset, which tells a layout still under way from
  // a finished one.
  isLayoutReady = false;
  co_await WaitForEndOfFrame();
  for (const Ref<UIWrapContent>& list : {friendsList, clansList, topList})
    Wrap(list);
  co_await NextFrame();
  // The league list keeps its place: it scrolls to the player's own row.
  for (const size_t index : {0, 1, 3}) {
    if (index >= scrollViews.size() || !scrollViews[index]) continue;
    scrollViews[index]->ResetPosition();
    scrollViews[index]->UpdatePosition();
  }
  isLayoutReady = true;
}

void LeaderboardsWindow::OnDisable() {
  backButtonHandle.Dispose();
  isLayoutReady = false;
}

void LeaderboardsWindow::OnTabClicked(Ref<ButtonHandler> sender) {
  if (!sender) return;
  // Handler and button are matched by the object they share, and the position in tabButtons gives
  // the tab. A sender that belongs to no tab button selects nothing.
  for (int k = kClansTab; k <= kTopTab && k <= std::ssize(tabButtons); ++k) {
    const Ref<UIButton>& button = tabButtons[k - 1];
    if (button && button->gameObject() == sender->gameObject()) return SelectTab(k);
  }
}

void LeaderboardsWindow::OnBackButton() {
  if (const Ref<LeaderboardsController> controller = LeaderboardsController::get_Instance()) controller->HandleClose();
}

}  // namespace quenzo
