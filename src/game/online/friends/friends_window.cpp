// The lists of the friends window: which players each tab shows, in which order, and the pools of rows over them.
#include "game/online/friends/friends_window.h"

#include <algorithm>
#include <cmath>

#include "engine/base/text.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_drag_scroll_view.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "game/core/social/cooldown_registry.h"
#include "game/localization/localizer.h"
#include "game/match/state/match_state.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/social/player_details_window.h"
#include "game/menus/social/profile_dialog_mode.h"
#include "game/menus/social/social_panels.h"
#include "game/online/friends/friends_action_panel.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_records.h"
#include "game/online/services/online_services.h"
#include "game/online/services/saved_social_data.h"
#include "game/online/services/social_dialogs.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/friend_game_status.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/training_state.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {
namespace {

using namespace protocol;

// 3 offline, 1 in a match among friends, 2 in a clan's match, 0 anything else.
int StatusRank(const OnlineServices& online, const std::string& id) {
  // An id without a status entry counts as offline and gets the highest rank, so it sorts last.
  // The test also keeps the lookup below from running on a missing id.
  if (!online.friendStatuses.contains(id)) return 3;
  // A status that is missing or isn't a number is read as 0. That matches neither match mode
  // unless one of them is itself 0, so such a friend normally ranks 0, ahead of those in matches.
  const int code = TryParse<int>(TextOf(online.friendStatuses.at(id), key::kStatus)).value_or(0);
  if (code == FriendGameStatus::kFriendsMode) return 1;
  if (code == FriendGameStatus::kClanMode) return 2;
  return 0;
}

// Without a registry nobody counts as marked, and CompareFriends falls through to its next key.
bool IsMarked(const std::string& id) {
  const CooldownRegistry* registry = CooldownRegistry::get_Instance();
  return registry && registry->get_MarkedKeys().contains(id);
}

// Looks only at the direct parent of the wrap. The result is null when there is no parent or it
// carries no scroll view, so callers test it before use.
Ref<UIScrollView> ScrollViewAbove(const Ref<UIWrapContent>& wrap) {
  const Ref<Transform> parent = wrap->transform()->parent();
  return parent ? parent->GetComponent<UIScrollView>() : nullptr;
}

}  // namespace

// Compares by mark, then by StatusRank, then by join time, each key deciding only when the ones
// before it tie. A marked friend who is offline (rank 3) therefore still comes before an unmarked
// one of rank 0. Without the services every pair compares as equal, which leaves a stable sort's
// input order alone.
bool FriendsWindow::CompareFriends(const std::string& x, const std::string& y) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online) return false;
  const bool xMarked = IsMarked(x);
  const bool yMarked = IsMarked(y);
  if (xMarked != yMarked) return xMarked;
  const int xRank = StatusRank(*online, x);
  const int yRank = StatusRank(*online, y);
  if (xRank != yRank) return xRank < yRank;
  return SavedSocialData::GetFriendJoinTime(x) < SavedSocialData::GetFriendJoinTime(y);
}

// Players with the same mark compare as equal; the stable sort in BuildList then keeps them in the
// order in which newPlayerMarks lists them.
bool FriendsWindow::CompareSuggestions(const std::string& x, const std::string& y) {
  return SocialQueries::GetSuggestionMark(x) < SocialQueries::GetSuggestionMark(y);
}

// The invite tab has no scrolling list, so it gets null here. BuildList, RefreshItems and
// RefreshCurrentList all return early on a null wrap.
Ref<UIWrapContent> FriendsWindow::WrapOf(int listMode) const {
  switch (listMode) {
    case kFriendsMode:
      return friendsWrap;
    case kFindMode:
      return findWrap;
    case kRequestsMode:
      return requestsWrap;
    default:
      return nullptr;
  }
}

int FriendsWindow::KindOf(int listMode) {
  switch (listMode) {
    case kFriendsMode:
      return kFriendItem;
    case kFindMode:
      return kPlayerItem;
    case kRequestsMode:
      return kRequestItem;
    default:
      return kNoItem;
  }
}

