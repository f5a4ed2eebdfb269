/*
 * Shows three leaderboard pages side by side and rebuilds a page's grid from a list that is handed
 * in. Start notes where the friends page stands, and SelectTab puts the chosen page there and the
 * other two far to the side; no page is deactivated, so a grid out of view can still be filled.
 * The list calls start FillGrid as a coroutine, which waits for the grid to be active, replaces
 * its rows and then decides whether the list needs scrolling. The own rows below the lists are
 * shown or hidden directly, depending on whether their entry is empty.
 */
#include "game/online/leaderboards/leaderboard_panel.h"

#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "game/core/components/button_handler.h"
#include "game/localization/localizer.h"
#include "game/menus/widgets/toggles/toggle_widget.h"
#include "game/online/leaderboards/leaderboard_entry_view.h"

namespace quenzo {

namespace {

// The two looks of a tab button.
constexpr char kNormalLook[] = "Normal";
constexpr char kSelectedLook[] = "Selected";
constexpr char kClansCaptionTerm[] = "leaderboards.panel.clans";
constexpr char kPlayersCaptionTerm[] = "leaderboards.panel.players";

// Accepts a null reference, so that the optional parts of the panel can be passed without a check.
void SetActive(const Ref<Transform>& part, bool active) {
  if (part) part->gameObject()->SetActive(active);
}

// The loading indicator goes out however the fill ends, also when its routine is stopped with the panel.
class IndicatorShown {
 public:
  explicit IndicatorShown(Ref<Transform> indicator) : indicator(std::move(indicator)) {
    // The parameter has been moved from by now, so the member must be named through this.
    SetActive(this->indicator, true);
  }
  // A copy would put the indicator out when it was destroyed, while the first guard was still
  // meant to keep it lit.
  IndicatorShown(const IndicatorShown&) = delete;
  ~IndicatorShown() { SetActive(indicator, false); }

