/*
 * Runs the friends scene: it asks for friends and clan invitations, shows them as they come and
 * keeps the friend cards sorted by online state. Update drives it, polling the pending invitation
 * request each frame and, every kResortSeconds, raising Refreshed, asking for invitations again
 * and sorting. An invitation reply goes to OnlineFriends and then to RebuildInbox, which matches
 * the rows to the records and ends in ResortFriends. Both paths reset lastSortTime, so a rebuild
 * also puts off the next timed refresh. The back-button handles belong to the panels they close
 * and are released when a panel closes or the screen is destroyed.
 */
#include "game/online/friends/friends_screen.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/scene/game_time.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/back_button_stack.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/state/match_state.h"
#include "game/menus/social/card_grid.h"
#include "game/menus/social/player_card.h"
#include "game/menus/social/ui_loader.h"
#include "game/online/chat/private_chat_window.h"
#include "game/online/clans/clan_invites_panel.h"
#include "game/online/friends/friends_window_host.h"
#include "game/online/friends/inbox_entry_view.h"
#include "game/online/leaderboards/leaderboard_loader.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/social_data/friend_game_status.h"
#include "game/online/social_data/social_types.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/audio/music_manager.h"
#include "game/storage/storage.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {
namespace {

using namespace protocol;

// 0 playing, 1 in the menus, 2 away or in a build of another status group.
int OnlineGroup(const TextMap& status) {
  const std::optional<int> idle = TryParse<int>(TextOf(status, key::kIdleSeconds));
  const std::optional<int> code = TryParse<int>(TextOf(status, key::kStatus));
  // A status without a readable idle time or code counts as away, as does one idle for longer than
  // the threshold.
  if (!idle || !code || *idle > OnlineServices::OnlineThreshold) return 2;
  const std::optional<int> roomKind = FriendGameStatus::RoomKindOfCode(*code);
  // A code that belongs to no room kind is either the menus or counted as playing.
  if (!roomKind) return *code == FriendGameStatus::kInMenusCode ? 1 : 0;
  if (*roomKind == ConnectScreenController::kLockedRoomKind || *roomKind == ConnectScreenController::defaultRoomKind)
    return 0;
  return 2;
}

// Null for an empty id, without the online services or for a friend with no status yet. The
// pointer leads into the services' own map, so use it at once and do not keep it across frames.
const TextMap* StatusOf(const std::string& id) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (id.empty() || !online || !online->friendStatuses.contains(id)) return nullptr;
  return &online->friendStatuses.at(id);
}

float Now() {
  return Time::realtimeSinceStartup();
}

}  // namespace

QUENZO_REGISTER(FriendsScreen);

// Only friendsPanel is required and used without a check. The other members are tested where they
// are used, so a scene may leave them out.
void FriendsScreen::Describe(Schema<FriendsScreen>& schema) {
  schema.Field("busyIndicator", &FriendsScreen::busyIndicator)
      .Field("friendsGrid", &FriendsScreen::friendsGrid)
      .Field("inboxGrid", &FriendsScreen::inboxGrid)
      .Field("playerListPanel", &FriendsScreen::playerListPanel)
      .Required("friendsPanel", &FriendsScreen::friendsPanel)
      .Field("alternatePanel", &FriendsScreen::alternatePanel)
      .Field("facebookPanel", &FriendsScreen::facebookPanel)
      .Field("profileHidden", &FriendsScreen::profileHidden)
      .Field("inboxButton", &FriendsScreen::inboxButton)
      .Field("emptyHint", &FriendsScreen::emptyHint)
      .Field("inboxPanel", &FriendsScreen::inboxPanel)
      .Field("offlineNotice", &FriendsScreen::offlineNotice)
      .Field("chatWindow", &FriendsScreen::chatWindow)
      .Method("OpenChat", &FriendsScreen::OpenChat)
      .Method("OpenOwnProfile", &FriendsScreen::OpenOwnProfile)
      .Method("OpenInbox", &FriendsScreen::OpenInbox)
      .Method("CloseInbox", &FriendsScreen::CloseInbox)
      .Method("OpenClans", &FriendsScreen::OpenClans)
      .Method("ReturnToMenu", &FriendsScreen::ReturnToMenu)
      .Method("RequestPlayerList", &FriendsScreen::RequestPlayerList)
      .Method("OpenPlayerList", &FriendsScreen::OpenPlayerList)
      .Method("ClosePlayerList", &FriendsScreen::ClosePlayerList);
}