// Collects the ids of one list from the online services, replaces the stored list and sets the
// index range of its wrap. It does not touch the rows: what they show changes only when
// RefreshItems or OnRowInitialized fills them, so a rebuild of the visible list has to be followed
// by a refresh. Without the services, the old list stays as it was.
void FriendsWindow::BuildList(int listMode, bool resetScroll) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  const Ref<UIWrapContent> wrap = WrapOf(listMode);
  if (!online || !wrap) return;
  int rows = 0;
  if (listMode == kRequestsMode) {
    IdList ids;
    for (const std::string& id : online->receivedRequestIds) {
      // A request is listed only once its sender's record is present, so the list can be shorter
      // than receivedRequestIds.
      if (online->otherRecords.contains(id)) ids.push_back(id);
    }
    rows = static_cast<int>(ids.size());
    requestIds = std::move(ids);
  } else if (listMode == kFindMode) {
    IdList ids;
    for (const auto& [id, mark] : online->newPlayerMarks) {
      if (SocialQueries::IsShownAsSuggestion(id)) ids.push_back(id);
    }
    // The sort has to be stable, because many suggestions can share one mark and would otherwise
    // be free to change places between rebuilds.
    std::ranges::stable_sort(ids, &FriendsWindow::CompareSuggestions);
    rows = static_cast<int>(ids.size());
    findIds = std::move(ids);
  } else {
    IdList ids;
    for (const std::string& id : online->friendIds) {
      if (online->friendRecords.contains(id)) ids.push_back(id);
    }
    std::ranges::stable_sort(ids, &FriendsWindow::CompareFriends);
    // A player suggested at the top of the tab who has become a friend since is listed once, among the friends.
    if (highlightedIds) std::erase_if(*highlightedIds, [&](const std::string& id) { return HasId(ids, id); });
    // Counted after the erasure above, since a suggestion who became a friend would otherwise
    // count twice. With 5 friends and 2 remaining suggestions the tab has 7 rows.
    rows = static_cast<int>(ids.size()) + (highlightedIds ? static_cast<int>(highlightedIds->size()) : 0);
    friendIds = std::move(ids);
  }
  // The wrap counts downwards from 0, so the range is negative: 7 rows give -7 to 0.
  // OnRowInitialized turns these indices back into list positions, and a position past the last
  // entry gets an empty id, which hides its row.
  wrap->minIndex = -rows;
  wrap->maxIndex = 0;
  if (resetScroll) {
    if (const Ref<UIScrollView> scroll = ScrollViewAbove(wrap)) scroll->ResetPosition();
  }
}

// Picks the suggestions of mark Known that stand above the friends. It needs friendIds to filter
// out existing friends, so BuildList must have run for the friends tab first; until then it does
// nothing.
void FriendsWindow::BuildHighlighted() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online || !friendIds) return;
  IdList ids;
  for (const auto& [id, mark] : online->newPlayerMarks) {
    if (mark == SuggestionMark::Known && SocialQueries::IsShownAsSuggestion(id) && !HasId(*friendIds, id))
      ids.push_back(id);
  }
  highlightedIds = std::move(ids);
  // BuildList set this range from the previous highlighted players, so it is set again for the new
  // ones. With 5 friends and 2 highlighted players it becomes -7.
  friendsWrap->minIndex = -static_cast<int>(friendIds->size() + highlightedIds->size());
}

