/*
 * Keeps two grids of player cards in step with data held by OnlineServices: the clan's members,
 * and the friends who can still be invited. Member cards are reconciled in place, so a card whose
 * player remains is kept, while the invite list is emptied and built anew at each opening. Members
 * are ordered by status group and then by id, and lastMemberSort spaces out the repeated sorts.
 * Opening and closing the invite panel also switches which status loop runs, the friends' or the
 * clan members'. Both building routines wait a frame between adding cards and arranging them.
 */
#include "game/online/clans/clan_card_lists.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/scene/game_time.h"
#include "engine/ui/layout/ui_drag_scroll_view.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/menus/social/card_grid.h"
#include "game/menus/social/player_card.h"
#include "game/online/clans/clans_controller.h"
#include "game/online/friends/friends_screen.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/friend_game_status.h"
#include "game/online/social_data/social_types.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {
namespace {

namespace key = protocol::key;

constexpr char kCardPrefab[] = "online/clans/member_card";
constexpr char kLevelPrefix[] = "Lv. ";

// -1 the leader, 0 playing, 1 in the menus, 2 away; none without a status.
std::optional<int> GroupOf(const std::string& id) {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (id.empty() || !online || !online->friendStatuses.contains(id)) return std::nullopt;
  const TextMap& status = online->friendStatuses.at(id);
  const std::optional<int> idle = TryParse<int>(TextOf(status, key::kIdleSeconds));
  const std::optional<int> state = TryParse<int>(TextOf(status, key::kStatus));
  const std::optional<int> roomKind = state ? FriendGameStatus::RoomKindOfCode(*state) : std::nullopt;
  // Away is the default, and it stays when the idle time or state is missing or unreadable, when
  // the idle time exceeds the threshold, or when the state maps to a room kind other than the
  // locked and default ones. A state with no room kind still passes.
  int group = 2;
  if (idle && state && *idle <= OnlineServices::OnlineThreshold &&
      !(roomKind && *roomKind != ConnectScreenController::kLockedRoomKind &&
        *roomKind != ConnectScreenController::defaultRoomKind)) {
    group = *state == FriendGameStatus::kInMenusCode ? 1 : 0;
  }
  // Tested last so that it overrides the activity group: a leader who is away gets -1, not 2. A
  // leader without a status never reaches this line and sorts among those without one.
  if (!online->clanLeaderId.empty() && online->clanLeaderId == id) group = -1;
  return group;
}

std::vector<Ref<PlayerCard>> CardsUnder(const Ref<UIGrid>& grid, bool includeInactive) {
  std::vector<Ref<PlayerCard>> cards;
  for (const Ref<Transform>& child : grid->transform()->liveChildren()) {
    const Ref<PlayerCard> card = child->GetComponent<PlayerCard>();
    // The active test covers the parents too, so with includeInactive false a grid inside a hidden
    // panel yields no cards.
    if (card && (includeInactive || child->gameObject()->activeInHierarchy())) cards.push_back(card);
  }
  return cards;
}

}  // namespace

QUENZO_REGISTER(ClanCardLists);

void ClanCardLists::Describe(Schema<ClanCardLists>& schema) {
  // noFriendsNotice is the one optional reference here, which is why its uses are guarded by a
  // null check and those of the others are not.
  schema.Required("clans", &ClanCardLists::clans)
      .Required("memberGrid", &ClanCardLists::memberGrid)
      .Required("inviteListRoot", &ClanCardLists::inviteListRoot)
      .Required("memberScrollView", &ClanCardLists::memberScrollView)
      .Field("noFriendsNotice", &ClanCardLists::noFriendsNotice)
      .Method("CloseInvitePanel", &ClanCardLists::CloseInvitePanel);
}

int ClanCardLists::CompareMembers(const std::string& first, const std::string& second) {
  const std::optional<int> a = GroupOf(first);
  const std::optional<int> b = GroupOf(second);
  // Those without a status come last, and among themselves in no order.
  if (!a || !b) return !a && !b ? 0 : !a ? 1 : -1;
  // A negative result puts the first one earlier: the leader against someone playing gives -1 - 0
  // = -1. Equal groups fall through to the ids, so the order stays the same from one sort to the
  // next.
  if (*a != *b) return *a - *b;
  return CompareIds(first, second);
}