FriendsScreen::~FriendsScreen() = default;

int FriendsScreen::CompareOnlineState(const std::string& a, const std::string& b) {
  const TextMap* first = StatusOf(a);
  const TextMap* second = StatusOf(b);
  // Those of whom nothing is known come last, and among themselves in no order.
  if (!first || !second) return !first && !second ? 0 : !first ? 1 : -1;
  const int groupOfFirst = OnlineGroup(*first);
  const int groupOfSecond = OnlineGroup(*second);
  // The smaller group comes first: a playing (0) against b in the menus (1) gives -1, so a stands
  // before b.
  if (groupOfFirst != groupOfSecond) return groupOfFirst - groupOfSecond;
  // The id settles ties, so that cards of the same group keep one order from sort to sort.
  return CompareIds(a, b);
}

void FriendsScreen::SetProfileShown(bool shown) {
  // The rankings stand in place of the friends while they are open, and step aside for the profile as they do.
  const bool rankingsOpen = static_cast<bool>(playerListBackHandle);
  // The back handle tells whether the rankings are open, because their panel is itself inactive
  // while a profile covers it. When the profile closes over open rankings, the friends stay hidden
  // and the rankings return.
  friendsPanel->SetActive(!shown && !rankingsOpen);
  if (playerListPanel && rankingsOpen) playerListPanel->SetActive(!shown);
  if (profileHidden) profileHidden->SetActive(!shown);
  IsProfileShown = shown;
}

void FriendsScreen::ShowOwnProfile(IProfileHost* host) {
  const Ref<ProfileWindow> window = ProfileWindow::get_Instance();
  const Ref<Component> owner(dynamic_cast<Component*>(host));
  // A null host, or one that is not a Component, ends here, before the host is used.
  if (!window || !owner) return;
  host->SetProfileShown(true);
  // The callback may run after the host is gone, so it holds the component reference and not the
  // raw host pointer, and looks the interface up again only if the component still exists.
  window->Show({[owner] {
    if (PlayerExperience::Instance && ExperienceController::get_Instance()) {
      PlayerExperience::Instance->SetLevelBarVisible(false);
      ExperienceController::get_Instance()->ShowLevelBar(false);
    }
    if (auto* alive = owner ? dynamic_cast<IProfileHost*>(owner.Get()) : nullptr) alive->SetProfileShown(false);
  }});
  window->ShowPage(ProfileWindow::kMainPage);
}

// Keeps at most one request under way: inboxTaken is false from the sending until the reply is
// taken. If a reply needs 25 s, the calls at 10 s and 20 s do nothing and the one at 30 s asks
// again.
void FriendsScreen::RequestInbox() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online || online->AccountId.empty() || !inboxTaken) return;
  inboxRequest = ClanInvitesPanel::RequestInvites(online->AccountId);
  inboxTaken = false;
}

void FriendsScreen::TakeInboxReply() {
  if (inboxTaken || !inboxRequest || !inboxRequest.IsCompleted()) return;
  // Set before the result is looked at, so that a failed request also clears the way for the next
  // one. After a failure the inbox keeps what it had.
  inboxTaken = true;
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online || !inboxRequest.IsCompletedSuccessfully()) return;
  // Must come before the rebuild, which reads the records from the online services and not from
  // the reply.
  OnlineFriends::Instance->ApplyFriendListRecords(inboxRequest.Result());
  StartCoroutine(&FriendsScreen::RebuildInbox);
}

void FriendsScreen::OpenInbox() {
  // An inbox that is already open is left alone, so the back button is not registered twice.
  if (!inboxPanel || inboxPanel->activeSelf()) return;
  inboxPanel->SetActive(true);
  if (const Ref<BackButtonStack> stack = BackButtonStack::get_Instance())
    inboxBackHandle = stack->Register(this, &FriendsScreen::CloseInbox, "FriendsInbox");
  StartCoroutine(&FriendsScreen::RebuildInbox);
}