// Maps a row position to a player id in the list of the current tab. An empty string means that
// there is no entry, whether the list is not built yet or the index lies outside it.
std::string FriendsWindow::IdAt(int index) const {
  const auto at = [index](const std::optional<IdList>& ids) {
    return ids && index >= 0 && index < std::ssize(*ids) ? ids->at(index) : std::string();
  };
  switch (mode) {
    case kRequestsMode:
      return at(requestIds);
    case kFindMode:
      // With the friend list at its limit the find tab shows no rows, although findIds keeps its
      // contents.
      return friendListFull ? std::string() : at(findIds);
    case kFriendsMode: {
      // Highlighted players take the first positions and friends follow. With 2 highlighted and 3
      // friends, index 1 is the second highlighted player, index 3 is friendIds[1], and index 5 is
      // past the end and gives an empty id.
      const int highlighted = highlightedIds ? static_cast<int>(highlightedIds->size()) : 0;
      if (index < highlighted) return at(highlightedIds);
      return friendIds && index - highlighted < std::ssize(*friendIds) ? friendIds->at(index - highlighted) : "";
    }
    default:
      return {};
  }
}

// Counts the entries of the current tab, not of a given wrap, and treats a list that was never
// built as empty.
int FriendsWindow::EntryCount() const {
  const auto size = [](const std::optional<IdList>& ids) { return ids ? static_cast<int>(ids->size()) : 0; };
  switch (mode) {
    case kRequestsMode:
      return size(requestIds);
    case kFindMode:
      return size(findIds);
    case kFriendsMode:
      return size(highlightedIds) + size(friendIds);
    default:
      return 0;
  }
}

// Shows the entry at the row's RealIndex, or hides the row if there is none. RealIndex must have
// been set by OnRowInitialized, and mode must be the tab that the row belongs to, because IdAt
// reads the list of the current mode.
void FriendsWindow::FillItem(const Ref<PlayerDetailsWindow>& item, int kind) {
  const std::string id = IdAt(item->RealIndex);
  if (id.empty()) {
    if (item->gameObject()->activeSelf()) item->gameObject()->SetActive(false);
    return;
  }
  // The first rows of the friends tab hold suggested players who are not friends, so they get the
  // view for other players.
  if (kind == kFriendItem && highlightedIds && item->RealIndex < std::ssize(*highlightedIds)) kind = kPlayerItem;
  item->Show(id, kind == kFriendItem    ? PlayerDetailsWindow::kFriendView
                 : kind == kRequestItem ? PlayerDetailsWindow::kRequestView
                                        : PlayerDetailsWindow::kPlayerView);
  // Switching the row off and on again makes a row that was already visible go through being
  // enabled anew, with its new content.
  item->gameObject()->SetActive(false);
  item->gameObject()->SetActive(true);
}

// Refills every pooled row of a list, including inactive ones, since a row hidden earlier may have
// an entry again. The wrap and the kind must belong to the current mode: the ids and the count
// both come from it.
void FriendsWindow::RefreshItems(const Ref<UIWrapContent>& wrap, int kind) {
  if (!wrap) return;
  const int count = EntryCount();
  bool someFixed = false;
  for (const Ref<PlayerDetailsWindow>& item : wrap->GetComponentsInChildren<PlayerDetailsWindow>(true)) {
    if (count != 0) {
      if (const Ref<UIDragScrollView> drag = item->GetComponent<UIDragScrollView>()) {
        // Four rows fit in view (kVisibleRows), so a list of up to 4 entries must not be dragged,
        // while 5 or more can scroll.
        drag->set_enabled(count >= 5);
        someFixed = someFixed || count < 5;
      }
    }
    FillItem(item, kind);
  }
  // A list that can no longer be dragged must return to the top, or the player could not scroll
  // back to entries left out of view.
  if (someFixed) ResetWrap(wrap);
}

void FriendsWindow::ResetWrap(const Ref<UIWrapContent>& wrap) {
  // The rows carry the names 000 to 005 from InitListsRoutine, so sorting by name restores the
  // order of the pool.
  wrap->SortAlphabetically();
  if (const Ref<UIScrollView> scroll = ScrollViewAbove(wrap)) scroll->ResetPosition();
}