Ref<PlayerCard> ClanCardLists::AddCard(const Ref<UIGrid>& grid, const std::string& id) {
  const Ref<GameObject> object = Instantiate(Resources::Load<GameObject>(kCardPrefab));
  object->transform()->SetParent(grid->transform(), false);
  object->transform()->set_localScale({1, 1, 1});
  const Ref<PlayerCard> card = object->GetComponent<PlayerCard>();
  card->playerId = id;
  for (const Ref<UIDragScrollView>& drag : object->GetComponentsInChildren<UIDragScrollView>(true)) {
    drag->scrollView = memberScrollView;
  }
  return card;
}

Routine ClanCardLists::RefreshMembersRoutine() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  // ShowClanLogo runs for its effect even when the logo is empty; only a logo that is present and
  // refused gets logged.
  if (online && !clans->ShowClanLogo(online->clanLogo) && !online->clanLogo.empty()) {
    Log::Info("The clan's logo is no picture");
  }
  std::vector<std::string> present;
  for (const Ref<PlayerCard>& card : CardsUnder(memberGrid, true)) {
    const TextMap* record = nullptr;
    if (online) {
      for (const TextMap& member : online->clanMembers) {
        if (TextOf(member, key::kId) == card->playerId) record = &member;
      }
    }
    // With no online services no record is found, so the grid is emptied. Detaching comes before
    // Destroy so that the card stops counting as a child of the grid at once.
    if (!record) {
      card->transform()->SetParent(nullptr);
      Destroy(card->gameObject());
      continue;
    }
    if (record->contains(key::kNickname)) card->nameLabel->set_text(TextOf(*record, key::kNickname));
    present.push_back(card->playerId);
  }
  if (online) {
    for (const TextMap& member : online->clanMembers) {
      const std::string id = TextOf(member, key::kId);
      // Adding the id to present after each new card means a member listed twice gets one card.
      // The player's own account gets no new card.
      if (id.empty() || HasId(present, id) || id == online->AccountId) continue;
      const Ref<PlayerCard> card = AddCard(memberGrid, id);
      card->isOwnClanCard = true;
      if (member.contains(key::kNickname)) card->nameLabel->set_text(TextOf(member, key::kNickname));
      present.push_back(id);
    }
  }
  // The record pointers into clanMembers are used only before this suspension, as the list may
  // change while the routine waits.
  co_await NextFrame();
  // Restarting the clock keeps UpdateMemberOrder from sorting again right after this sort.
  lastMemberSort = Time::realtimeSinceStartup();
  SortMembers();
}

void ClanCardLists::ResetSortClock() {
  // Puts off the next periodic sort by a full kSortSeconds without sorting now.
  lastMemberSort = Time::realtimeSinceStartup();
}

void ClanCardLists::UpdateMemberOrder() {
  // The layout is corrected on every call, while the refresh notice and the sort wait until more
  // than kSortSeconds have passed.
  LayOutMembers();
  if (Time::realtimeSinceStartup() - lastMemberSort > kSortSeconds) {
    FriendsScreen::NotifyRefresh();
    lastMemberSort = Time::realtimeSinceStartup();
    SortMembers();
  }
}

void ClanCardLists::SortMembers() {
  // Less than zero turns the three-way comparison into the strict order a sort needs; cards
  // without a status count as equal to one another.
  CardGrid::SortKeepingView(
      memberGrid, CardsUnder(memberGrid, true), CardsUnder(memberGrid, false),
      [](const Ref<PlayerCard>& a, const Ref<PlayerCard>& b) { return CompareMembers(a->playerId, b->playerId) < 0; });
}