void FriendsScreen::CloseInbox() {
  inboxBackHandle.Dispose();
  if (inboxPanel) inboxPanel->SetActive(false);
}

// The invitations are answered on the clans screen.
void FriendsScreen::OpenClans() {
  // Set before the load begins, since it applies to the next load.
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(SceneNames::kClans);
}

void FriendsScreen::NotifyRefresh() {
  Refreshed.Raise();
}

void FriendsScreen::ShowPlayerListPanel(bool show) {
  friendsPanel->SetActive(!show);
  if (playerListPanel) playerListPanel->SetActive(show);
}

// Does nothing until Start has created the loader.
void FriendsScreen::RequestPlayerList() {
  if (listLoader) listLoader->Refresh();
}

void FriendsScreen::OpenPlayerList() {
  if (!playerListPanel || playerListPanel->activeSelf()) return;
  ShowPlayerListPanel(true);
  // The loader asks as it first starts, with the panel; later showings ask again.
  if (std::exchange(playerListShownBefore, true)) RequestPlayerList();
  // The handle also marks the rankings as open for SetProfileShown, so it has to last as long as
  // they are meant to be open, even while a profile hides them.
  if (const Ref<BackButtonStack> stack = BackButtonStack::get_Instance())
    playerListBackHandle = stack->Register(this, &FriendsScreen::ClosePlayerList, "FriendsPlayerList");
}

void FriendsScreen::ClosePlayerList() {
  playerListBackHandle.Dispose();
  ShowPlayerListPanel(false);
}

void FriendsScreen::ReturnToMenu() {
  MatchState::LeaveToLobbyScene();
}

void FriendsScreen::Awake() {
  Instance = Ref<FriendsScreen>(this);
}

void FriendsScreen::OpenChatWith(const std::string& friendId) {
  if (chatWindow) chatWindow->OpenWith(friendId);
}

void FriendsScreen::OpenChat() {
  // An empty id stands for no particular friend.
  OpenChatWith({});
}

void FriendsScreen::Start() {
  // Counts the first interval from the opening of the screen. Left at 0, it would make the first
  // Update refresh at once whenever the game has run for more than 10 s.
  lastSortTime = Now();
  socialLoader = std::make_unique<UiLoader>(this, true);
  if (playerListPanel && !listLoader) {
    // The loader sends its first request when it starts along with its panel, so the container,
    // owner and player id are set as soon as it is added.
    listLoader = playerListPanel->AddComponent<LeaderboardLoader>();
    listLoader->set_Container(playerListPanel->transform());
    listLoader->set_Owner(this);
    listLoader->set_PlayerId(Storage::GetString(OnlineServices::accountIdKey));
  }
  if (OnlineServices::Instance) {
    // Runs until OnDestroy stops it.
    FriendStatuses::Instance->StartFriendProfileLoop();
    // The lists are asked for anew as the screen opens: the periodic poll waits a whole interval from here, and a
    // request sent meanwhile would look as if nobody had sent it.
    OnlineFriends::Instance->ForceRefresh(false);
  }
  StartCoroutine(&FriendsScreen::DelayedResort);
  RequestInbox();
  // On this screen the window is all there is: closing it leaves the screen.
  if (FriendsWindowHost::Instance) {
    // The host may call back after the screen is gone, so the callback holds a reference and tests
    // it.
    FriendsWindowHost::Instance->Open([self = Ref<FriendsScreen>(this)] {
      if (self) self->ReturnToMenu();
    });
  }
}

void FriendsScreen::OnEnable() {
  OnlineServices::FriendsUpdated.Add(this, &FriendsScreen::OnFriendsChanged);
  OnlineServices::RequestStarted.Add(this, &FriendsScreen::OnRequestStarted);
  OnlineServices::RequestFinished.Add(this, &FriendsScreen::OnRequestFinished);
  StartCoroutine(&FriendsScreen::RebuildInbox);
}

void FriendsScreen::OnDisable() {
  OnlineServices::FriendsUpdated.Remove(this, &FriendsScreen::OnFriendsChanged);
  OnlineServices::RequestStarted.Remove(this, &FriendsScreen::OnRequestStarted);
  OnlineServices::RequestFinished.Remove(this, &FriendsScreen::OnRequestFinished);
  // Notices are not heard while the screen is disabled, so the finish of a request now under way
  // would be missed and the count would stay too high.
  requestsInFlight = 0;
}