// Rebuilds the shown list after a change and keeps the scroll position, except where the list has
// become too short for it.
void FriendsWindow::RefreshCurrentList() {
  BuildList(mode, false);
  const Ref<UIWrapContent> wrap = WrapOf(mode);
  if (!wrap) return;
  RefreshItems(wrap, KindOf(mode));
  const int count = EntryCount();
  // The tab's last entry gone, it says so as it would on opening, and offers nothing for the entries it no longer has.
  if (count == 0 && (mode == kRequestsMode || mode == kFriendsMode)) return RefreshCurrentTab();
  // Below 5 entries RefreshItems has already switched dragging off and put the list back at the
  // top.
  if (count < 5) return;
  const Ref<UIScrollView> scroll = ScrollViewAbove(wrap);
  if (!scroll) return;
  const float itemSize = static_cast<float>(wrap->itemSize);
  // Steps back by one row if the visible four reach past the end. With rows 100 high and 6 entries
  // left, an offset of 300 gives 300 + 400 = 700, more than 600, so the view moves to 200 and ends
  // exactly on the last entry.
  if (scroll->transform()->localPosition().y + kVisibleRows * itemSize > count * itemSize) {
    scroll->MoveRelative({0, -itemSize, 0});
  }
}

void FriendsWindow::OnRowInitialized(int listMode, int kind, Ref<GameObject> row, int realIndex) {
  const Ref<PlayerDetailsWindow> item = row->GetComponent<PlayerDetailsWindow>();
  if (!item) return;
  // The wrap hands out indices from 0 downwards, so -3 stands for the entry at position 3. The
  // index is stored for hidden tabs too, so that RefreshItems can fill these rows when their tab
  // opens.
  item->RealIndex = std::abs(realIndex);
  // A row of another tab must not be filled now: IdAt would give it an id from the list of the tab
  // on screen.
  if (mode == listMode) FillItem(item, kind);
}

// Builds all three lists, creates the row pools the first time, and fills the rows of the current
// tab. If the services are missing it leaves refreshPending set, so that a later ShowFriendsTab
// can start it again.
Routine FriendsWindow::InitListsRoutine() {
  if (!OnlineServices::Instance) co_return;
  BuildList(kFriendsMode, false);
  BuildList(kFindMode, false);
  BuildList(kRequestsMode, false);
  // Comes after the friends list, which it reads to leave out players who are already friends.
  BuildHighlighted();
  // The pools are made once. Without this guard each refresh would add another six rows to every
  // list.
  if (!listsReady) {
    for (const int listMode : {kRequestsMode, kFriendsMode, kFindMode}) {
      const Ref<UIWrapContent> wrap = WrapOf(listMode);
      const int kind = KindOf(listMode);
      // The handler is installed before any row is added or sorted, so no index reported along the
      // way is missed. It holds the mode and kind of its own list, since the window's mode changes
      // as tabs are switched.
      wrap->onInitializeItem = [listMode, kind, self = Ref<FriendsWindow>(this)](Ref<GameObject> row, int,
                                                                                 int realIndex) {
        if (self) self->OnRowInitialized(listMode, kind, row, realIndex);
      };
      if (const Ref<UIDragScrollView> drag = itemPrefab->GetComponent<UIDragScrollView>()) {
        // Set on the prefab before it is copied, so that the six copies made next drag the scroll
        // view of this list. The next pass of the loop points the prefab at the next one.
        drag->scrollView = wrap->GetComponentInParent<UIScrollView>();
      }
      for (int index = 0; index < kPoolSize; ++index) {
        // Padded with zeros so that the order by name, on which SortAlphabetically relies, is also
        // the order by number.
        NGUITools::AddChild(wrap->gameObject(), itemPrefab)->set_name(fmt::format("{:03}", index));
      }
      wrap->SortAlphabetically();
    }
    listsReady = true;
  }
  // The invite tab has no rows to fill; the other lists are refreshed when their tabs are opened.
  if (mode != kInviteMode) RefreshItems(WrapOf(mode), KindOf(mode));
  refreshPending = false;
}

}  // namespace quenzo

