// The poll that brings the friend lists, their statuses, messages and notices.
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/json/json.h"
#include "game/core/social/cooldown_registry.h"
#include "game/online/clans/clan_invites_panel.h"
#include "game/online/friends/friends_window.h"
#include "game/online/friends/friends_window_host.h"
#include "game/online/services/online_records.h"
#include "game/online/services/online_services.h"
#include "game/online/services/saved_social_data.h"
#include "game/online/services/server_request.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/dated_entry_store.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// Order and repeats do not count: "1", "2" equals "2", "1", "1". A list that the server merely
// sends in another order is thus neither saved nor announced as new.
bool SameSet(const IdList& a, const IdList& b) {
  return std::set(a.begin(), a.end()) == std::set(b.begin(), b.end());
}

IdList Without(IdList ids, const IdList& excluded) {
  std::erase_if(ids, [&](const std::string& id) { return HasId(excluded, id); });
  return ids;
}

}  // namespace

// A countdown below zero ends the wait in `FriendsRefreshLoop` at its next check. If a poll is
// under way, the loop skips the wait after it and asks again. The flag is only ever added to here,
// so a plain refresh does not cancel a full one already asked for.
void OnlineServices::ForceRefresh(bool fullRefresh) {
  friendsRefreshCountdown = -1;
  friendsFullRefresh |= fullRefresh;
}

// The countdown runs while the friends window is open or the player is in the menus, where a request or a clan's
// invitation sent to him shows with its badge by the next poll; in a match it waits for the menus.
Routine OnlineServices::FriendsRefreshLoop() {
  while (true) {
    co_await WaitUntil([this] { return !touchHeld && TrainingState::get_IsTrainingFinished(); });
    // Awaited, so this loop does not start a poll while its last one is unanswered.
    co_await StartCoroutine(FriendsRequest(friendsFullRefresh));
    if (SocialQueries::IsInTheMenus() && !AccountId.empty()) ClanInvitesPanel::Refresh(AccountId);
    while (friendsRefreshCountdown > 0) {
      if (SocialQueries::IsFriendsWindowOpen() || SocialQueries::IsInTheMenus())
        friendsRefreshCountdown -= Time::unscaledDeltaTime();
      co_await NextFrame();
    }
    // Set after the wait and not before the request, which would overwrite a `ForceRefresh` made
    // while the answer was awaited. The lower bound keeps a tuned interval of 0 from making the
    // loop ask without a pause: it then waits 1 second.
    friendsRefreshCountdown = std::max(OnlineTuning::friendsRefreshInterval, 1.f);
  }
}

Routine OnlineServices::FriendsRequest(bool fullRefresh) {
  // Only the history's own store may say what it holds.
  const IdList stored = DatedEntryStore::instance ? DatedEntryStore::storedIds : IdList();
  ServerForm form = ServerForm::Signed(action::kPollFriends)
                        .With(key::kWindowOpen, SocialQueries::IsFriendsWindowOpen() ? 1 : 0)
                        .With(key::kMessages, DatedEntryStore::GetStoredOutboxText())
                        .With(key::kStored, SerializeIds(stored));
  if (FriendsWindow::IsFriendsTabOpen() && !friendIds.empty()) form.With(key::kFriends, SerializeIds(friendIds));
  const ServerRequest request = form.PostAlways();
  co_await request;
  const JsonValue reply = request.Parsed();
  // A failed poll changes no list and forgets no stored ids, so the next poll can tell the server
  // of them again. The finished event is still raised, to end the progress shown.
  if (!request.Succeeded() || !reply.IsObject()) {
    RaiseRequestFinished();
    co_return;
  }
  ApplyFriendsReply(reply, fullRefresh);
  // Forgets just the ids that this request carried. Those stored while it was under way are left
  // for the next poll.
  if (DatedEntryStore::instance) DatedEntryStore::ForgetStoredIds(stored);
  invitedIds.clear();
  FriendsRefreshed.Raise();
}

void OnlineServices::ApplyFriendsReply(const JsonValue& reply, bool fullRefresh) {
  // Both lists are copied before the merge overwrites them, for the comparison below.
  const IdList oldFriends = friendIds;
  const IdList oldRequests = receivedRequestIds;
  const IdList toFetch = MergeFriendLists(reply, fullRefresh);
  // Must follow the merge, because the new lists decide which records are stale.
  if (fullRefresh) DropStaleFriendRecords();
  if (reply.Has(key::kStatuses)) ApplyFriendStatuses(reply.Get(key::kStatuses));

  if (!toFetch.empty()) {
    // With records to fetch, the lists are neither saved nor announced here, and the finished
    // event is not raised here either.
    OnlineRecords::Instance->StartPlayerRecordsFetch(toFetch);
  } else {
    if (!SameSet(oldFriends, friendIds) || !SameSet(oldRequests, receivedRequestIds)) {
      SavedSocialData::SaveSocialData();
      FriendsUpdated.Raise();
    }
    RaiseRequestFinished();
  }
  if (reply.Has(key::kMessages) && DatedEntryStore::instance) {
    DatedEntryStore::ApplyServerReply(Json::Serialize(reply.Get(key::kMessages)));
  }
  ApplyFriendNotices(reply.Get(key::kNotices));
}