void FriendsScreen::OnDestroy() {
  inboxBackHandle.Dispose();
  playerListBackHandle.Dispose();
  if (FriendStatuses::Instance) FriendStatuses::Instance->StopFriendProfileLoop();
  if (socialLoader) socialLoader->Close();
  // This flag is static and outlives the screen; left set, it would tell the next screen that a
  // profile is open.
  IsProfileShown = false;
  // Cleared only if it still points here, so that a newer screen that has taken the place is kept.
  if (Instance.Get() == this) Instance = nullptr;
}

// The rebuild also sorts the friend cards at its end, so this one call covers both lists.
void FriendsScreen::OnFriendsChanged() {
  StartCoroutine(&FriendsScreen::RebuildInbox);
}

void FriendsScreen::OnRequestStarted() {
  ++requestsInFlight;
}

void FriendsScreen::OnRequestFinished() {
  // A request begun before the screen was enabled was never counted, yet its finish is heard. With
  // the count at 0 that would give -1 and hide the next request, so the count stops at 0.
  requestsInFlight = std::max(0, requestsInFlight - 1);
}

// Sorting covers only the cards already under the grid, so it waits two frames for those added as
// the scene opens.
Routine FriendsScreen::DelayedResort() {
  co_await NextFrame();
  co_await NextFrame();
  ResortFriends();
}

// Entries that are gone lose their views, those that stay keep theirs, and each new one gets a view of its own.
Routine FriendsScreen::RebuildInbox() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (inboxGrid && online) {
    // A reference into the online services' list, used only before the wait below, since the list
    // may change between frames.
    const std::vector<TextMap>& entries = online->friendListRecords;
    const auto idOf = [](const TextMap& entry) {
      const auto id = entry.find(InboxEntryView::kIdKey);
      return id == entry.end() ? std::string() : id->second;
    };
    std::vector<std::string> kept;
    // Inactive rows are included, so those of a closed inbox are found too. With rows A and B and
    // entries B and C, A is removed, B is kept and C gets a new row.
    for (const Ref<InboxEntryView>& view : inboxGrid->GetComponentsInChildren<InboxEntryView>(true)) {
      const bool stays =
          std::ranges::any_of(entries, [&](const TextMap& entry) { return idOf(entry) == view->get_Id(); });
      if (stays) {
        kept.push_back(view->get_Id());
        continue;
      }
      // Detached first, so that the row stops counting as a child of the grid no matter when its
      // destruction takes effect.
      view->transform()->SetParent(nullptr);
      Destroy(view->gameObject());
    }
    const Ref<GameObject> prefab = Resources::Load<GameObject>(InboxEntryView::kPrefab);
    for (const TextMap& entry : entries) {
      // Without the prefab no rows are added, though rows whose entries are gone have still been
      // removed above.
      if (!prefab || std::ranges::find(kept, idOf(entry)) != kept.end()) continue;
      const Ref<GameObject> row = Instantiate(prefab, inboxGrid->transform());
      row->transform()->set_localScale(Vector3::one);
      const Ref<InboxEntryView> view = row->GetComponent<InboxEntryView>();
      if (!view) continue;
      view->filled = true;
      if (const std::string id = idOf(entry); !id.empty()) view->SetId(id);
      // A missing caption, or a missing or empty extra text, leaves the row as the prefab has it.
      if (const auto caption = entry.find(InboxEntryView::kCaptionKey); caption != entry.end())
        view->SetCaption(caption->second);
      if (const auto extra = entry.find(InboxEntryView::kExtraKey); extra != entry.end() && !extra->second.empty())
        view->SetExtraText(extra->second);
    }
  }
  co_await NextFrame();
  if (inboxGrid) inboxGrid->Reposition();
  // The sort below counts as the periodic one, so the next timed refresh comes a full interval
  // from here.
  lastSortTime = Now();
  ResortFriends();
}

