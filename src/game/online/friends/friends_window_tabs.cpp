// The tabs of the friends window, its captions, the player search, and what its rows ask of it.
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/controls/ui_toggle.h"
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
#include "game/online/friends/friends_window.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_records.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_dialogs.h"
#include "game/online/services/social_queries.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// Keys that UpdateCaption and SearchRoutine pass to Localizer::Get; the event name goes to
// analytics unchanged.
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
  // Runs before any list is built, so it sets the caption, hint and layout without filling rows.
  // The find and requests tabs then replace the caption with their own.
  UpdateFriendsTab();
  refreshPending = true;
  if (mode == kFindMode && !ShowsSearchResults()) ShowFindTab();
  if (mode == kRequestsMode) ShowRequestsTab();
  // Skipped while search results are shown, because the routine would put the suggestions in their
  // place.
  if (!(mode == kFindMode && ShowsSearchResults())) StartCoroutine(&FriendsWindow::InitListsRoutine);
}

void FriendsWindow::OnEnable() {
  // This event refreshes whichever tab is open, while the two below matter only to the friends
  // tab.
  OnlineServices::FriendsUpdated.Add(this, &FriendsWindow::RefreshCurrentTab);
  OnlineServices::RequestFinished.Add(this, &FriendsWindow::RefreshFriendsIfShown);
  OnlineServices::FriendsRefreshed.Add(this, &FriendsWindow::RefreshFriendsIfShown);
}

void FriendsWindow::OnDisable() {
  OnlineServices::FriendsUpdated.Remove(this, &FriendsWindow::RefreshCurrentTab);
  OnlineServices::RequestFinished.Remove(this, &FriendsWindow::RefreshFriendsIfShown);
  OnlineServices::FriendsRefreshed.Remove(this, &FriendsWindow::RefreshFriendsIfShown);
  PopupWindow::Close();
  // The marks last only until the window is disabled, which includes being hidden behind a profile
  // dialog.
  if (CooldownRegistry* registry = CooldownRegistry::get_Instance()) registry->ClearMarkedKeys();
}

void FriendsWindow::OnDestroy() {
  if (FriendStatuses::Instance) FriendStatuses::Instance->StopFriendProfileLoop();
  SocialDialogs::CloseOpenDialog();
  // Cleared only if it still points here, so a window that has replaced this one stays registered.
  if (Instance.Get() == this) Instance = nullptr;
}

bool FriendsWindow::ShowsSearchResults() const {
  return actionPanel && actionPanel->get_SearchShown();
}

// ---- Tabs

void FriendsWindow::ShowFriendsTab() {
  mode = kFriendsMode;
  UpdateFriendsTab();
  // Starts the full rebuild only if one was asked for and there is someone to show.
  // UpdateFriendsTab must come first, as it works out hasEntries.
  if (hasEntries && refreshPending) StartCoroutine(&FriendsWindow::InitListsRoutine);
}

void FriendsWindow::UpdateFriendsTab() {
  if (friendIds) RefreshItems(friendsWrap, kFriendItem);
  hasEntries = SocialQueries::HasPlayersToShow();
  friendListFull = SocialPanels::IsListAtLimit();
  // Start calls this in any mode, so the invite tab is judged by its own condition: whether there
  // are friends to invite.
  UpdateCaption(mode == kInviteMode ? SocialQueries::HasFriendRecords() : hasEntries, friendListFull);
  noFriendsHint->SetActive(!hasEntries);
  if (mode == kFriendsMode) actionPanel->ShowFriendsLayout(friendListFull);
}

void FriendsWindow::ShowFindTab() {
  friendListFull = SocialPanels::IsListAtLimit();
  // A full friend list counts as having no entries, which makes UpdateCaption explain the limit.
  // Search results count as entries even if the search is still running.
  hasEntries = (ShowsSearchResults() || SocialQueries::HasMarkedPlayers()) && !friendListFull;
  actionPanel->ShowFindLayout(friendListFull);
  UpdateCaption(hasEntries, friendListFull);
  // Shows findIds as last built and does not rebuild it. The refresh follows the limit check above
  // because IdAt returns no ids while the friend list is full.
  RefreshItems(findWrap, kPlayerItem);
}

void FriendsWindow::ShowInviteTab() {
  // Set first, since UpdateCaption chooses its text and switches the invite content by the mode.
  mode = kInviteMode;
  const bool hasFriends = SocialQueries::HasFriendRecords();
  UpdateCaption(hasFriends, false);
  inviteContent->SetActive(hasFriends);
  actionPanel->ShowInviteLayout();
}

void FriendsWindow::ShowRequestsTab() {
  // Rebuilt on every showing, so the rows follow requests that came or went since. The callers set
  // the mode beforehand, as the refresh reads the current tab's list.
  BuildList(kRequestsMode, false);
  RefreshItems(requestsWrap, kRequestItem);
  hasEntries = SocialQueries::HasRequestRecords();
  friendListFull = SocialPanels::IsListAtLimit();
  actionPanel->ShowRequestsLayout(hasEntries, friendListFull);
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
    // The invite tab has no list, so there is nothing to refresh.
    default:
      return;
  }
}