// Answers whose records are to be fetched.
IdList OnlineServices::MergeFriendLists(const JsonValue& reply, bool fullRefresh) {
  IdList toFetch;
  // A reply without a list of friends leaves the known friends as they are; an empty list removes
  // them.
  if (reply.Get(key::kFriends).IsList()) {
    friendIds = ToIdList(reply.Get(key::kFriends));
    for (const std::string& id : friendIds) {
      newPlayerMarks.erase(id);
      // With friends "5" and "8" and a record of "5" only, "8" alone is fetched; a full refresh
      // fetches both.
      if (fullRefresh || !friendRecords.contains(id)) toFetch.push_back(id);
    }
  }
  const IdList requesters = ToIdList(reply.Get(key::kReceived));
  // Whoever is already a friend is not shown as asking too.
  receivedRequestIds = Without(requesters, friendIds);
  for (const std::string& id : requesters) {
    if (fullRefresh || !SocialQueries::HasPlayerRecord(id)) toFetch.push_back(id);
  }
  if (reply.Get(key::kSent).IsList()) sentRequestIds = Without(ToIdList(reply.Get(key::kSent)), friendIds);
  return toFetch;
}

void OnlineServices::DropStaleFriendRecords() {
  // Records are kept for friends and for those who have asked. With records of "1", "2" and "3",
  // friend "1" and a request from "3", only "2" is dropped. The list is separate from the records,
  // so erasing below does not disturb the loop.
  const IdList stale = Without(Without(friendRecords.Keys(), friendIds), receivedRequestIds);
  for (const std::string& id : stale)
    friendRecords.erase(id);
  if (!stale.empty()) SavedSocialData::SaveSocialData();
}

void OnlineServices::ApplyFriendNotices(const JsonValue& notices) {
  // With the notices switched off they are passed over without being marked in the registry.
  if (!PlayerOptions::get_FriendNoticesEnabled()) return;
  for (const JsonValue& notice : ElementsOf(notices)) {
    CooldownRegistry::get_Instance()->MarkAndNotify(notice.Get(key::kId).ToText(), notice.Get(key::kNickname).ToText());
  }
}

void OnlineServices::OnFriendListsReply(const std::string& text, bool guarded) {
  // An empty text leaves the lists as they are. Any other empties them before it is parsed, since
  // `ApplyFriendRelations` only appends; a text without relations therefore leaves them empty.
  if (text.empty()) return;
  sentRequestIds.clear();
  receivedRequestIds.clear();
  friendIds.clear();
  friendListRecords.clear();
  friendScratchIds.clear();
  const JsonValue reply = Json::ParseOrNull(text);
  if (!reply.Get(key::kFriends).IsList()) {
    Log::Warning("The friend lists hold no relations");
    return;
  }
  ApplyFriendRelations(reply.Get(key::kFriends).AsList(), guarded);
  // Missing invitations are only logged: the relations have been applied by then and stand.
  if (!reply.Has(key::kInvitations)) Log::Warning("The friend lists hold no invitations");
  if (reply.Get(key::kInvitations).IsList()) ApplyFriendListRecords(reply.Get(key::kInvitations).AsList());
}

void OnlineServices::ApplyFriendListRecords(const JsonList& records) {
  std::vector<TextMap> copied;
  for (const JsonValue& record : records) {
    if (record.IsObject()) copied.push_back(TextMembers(record));
  }
  friendListRecords = std::move(copied);
}

void OnlineServices::ApplyFriendRelations(const JsonList& relations, bool guarded) {
  for (const JsonValue& relation : relations) {
    const std::string& sender = relation.Get(key::kSender).AsString();
    const std::string& recipient = relation.Get(key::kRecipient).AsString();
    const std::string& status = relation.Get(key::kStatus).AsString();
    // The partner is the other side of the relation. For account "5", a relation from "5" to "9"
    // gives "9", and one from "9" to "5" gives "9" too.
    const std::string& partner = sender == AccountId ? recipient : sender;
    // An open relation counts only when it was sent to the player. One that he sent himself is
    // passed over, like those of other statuses, and its partner stays in `invitedIds`.
    if (status == protocol::kOpenRelation && recipient == AccountId) {
      receivedRequestIds.push_back(partner);
    } else if (status == protocol::kAcceptedRelation) {
      friendIds.push_back(partner);
    } else {
      continue;
    }
    RemoveId(invitedIds, partner);
  }
  // Comes after the loop, so the lists are complete when the fetch of the records begins.
  if (guarded) {
    OnlineRecords::Instance->FetchFriendRecords();
  } else {
    OnlineRecords::Instance->StartFriendRecordsFetch();
  }
}

}  // namespace quenzo