void ClanCardLists::LayOutMembers() {
  const Ref<Transform> parent = memberGrid->transform()->parent();
  if (!parent) return;
  const int children = memberGrid->transform()->childCount();
  if (const Ref<UIScrollView> scroll = parent->GetComponent<UIScrollView>()) scroll->set_enabled(children > 4);
  const Ref<UIPanel> panel = parent->GetComponent<UIPanel>();
  // Up to four cards are centred with scrolling disabled; five or more scroll freely and are left
  // where they are. Ruling out zero also protects the division below.
  if (children < 1 || children > 4 || !panel) return;
  float sum = 0;
  for (const Ref<Transform>& child : memberGrid->transform()->liveChildren())
    sum += child->localPosition().x;
  // The cards' middle, in the panel's space, comes to the middle of its window: the grid stands at its left.
  const float mean = memberGrid->transform()->localPosition().x + sum / static_cast<float>(children);
  // For example, with the grid at x -200 and cards at 0, 100 and 200, the mean is -200 + 300 / 3 =
  // -100; a clip region at x 0 then gives a scroll target of -100.
  CardGrid::ScrollPanelTo(panel, mean - panel->baseClipRegion().x);
}

// ---- Inviting friends

void ClanCardLists::OpenInvitePanel() {
  clans->clanPanel->SetActive(false);
  clans->invitePanel->SetActive(true);
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    FriendStatuses::Instance->StartFriendStatusLoop();
    FriendStatuses::Instance->StopClanMemberStatusLoop();
  }
  invitePanelOpen = true;
  StartCoroutine(&ClanCardLists::BuildInviteListRoutine);
}

Routine ClanCardLists::BuildInviteListRoutine() {
  // The loop walks a copy because detaching a child changes the list of children.
  for (const Ref<Transform>& child : std::vector(inviteListRoot->transform()->liveChildren())) {
    child->SetParent(nullptr);
    Destroy(child->gameObject());
  }
  if (noFriendsNotice) noFriendsNotice->SetActive(false);
  const Ref<OnlineServices> online = OnlineServices::Instance;
  if (!online) co_return;
  int cards = 0;
  for (const std::string& id : online->friendIds) {
    // Friends whose profile is not cached, or holds no object, get no card and do not count
    // towards the notice below.
    if (!online->profileCache.contains(id)) continue;
    const JsonValue& record = online->profileCache.at(id).Get(key::kProfile);
    if (!record.IsObject()) continue;
    const TextMap texts = TextMembers(record);
    // A friend whom the player leads is already in the clan.
    if (!TextOf(texts, key::kLeader).empty() && TextOf(texts, key::kLeader) == online->AccountId) continue;
    // So is one whom the clan's data lists, though his record, kept from before, does not know it yet.
    if (SocialQueries::IsClanMember(id)) continue;
    const Ref<PlayerCard> card = AddCard(inviteListRoot, id);
    card->isClanInviteCard = true;
    if (texts.contains(key::kNickname)) card->nameLabel->set_text(TextOf(texts, key::kNickname));
    if (texts.contains(key::kLevel)) card->levelLabel->set_text(kLevelPrefix + TextOf(texts, key::kLevel));
    if (texts.contains(key::kSkin)) card->ShowSkinAvatar(TextOf(texts, key::kSkin));
    card->Fill(texts);
    ++cards;
  }
  // An empty list says why, and where friends are found.
  if (noFriendsNotice) noFriendsNotice->SetActive(cards == 0);
  co_await NextFrame();
  inviteListRoot->Reposition();
}

void ClanCardLists::CloseInvitePanel() {
  clans->invitePanel->SetActive(false);
  if (const Ref<OnlineServices> online = OnlineServices::Instance) {
    FriendStatuses::Instance->StopFriendStatusLoop();
    FriendStatuses::Instance->StartClanMemberStatusLoop();
  }
  invitePanelOpen = false;
  if (noFriendsNotice) noFriendsNotice->SetActive(false);
  for (const Ref<Transform>& child : std::vector(inviteListRoot->transform()->liveChildren())) {
    child->SetParent(nullptr);
    Destroy(child->gameObject());
  }
}

}  // namespace quenzo