void FriendsScreen::ResortFriends() {
  if (!friendsGrid) return;
  const Ref<Transform> grid = friendsGrid->transform();
  std::vector<Ref<PlayerCard>> all = friendsGrid->GetComponentsInChildren<PlayerCard>(true);
  std::vector<Ref<PlayerCard>> active = friendsGrid->GetComponentsInChildren<PlayerCard>(false);
  // The search also finds cards nested deeper in the grid; only its direct children are sorted.
  std::erase_if(all, [&](const Ref<PlayerCard>& card) { return card->transform()->parent() != grid; });
  std::erase_if(active, [&](const Ref<PlayerCard>& card) { return card->transform()->parent() != grid; });
  CardGrid::SortKeepingView(friendsGrid, std::move(all), std::move(active),
                            [](const Ref<PlayerCard>& a, const Ref<PlayerCard>& b) {
                              return CompareOnlineState(a->playerId, b->playerId) < 0;
                            });
}

// The count comes from whichever panel is visible, tried in order: the friends or alternate panel,
// the social loader's panel, the rankings. With none visible the indicator is hidden, and without
// the online services it stays as it was.
void FriendsScreen::UpdateBusyIndicator() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!busyIndicator || !online) return;
  std::optional<int> count;
  if ((friendsPanel && friendsPanel->activeInHierarchy()) || (alternatePanel && alternatePanel->activeInHierarchy())) {
    count = requestsInFlight;
  } else if (socialLoader && socialLoader->panelObject && socialLoader->panelObject->activeInHierarchy()) {
    count = online->profileRequestsInFlight;
  } else if (playerListPanel && playerListPanel->activeInHierarchy()) {
    count = online->listRequestsInFlight;
  }
  if (!count) return busyIndicator->SetActive(false);
  busyIndicator->SetActive(*count > 0);
  if (const Ref<UILabel> label = busyIndicator->GetComponentInChildren<UILabel>()) {
    label->set_text(Localizer::get_TermSocialText());
  }
}

void FriendsScreen::CenterShortList() {
  if (!friendsGrid) return;
  const Ref<Transform> parent = friendsGrid->transform()->parent();
  if (!parent) return;
  const int children = friendsGrid->transform()->childCount();
  // Set on every call, ahead of the time check below, so that scrolling follows the number of
  // cards at once: 4 cards stand still, 5 can be scrolled.
  if (const Ref<UIScrollView> scroll = parent->GetComponent<UIScrollView>()) scroll->set_enabled(children > 4);
  const Ref<UIPanel> panel = CardGrid::ClipPanelAbove(friendsGrid);
  // Leaving out an empty grid also keeps the division by the number of children below from
  // dividing by zero.
  if (children < 1 || children > 4 || !panel || Now() - lastCenterTime < kCenterSeconds) return;
  lastCenterTime = Now();
  float sum = 0;
  for (int index = 0; index < children; ++index)
    sum += friendsGrid->transform()->GetChild(index)->localPosition().x;
  const float mean = sum / static_cast<float>(children);
  // The panel moves left by the mean and its clip area moves right by the same amount, so the
  // visible window stays put while the cards shift. Cards at x 0, 200 and 400 have a mean of 200
  // and end up at -200, 0 and 200 around the centre.
  panel->set_clipOffset({mean, panel->clipOffset().y});
  const Vector3 position = panel->transform()->localPosition();
  panel->transform()->set_localPosition({-mean, position.y, position.z});
}

void FriendsScreen::Update() {
  // Taken first, so that a reply that has just come frees the way for a new request in the same
  // frame.
  TakeInboxReply();
  UpdateBusyIndicator();
  CenterShortList();
  if (Now() - lastSortTime > kResortSeconds) {
    // Raised before the sort, so that handlers which run at once can change the cards first.
    NotifyRefresh();
    RequestInbox();
    lastSortTime = Now();
    ResortFriends();
  }
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (inboxButton) {
    // Shown for friend requests as well as for clan invitations.
    inboxButton->SetActive(online && (!online->receivedRequestIds.empty() || !online->friendListRecords.empty()));
  }
  // Without the online services the list counts as empty, so the hint is shown.
  if (emptyHint) emptyHint->SetActive(!online || online->friendIds.empty());
  if (offlineNotice) offlineNotice->SetActive(!OnlineServices::onlineEnabled);
}

}  // namespace quenzo