namespace quenzo {
namespace {

// These terms are keys for Localizer::Get, not text to show. The last constant is the name of an
// analytics event.
constexpr char kNoInviteesTerm[] = "friends.noInvitees";
constexpr char kListFullTerm[] = "friends.listFull";
constexpr char kNoRequestsTerm[] = "friends.noRequests";
constexpr char kNoFriendsTerm[] = "friends.noFriends";
constexpr char kAfterTrainingTerm[] = "friends.afterTraining";
constexpr char kNoPlayersTerm[] = "friends.noPlayers";
constexpr char kNothingFoundTerm[] = "friends.nothingFound";
constexpr char kSearchEvent[] = "Friends search";

}  // namespace

QUENZO_REGISTER(FriendsWindow);

void FriendsWindow::Describe(Schema<FriendsWindow>& schema) {
  // The code below uses required references such as messageLabel and inviteContent without a null
  // test. The tab handlers are private and are made reachable by name here.
  schema.Required("friendsWrap", &FriendsWindow::friendsWrap)
      .Required("requestsWrap", &FriendsWindow::requestsWrap)
      .Required("findWrap", &FriendsWindow::findWrap)
      .Required("itemPrefab", &FriendsWindow::itemPrefab)
      .Field("mode", &FriendsWindow::mode)
      .Required("noFriendsHint", &FriendsWindow::noFriendsHint)
      .Required("inviteTabToggle", &FriendsWindow::inviteTabToggle)
      .Required("friendsTabToggle", &FriendsWindow::friendsTabToggle)
      .Required("actionPanel", &FriendsWindow::actionPanel)
      .Required("messageLabel", &FriendsWindow::messageLabel)
      .Required("inviteContent", &FriendsWindow::inviteContent)
      .Required("listRoot", &FriendsWindow::listRoot)
      .Method("OnFriendsToggle", &FriendsWindow::OnFriendsToggle)
      .Method("OnFindToggle", &FriendsWindow::OnFindToggle)
      .Method("OnInviteToggle", &FriendsWindow::OnInviteToggle)
      .Method("OnRequestsToggle", &FriendsWindow::OnRequestsToggle)
      .Method("Reload", &FriendsWindow::Reload)
      .Method("BackToMenu", &FriendsWindow::BackToMenu);
}

void FriendsWindow::Awake() {
  Instance = Ref<FriendsWindow>(this);
}

void FriendsWindow::Start() {
  UpdateFriendsTab();
  refreshPending = true;
  if (mode == kFindMode && !ShowsSearchResults()) ShowFindTab();
  if (mode == kRequestsMode) ShowRequestsTab();
  // InitListsRoutine rebuilds findIds from the suggestions, which would overwrite the finds of a
  // search on screen, so it is left out in that case.
  if (!(mode == kFindMode && ShowsSearchResults())) StartCoroutine(&FriendsWindow::InitListsRoutine);
}

void FriendsWindow::OnEnable() {
  // Subscribed only while the window is enabled. Updates that arrive while a profile dialog hides
  // it are missed, and ReturnFromProfile makes up for that by refreshing the tab.
  OnlineServices::FriendsUpdated.Add(this, &FriendsWindow::RefreshCurrentTab);
  OnlineServices::RequestFinished.Add(this, &FriendsWindow::RefreshFriendsIfShown);
  OnlineServices::FriendsRefreshed.Add(this, &FriendsWindow::RefreshFriendsIfShown);
}

void FriendsWindow::OnDisable() {
  OnlineServices::FriendsUpdated.Remove(this, &FriendsWindow::RefreshCurrentTab);
  OnlineServices::RequestFinished.Remove(this, &FriendsWindow::RefreshFriendsIfShown);
  OnlineServices::FriendsRefreshed.Remove(this, &FriendsWindow::RefreshFriendsIfShown);
  PopupWindow::Close();
  // Marked friends lose their place at the top from the next sort on. This happens on each
  // disabling, so also when OpenProfile hides the window.
  if (CooldownRegistry* registry = CooldownRegistry::get_Instance()) registry->ClearMarkedKeys();
}

void FriendsWindow::OnDestroy() {
  if (FriendStatuses::Instance) FriendStatuses::Instance->StopFriendProfileLoop();
  SocialDialogs::CloseOpenDialog();
  // Another window may have taken over Instance in the meantime, and its reference must stay.
  if (Instance.Get() == this) Instance = nullptr;
}

bool FriendsWindow::ShowsSearchResults() const {
  return actionPanel && actionPanel->get_SearchShown();
}

// ---- Tabs

void FriendsWindow::ShowFriendsTab() {
  // Set before the update, because the row filling and the caption both depend on the mode.
  mode = kFriendsMode;
  UpdateFriendsTab();
  // Relies on hasEntries as UpdateFriendsTab has just set it. The routine clears refreshPending
  // when it finishes, so repeated refreshes do not rebuild all the lists each time.
  if (hasEntries && refreshPending) StartCoroutine(&FriendsWindow::InitListsRoutine);
}

void FriendsWindow::UpdateFriendsTab() {
  // Before the first build there is no friends list, and so nothing to put into the rows.
  if (friendIds) RefreshItems(friendsWrap, kFriendItem);
  hasEntries = SocialQueries::HasPlayersToShow();
  friendListFull = SocialPanels::IsListAtLimit();
  UpdateCaption(mode == kInviteMode ? SocialQueries::HasFriendRecords() : hasEntries, friendListFull);
  noFriendsHint->SetActive(!hasEntries);
  if (mode == kFriendsMode) actionPanel->ShowFriendsLayout(friendListFull);
}

void FriendsWindow::ShowFindTab() {
  // Has to be known before the rows are refilled below, since IdAt hides all finds while the
  // friend list is full.
  friendListFull = SocialPanels::IsListAtLimit();
  // Without a search the tab shows the suggestions as they stand, a player heard nearby while it is open among them.
  if (!ShowsSearchResults()) BuildList(kFindMode, false);
  hasEntries = (ShowsSearchResults() || SocialQueries::HasMarkedPlayers()) && !friendListFull;
  actionPanel->ShowFindLayout(friendListFull);
  UpdateCaption(hasEntries, friendListFull);
  RefreshItems(findWrap, kPlayerItem);
}

void FriendsWindow::ShowInviteTab() {
  mode = kInviteMode;
  const bool hasFriends = SocialQueries::HasFriendRecords();
  UpdateCaption(hasFriends, false);
  inviteContent->SetActive(hasFriends);
  actionPanel->ShowInviteLayout();
}

void FriendsWindow::ShowRequestsTab() {
  // The mode must already be kRequestsMode here, as OpenRequestsTab makes sure: RefreshItems takes
  // its entries from the list of the current mode.
  BuildList(kRequestsMode, false);
  RefreshItems(requestsWrap, kRequestItem);
  hasEntries = SocialQueries::HasRequestRecords();
  friendListFull = SocialPanels::IsListAtLimit();
  actionPanel->ShowRequestsLayout(hasEntries, friendListFull);
  // Passes false for the limit, so an empty tab does not claim that the friend list is full; only
  // the action panel is told about the limit.
  UpdateCaption(hasEntries, false);
}

void FriendsWindow::OpenFindTab() {
  mode = kFindMode;
  ShowFindTab();
}

void FriendsWindow::OpenRequestsTab() {
  mode = kRequestsMode;
  ShowRequestsTab();
}

void FriendsWindow::RefreshCurrentTab() {
  switch (mode) {
    case kFriendsMode:
      return ShowFriendsTab();
    case kFindMode:
      return OpenFindTab();
    case kRequestsMode:
      return OpenRequestsTab();
    default:
      return;
  }
}

void FriendsWindow::RefreshFriendsList() {
  // Raised before the mode is tested, so listeners hear of a direct call even when another tab is
  // open and no rebuild follows.
  ListRebuilding.Raise();
  if (mode != kFriendsMode) return;
  BuildList(kFriendsMode, false);
  RefreshItems(friendsWrap, kFriendItem);
}

void FriendsWindow::RefreshFriendsIfShown() {
  if (mode == kFriendsMode) RefreshFriendsList();
}

// Hides the message when there are entries; otherwise picks one reason, the first that applies:
// the invite tab's own, a full friend list, unfinished training, then the tab's own. On the
// requests tab, unfinished training therefore hides "no requests", while the find tab skips the
// training reason.
void FriendsWindow::UpdateCaption(bool hasItems, bool listFull) {
  if (hasItems) {
    if (mode == kInviteMode) inviteContent->SetActive(true);
    messageLabel->gameObject()->SetActive(false);
    return;
  }
  const char* term = kNoFriendsTerm;
  if (mode == kInviteMode) {
    term = kNoInviteesTerm;
    inviteContent->SetActive(false);
  } else if (listFull) {
    term = kListFullTerm;
  } else if (mode != kFindMode && !TrainingState::get_IsTrainingFinished()) {
    // The friends poll waits for the tutorial's end, the first level gained in matches: say so, or a request that
    // waits on the server would look as if nobody had sent it.
    term = kAfterTrainingTerm;
  } else if (mode == kRequestsMode) {
    term = kNoRequestsTerm;
  } else if (mode == kFindMode) {
    term = kNoPlayersTerm;
  }
  messageLabel->set_text(Localizer::Get(term));
  messageLabel->gameObject()->SetActive(true);
}

// ---- Tab toggles

bool FriendsWindow::BeginToggle() {
  const Ref<UIToggle> toggle = UIToggle::current;
  // A toggle also reports being switched off. Only the one switched on may open its tab, or the
  // tab being left would open again.
  if (!toggle || !toggle->value()) return false;
  ClickSound::Play();
  PopupWindow::CloseMessageOrBusy();
  return true;
}

void FriendsWindow::OnFriendsToggle() {
  if (!BeginToggle()) return;
  refreshPending = true;
  ShowFriendsTab();
}

void FriendsWindow::OnFindToggle() {
  if (!BeginToggle()) return;
  refreshPending = true;
  if (ShowsSearchResults()) {
    // The rows still hold the finds of a search, so the suggestions are put back and the list
    // returns to the top before the tab is shown.
    BuildList(kFindMode, false);
    ResetWrap(findWrap);
  }
  // The tab opens on the suggestions. A refresh of the lists (a poll, the record of a player heard nearby) shows it
  // again as it stands, so that a search's finds, or those of one under way, stay on the screen.
  actionPanel->set_SearchShown(false);
  mode = kFindMode;
  ShowFindTab();
  actionPanel->ClearSearch();
}

void FriendsWindow::OnInviteToggle() {
  if (BeginToggle()) ShowInviteTab();
}

void FriendsWindow::OnRequestsToggle() {
  if (!BeginToggle()) return;
  mode = kRequestsMode;
  ShowRequestsTab();
}

// ---- What the rows and the panel ask

void FriendsWindow::OpenProfile(const std::string& playerId, const Ref<PlayerDetailsWindow>& row) {
  openedItem = row;
  // Hidden before the dialog is requested, so that even a callback arriving at once would leave
  // the window shown and not hidden.
  Hide();
  listRoot->SetActive(false);
  SocialDialogs::ShowProfileDialog(playerId, ProfileDialogMode::FriendsList,
                                   [self = Ref<FriendsWindow>(this)](bool changed) {
                                     if (self) self->ReturnFromProfile(changed);
                                   });
  // Without a dialog to show, nothing would ever bring the window back.
  if (!SocialDialogs::IsProfileDialogOpen()) ReturnFromProfile(false);
}

void FriendsWindow::ReturnFromProfile(bool changed) {
  if (changed) refreshPending = true;
  // The window is active again before the refresh, which may start a coroutine on it.
  Show();
  listRoot->SetActive(true);
  if (openedItem) openedItem->Refresh();
  RefreshCurrentTab();
}

void FriendsWindow::InviteToBattle(const std::string&) {
  inviteTabToggle->set_value(true);
  // Called directly as well, so the tab opens whether or not setting the toggle reports a change.
  // The player id plays no part.
  ShowInviteTab();
}

void FriendsWindow::Reload() {
  ClickSound::Play();
  actionPanel->reloadButton->set_isEnabled(false);
  if (OnlineFriends::Instance) OnlineFriends::Instance->ClearReceivedRequests();
}

void FriendsWindow::BackToMenu() {
  ClickSound::Play();
  MatchState::LeaveToLobbyScene();
}

void FriendsWindow::Hide() {
  gameObject()->SetActive(false);
}

void FriendsWindow::Show() {
  gameObject()->SetActive(true);
}

void FriendsWindow::StartFadeIn() {
  StartCoroutine(&FriendsWindow::FadeInRoutine);
}

void FriendsWindow::ReleaseFriendsTabToggle() {
  // FadeInRoutine switches this toggle on at each opening; releasing it at closing makes that a
  // real change the next time.
  friendsTabToggle->set_value(false);
}

void FriendsWindow::ShowWaitingPopup() {
  PopupWindow::ShowBusy();
}

void FriendsWindow::HideWaitingPopup() {
  PopupWindow::CloseMessageOrBusy();
}

bool FriendsWindow::IsFriendsTabOpen() {
  return Instance && Instance->mode == kFriendsMode;
}

bool FriendsWindow::IsFindTabOpen() {
  return Instance && Instance->mode == kFindMode;
}

// ---- Search and fade-in

Routine FriendsWindow::SearchRoutine(std::string text) {
  messageLabel->gameObject()->SetActive(false);
  // One empty id stands for a search under way. The count is then 1, so RefreshItems hides every
  // row, stops dragging and returns the list to the top; with an empty list it would leave the
  // dragging as it was.
  findIds = IdList{std::string()};
  RefreshItems(findWrap, kPlayerItem);
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online) co_return;
  AnalyticsFacade::LogEvent(kSearchEvent, {{"source", "friends window"}});
  co_await OnlineRecords::Instance->StartCoroutine(OnlineRecords::Instance->SearchPlayers(text));
  // The player may have gone back to the suggestions during the wait. The finds are dropped then,
  // or they would replace the list on screen.
  if (!ShowsSearchResults()) co_return;
  // Tested again because the services may have gone away while the routine was suspended.
  if (!online || !online->searchResultIds) {
    findIds = IdList{};
    RefreshItems(findWrap, kPlayerItem);
    PopupWindow::ShowMessage(Localizer::Get(kNothingFoundTerm));
    UpdateCaption(false, false);
    co_return;
  }
  findIds = *online->searchResultIds;
  // BuildList would fill in suggestions, so the range is set here: 12 finds give -12. The rows are
  // then sorted and scrolled to the top before they are refilled.
  findWrap->minIndex = -static_cast<int>(findIds->size());
  findWrap->SortAlphabetically();
  if (const Ref<UIScrollView> scroll = findWrap->GetComponentInParent<UIScrollView>()) scroll->ResetPosition();
  RefreshItems(findWrap, kPlayerItem);
}

Routine FriendsWindow::FadeInRoutine() {
  const Ref<UIPanel> panel = GetComponent<UIPanel>();
  if (panel) panel->set_alpha(0.001f);
  // The panel stays almost transparent for one frame, so the switch to the friends tab happens
  // before the window can be seen.
  co_await NextFrame();
  inviteContent->SetActive(false);
  friendsTabToggle->set_value(true);
  if (panel) panel->set_alpha(1);
}

}  // namespace quenzo