 private:
  Ref<Transform> indicator;
};

}  // namespace

QUENZO_REGISTER(LeaderboardPanel);
QUENZO_REGISTER(PrefabSlot);

void LeaderboardPanel::Describe(Schema<LeaderboardPanel>& schema) {
  schema.Required("friendsGrid", &LeaderboardPanel::friendsGrid)
      .Required("leagueGrid", &LeaderboardPanel::leagueGrid)
      .Required("clansGrid", &LeaderboardPanel::clansGrid)
      .Required("friendsTab", &LeaderboardPanel::friendsTab)
      .Required("leagueTab", &LeaderboardPanel::leagueTab)
      .Required("clansTab", &LeaderboardPanel::clansTab)
      .Required("friendsPage", &LeaderboardPanel::friendsPage)
      .Required("leaguePage", &LeaderboardPanel::leaguePage)
      .Required("clansPage", &LeaderboardPanel::clansPage)
      .Field("friendsScroll", &LeaderboardPanel::friendsScroll)
      .Field("leagueScroll", &LeaderboardPanel::leagueScroll)
      .Field("clansScroll", &LeaderboardPanel::clansScroll)
      .Required("ownPlayerRow", &LeaderboardPanel::ownPlayerRow)
      .Required("ownClanRow", &LeaderboardPanel::ownClanRow)
      .Required("loadingIndicator", &LeaderboardPanel::loadingIndicator)
      .Field("leaguePlaceholder", &LeaderboardPanel::leaguePlaceholder)
      .Field("clansPlaceholder", &LeaderboardPanel::clansPlaceholder)
      .Field("captionLabel", &LeaderboardPanel::captionLabel)
      .Required("toggle", &LeaderboardPanel::toggle)
      .Field("legend", &LeaderboardPanel::legend)
      .Required("root", &LeaderboardPanel::root);
}

// Runs from Awake, before a list can be shown: the own rows stay hidden until an entry arrives,
// and the two placeholders stand in for the league and clans lists.
void LeaderboardPanel::ResetView() {
  if (ownPlayerRow) ownPlayerRow->gameObject()->SetActive(false);
  if (ownClanRow) ownClanRow->gameObject()->SetActive(false);
  SetActive(leaguePlaceholder, true);
  SetActive(clansPlaceholder, true);
  SetActive(loadingIndicator, false);
}

void LeaderboardPanel::Start() {
  // Must be read before SelectTab moves the page. Only x differs between the two places: a page at
  // (0, -20, 0) is put aside at (9000, -20, 0).
  shownPosition = friendsPage->localPosition();
  hiddenPosition = {kHiddenX, shownPosition.y, shownPosition.z};
  for (const Ref<UIButton>& tab : {friendsTab, leagueTab, clansTab}) {
    if (!tab) continue;
    if (const Ref<ButtonHandler> handler = tab->GetComponent<ButtonHandler>())
      handler->Clicked.Add(this, &LeaderboardPanel::OnTabClicked);
  }
  for (const Ref<UIScrollView>& view : ScrollViews()) {
    if (view) view->ResetPosition();
  }
  // Needs both positions from above, since it moves all three pages.
  SelectTab(kLeagueTab);
  toggle->Changed.Add(this, &LeaderboardPanel::OnToggleChanged);
  // The handler is added first, so that this notification reaches OnToggleChanged and sets legend
  // and caption to their opening state.
  toggle->SetValueAndNotify(false);
}

void LeaderboardPanel::OnEnable() {
  StartCoroutine(&LeaderboardPanel::Relayout);
}

// Places the rows first and resets the views a frame later, so that the scroll bars are worked out
// from the new layout. The views are checked after the wait because they may go during it.
Routine LeaderboardPanel::Relayout() {
  for (const Ref<UIGrid>& grid : {friendsGrid, leagueGrid, clansGrid}) {
    if (grid) grid->Reposition();
  }
  co_await NextFrame();
  for (const Ref<UIScrollView>& view : ScrollViews()) {
    if (!view) continue;
    view->ResetPosition();
    view->UpdateScrollbars();
  }
}

// Expects one of the three tab constants. Any other index would enable all the tabs and move every
// page aside.
void LeaderboardPanel::SelectTab(int index) {
  const Ref<UIButton> tabs[] = {friendsTab, leagueTab, clansTab};
  for (int t = 0; t < 3; ++t) {
    if (!tabs[t]) continue;
    tabs[t]->set_isEnabled(t != index);
    const Ref<Transform> normal = tabs[t]->transform()->Find(kNormalLook);
    const Ref<Transform> selected = tabs[t]->transform()->Find(kSelectedLook);
    // A tab that lacks either look keeps both as they are; its button has been switched already.
    if (!normal || !selected) continue;
    normal->gameObject()->SetActive(t != index);
    selected->gameObject()->SetActive(t == index);
  }
  // Friends and league share the players caption.
  if (captionLabel)
    captionLabel->set_text(Localizer::Get(index == kClansTab ? kClansCaptionTerm : kPlayersCaptionTerm));
  const Ref<Transform> pages[] = {friendsPage, leaguePage, clansPage};
  for (int t = 0; t < 3; ++t) {
    if (pages[t]) pages[t]->set_localPosition(t == index ? shownPosition : hiddenPosition);
  }
  selectedTab = index;
}

// Finds the tab by comparing game objects, which works because Start takes each handler from the
// tab's own object. A sender that matches no tab changes nothing.
void LeaderboardPanel::OnTabClicked(Ref<ButtonHandler> sender) {
  if (!sender) return;
  const Ref<UIButton> tabs[] = {friendsTab, leagueTab, clansTab};
  for (int t = 0; t < 3; ++t) {
    if (tabs[t] && tabs[t]->gameObject() == sender->gameObject()) return SelectTab(t);
  }
}

// The legend stands where the caption does.
void LeaderboardPanel::OnToggleChanged(Ref<ToggleWidget>, ToggleChangedArgs args) {
  // Without a legend the caption must stay, or nothing would stand in its place.
  if (!legend) return;
  legend->SetActive(args.Value);
  if (captionLabel) captionLabel->gameObject()->SetActive(!args.Value);
}

void LeaderboardPanel::ShowFriendsList(const LeaderboardEntries& entries) {
  StartCoroutine(FillGrid(friendsGrid, entries, loadingIndicator));
}

// The first league list, even an empty one, removes the placeholder for good; later calls find the
// reference null.
void LeaderboardPanel::ShowLeagueList(const LeaderboardEntries& entries) {
  StartCoroutine(FillGrid(leagueGrid, entries, loadingIndicator));
  DropPlaceholder(leaguePlaceholder);
}

void LeaderboardPanel::ShowClansList(const LeaderboardEntries& entries) {
  StartCoroutine(FillGrid(clansGrid, entries, loadingIndicator));
  DropPlaceholder(clansPlaceholder);
}

// Takes the member itself by reference, so that clearing it here makes the next call return at
// once.
void LeaderboardPanel::DropPlaceholder(Ref<Transform>& placeholder) {
  if (!placeholder) return;
  placeholder->gameObject()->SetActive(false);
  Destroy(placeholder->gameObject());
  placeholder = nullptr;
}

// An empty entry hides the row; this is how a caller says that the player is already in the list.
void LeaderboardPanel::ShowOwnPlayerRow(const LeaderboardEntryPtr& entry) {
  ownPlayerRow->Show(entry);
  ownPlayerRow->gameObject()->SetActive(!LeaderboardEntry::IsEmpty(entry));
}

void LeaderboardPanel::ShowOwnClanRow(const LeaderboardEntryPtr& entry) {
  ownClanRow->Show(entry);
  ownClanRow->gameObject()->SetActive(!LeaderboardEntry::IsEmpty(entry));
}

// The list is taken by value because the routine runs on after the caller's list may have gone.
Routine LeaderboardPanel::FillGrid(Ref<UIGrid> grid, LeaderboardEntries entries, Ref<Transform> loadingIndicator) {
  const IndicatorShown indicator(loadingIndicator);
  if (!grid) co_return;
  // The indicator stays lit during this wait. The grid is tested in every round and once more
  // after it, as it may be destroyed meanwhile.
  while (grid && !grid->gameObject()->activeInHierarchy())
    co_await NextFrame();
  if (!grid) co_return;
  // The loop below reads each entry without a check, and the count at the end must not include
  // nulls.
  std::erase(entries, nullptr);

  const Ref<Transform> place = grid->transform();
  // Goes backwards because detaching a child shortens the list. The old rows are detached before
  // they are destroyed, so that Reposition does not lay them out with the new ones.
  for (int i = place->childCount(); i-- > 0;) {
    const Ref<GameObject> child = place->GetChild(i)->gameObject();
    child->transform()->SetParent(nullptr, false);
    Destroy(child);
  }
  grid->Reposition();
  for (const LeaderboardEntryPtr& entry : entries) {
    const Ref<GameObject> prefab = Resources::Load<GameObject>(entry->get_IsOwn() ? kOwnRowPrefab : kRowPrefab);
    const Ref<GameObject> row = prefab ? Instantiate(prefab) : nullptr;
    const Ref<LeaderboardEntryView> view = row ? row->GetComponent<LeaderboardEntryView>() : nullptr;
    // A missing prefab or view costs this one row; the rest are still built.
    if (!view) continue;
    view->Show(entry);
    row->transform()->SetParent(place, false);
    row->transform()->set_localScale(Vector3::one);
  }
  grid->Reposition();

  const Ref<Transform> parent = place->parent();
  const Ref<UIScrollView> scroll = parent ? parent->GetComponent<UIScrollView>() : nullptr;
  if (!scroll) co_return;
  // The view is enabled for the reset and judged only afterwards.
  scroll->set_enabled(true);
  co_await NextFrame();
  if (!scroll) co_return;
  scroll->ResetPosition();
  scroll->UpdatePosition();
  co_await NextFrame();
  // Fillers count as entries: three players and six fillers make nine, so the view is switched
  // off, while ten entries leave it on.
  if (scroll) scroll->set_enabled(std::ssize(entries) > get_RowCount());
}

void PrefabSlot::Describe(Schema<PrefabSlot>& schema) {
  schema.Required("prefab", &PrefabSlot::prefab).Field("instance", &PrefabSlot::instance);
}

void PrefabSlot::Start() {
  if (!instance) instance = Instantiate(prefab);
}

}  // namespace quenzo