void FriendsWindow::RefreshFriendsList() {
  ListRebuilding.Raise();
  if (mode != kFriendsMode) return;
  BuildList(kFriendsMode, false);
  RefreshItems(friendsWrap, kFriendItem);
}

void FriendsWindow::RefreshFriendsIfShown() {
  // Keeps ListRebuilding from being raised by these service events while another tab is open.
  if (mode == kFriendsMode) RefreshFriendsList();
}

void FriendsWindow::UpdateCaption(bool hasItems, bool listFull) {
  if (hasItems) {
    if (mode == kInviteMode) inviteContent->SetActive(true);
    messageLabel->gameObject()->SetActive(false);
    return;
  }
  // The default, which stays for the friends tab when no other reason applies. The order of the
  // tests sets the priority: a full list on the find tab gives the limit message and not "no
  // players".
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
  // The toggle whose change is being reported. The handlers go on only if it was switched on, so
  // leaving a tab causes neither a click sound nor a tab change.
  const Ref<UIToggle> toggle = UIToggle::current;
  if (!toggle || !toggle->value()) return false;
  ClickSound::Play();
  PopupWindow::CloseMessageOrBusy();
  return true;
}

void FriendsWindow::OnFriendsToggle() {
  if (!BeginToggle()) return;
  // Asks for a full rebuild, so choosing the tab brings the lists up to date and does not just
  // redraw them.
  refreshPending = true;
  ShowFriendsTab();
}

void FriendsWindow::OnFindToggle() {
  if (!BeginToggle()) return;
  refreshPending = true;
  if (ShowsSearchResults()) {
    // Replaces the finds with the suggestions, since ShowFindTab only draws what findIds holds.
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
  // Kept so that ReturnFromProfile can refresh this row after the dialog closes.
  openedItem = row;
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
  // A change made in the dialog calls for a full rebuild, which ShowFriendsTab starts when the
  // refresh below reaches it.
  if (changed) refreshPending = true;
  Show();
  listRoot->SetActive(true);
  if (openedItem) openedItem->Refresh();
  RefreshCurrentTab();
}

void FriendsWindow::InviteToBattle(const std::string&) {
  inviteTabToggle->set_value(true);
  ShowInviteTab();
}

void FriendsWindow::Reload() {
  ClickSound::Play();
  // Switched off so that a second press cannot repeat the action; nothing in this method switches
  // it on again.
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
  // Switching it off does not open a tab, because BeginToggle ignores toggles that are off.
  friendsTabToggle->set_value(false);
}

void FriendsWindow::ShowWaitingPopup() {
  PopupWindow::ShowBusy();
}

void FriendsWindow::HideWaitingPopup() {
  PopupWindow::CloseMessageOrBusy();
}

bool FriendsWindow::IsFriendsTabOpen() {
  // Answers false when there is no window, so callers need no test of their own.
  return Instance && Instance->mode == kFriendsMode;
}

bool FriendsWindow::IsFindTabOpen() {
  return Instance && Instance->mode == kFindMode;
}

// ---- Search and fade-in

Routine FriendsWindow::SearchRoutine(std::string text) {
  messageLabel->gameObject()->SetActive(false);
  // A single empty id gives a count of 1 with nothing to show: all rows are hidden and the list
  // returns to the top while the search runs.
  findIds = IdList{std::string()};
  RefreshItems(findWrap, kPlayerItem);
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online) co_return;
  AnalyticsFacade::LogEvent(kSearchEvent, {{"source", "friends window"}});
  co_await OnlineRecords::Instance->StartCoroutine(OnlineRecords::Instance->SearchPlayers(text));
  if (!ShowsSearchResults()) co_return;
  if (!online || !online->searchResultIds) {
    // Replaces the placeholder with an empty list, so the tab counts 0 entries instead of 1.
    findIds = IdList{};
    RefreshItems(findWrap, kPlayerItem);
    PopupWindow::ShowMessage(Localizer::Get(kNothingFoundTerm));
    // The message label was hidden at the start and has to come back to explain the empty tab,
    // besides the popup.
    UpdateCaption(false, false);
    co_return;
  }
  findIds = *online->searchResultIds;
  // The range must match the number of finds before the rows are laid out again; with 3 finds it
  // starts at -3.
  findWrap->minIndex = -static_cast<int>(findIds->size());
  findWrap->SortAlphabetically();
  if (const Ref<UIScrollView> scroll = findWrap->GetComponentInParent<UIScrollView>()) scroll->ResetPosition();
  RefreshItems(findWrap, kPlayerItem);
}

Routine FriendsWindow::FadeInRoutine() {
  const Ref<UIPanel> panel = GetComponent<UIPanel>();
  if (panel) panel->set_alpha(0.001f);
  co_await NextFrame();
  inviteContent->SetActive(false);
  // Selects the friends tab on every opening. If this reports a change, OnFriendsToggle shows the
  // tab and asks for fresh lists.
  friendsTabToggle->set_value(true);
  if (panel) panel->set_alpha(1);
}

}  // namespace quenzo
