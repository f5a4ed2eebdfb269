/*
 * Keeps the friends' lists in `OnlineServices` in step with the server, by a repeated poll and by
 * the player's own requests. FriendsRefreshLoop awaits FriendsRequest, whose reply goes through
 * ApplyFriendsReply: the lists are merged first, then either the missing records are fetched or
 * the listeners are told at once. Asking, accepting, declining and removing change the local lists
 * only after the server's answer, and do not wait for the next poll. All of it reaches the shared
 * state through services(), so `OnlineServices::Instance` must exist by then.
 */
#include "game/online/services/online_friends.h"

#include "engine/ui/controls/ui_button.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/player_options.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/json/json.h"
#include "game/core/social/cooldown_registry.h"
#include "game/core/text/word_filter.h"
#include "game/online/clans/clan_invites_panel.h"
#include "game/online/friends/friends_action_panel.h"
#include "game/online/friends/friends_window.h"
#include "game/online/friends/friends_window_host.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/friend_statuses.h"
#include "game/online/services/online_records.h"
#include "game/online/services/online_services.h"
#include "game/online/services/saved_social_data.h"
#include "game/online/services/server_request.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/dated_entry_store.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/training_state.h"
#include "game/storage/records/progress_memento_store.h"

namespace quenzo {
namespace {

// Order and repeats do not count: {a, b} equals {b, a, a}. A list that the server merely sends in
// another order therefore causes no save and no event.
bool SameSet(const IdList& a, const IdList& b) {
  return std::set(a.begin(), a.end()) == std::set(b.begin(), b.end());
}

IdList Without(IdList ids, const IdList& excluded) {
  std::erase_if(ids, [&](const std::string& id) { return HasId(excluded, id); });
  return ids;
}

constexpr char kAddFriendMilestone[] = "addFriend";

// Whether the server has carried it out. An empty reply says nothing either way, and so is not passed on.
bool IsCarriedOut(const ServerRequest& request, const OnlineFriends::ResultCallback& onResult) {
  if (request.Succeeded()) return !request.Reply().empty();
  // A failed request is reported here, so a caller that gets false must return without calling
  // onResult again.
  if (onResult) onResult(false);
  return false;
}

void RemoveFromShownList(IdList& ids, const std::string& id) {
  // The window is refreshed only if the id was really in the list.
  if (RemoveId(ids, id) && FriendsWindow::Instance) FriendsWindow::Instance->RefreshCurrentList();
}

// A player who has just become a friend is listed as one at once, with the record already held of him, rather than
// left among the players one may know until the next poll brings his friend's record, which takes its place.
void FileAsFriend(const std::string& id) {
  if (!OnlineServices::Instance) return;
  OnlineServices& online = *OnlineServices::Instance;
  // Callers add the id to friendIds first; without that nothing is filed.
  if (!HasId(online.friendIds, id)) return;
  if (!online.friendRecords.contains(id)) {
    // The first store that holds the player wins, the profile cache before the other two. If none
    // does, he has no record until one is fetched.
    for (const PlayerRecords* held : {&online.profileCache, &online.requestRecords, &online.otherRecords}) {
      if (const auto found = held->find(id); found != held->end()) {
        const JsonValue record = found->second;
        online.friendRecords[id] = record;
        // The mark makes MergeFriendLists ask for his record although one is held. OnlineRecords
        // takes the mark away when it files the fetched one.
        AddId(online.borrowedFriendRecordIds, id);
        break;
      }
    }
  }
  if (FriendsWindow::Instance) FriendsWindow::Instance->RefreshCurrentList();
}

}  // namespace

QUENZO_REGISTER(OnlineFriends);

void OnlineFriends::ForceRefresh(bool fullRefresh) {
  // A value below zero ends the countdown at its next check.
  friendsRefreshCountdown = -1;
  // Combined with what is already there, so a plain refresh does not cancel a full one still
  // waiting to be sent.
  services().friendsFullRefresh |= fullRefresh;
}

// The countdown runs while the friends window is open or the player is in the menus, where a request or a clan's
// invitation sent to him shows with its badge by the next poll; in a match it waits for the menus. It never runs
// longer than the interval as it stands: a shorter one that the server's settings bring holds for the wait under
// way, as its owner means it to.
Routine OnlineFriends::FriendsRefreshLoop() {
  while (true) {
    // No poll starts while a touch is held or before the training is finished, even after
    // ForceRefresh.
    co_await WaitUntil([] { return !services().touchHeld && TrainingState::get_IsTrainingFinished(); });
    co_await StartCoroutine(FriendsRequest(services().friendsFullRefresh));
    if (SocialQueries::IsInTheMenus() && !services().AccountId.empty()) ClanInvitesPanel::Refresh(services().AccountId);
    while (friendsRefreshCountdown > 0) {
      friendsRefreshCountdown = std::min(friendsRefreshCountdown, RefreshInterval());
      if (SocialQueries::IsFriendsWindowOpen() || SocialQueries::IsInTheMenus())
        friendsRefreshCountdown -= Time::unscaledDeltaTime();
      co_await NextFrame();
    }
    // Set again only after the wait, not before the request. A ForceRefresh that comes while the
    // request is under way thus leaves -1 behind, the wait is skipped and the next poll follows at
    // once.
    friendsRefreshCountdown = RefreshInterval();
  }
}

float OnlineFriends::RefreshInterval() {
  // A setting of 0 would leave no countdown at all between two requests; the floor turns it into
  // 1.
  return std::max(OnlineTuning::friendsRefreshInterval, 1.f);
}

Routine OnlineFriends::FriendsRequest(bool fullRefresh) {
  // Only the history's own store may say what it holds.
  const IdList stored = DatedEntryStore::instance ? DatedEntryStore::storedIds : IdList();
  ServerForm form = ServerForm::Signed(action::kPollFriends)
                        .With(key::kWindowOpen, SocialQueries::IsFriendsWindowOpen() ? 1 : 0)
                        .With(key::kMessages, DatedEntryStore::GetStoredOutboxText())
                        .With(key::kStored, SerializeIds(stored));
  if (FriendsWindow::IsFriendsTabOpen() && !services().friendIds.empty())
    form.With(key::kFriends, SerializeIds(services().friendIds));
  const ServerRequest request = form.PostAlways();
  co_await request;
  const JsonValue reply = request.Parsed();
  // A failed poll leaves lists and stored ids untouched, so the next one reports the same ids
  // again. The event is still raised for those who wait for the request's end.
  if (!request.Succeeded() || !reply.IsObject()) {
    OnlineServices::RaiseRequestFinished();
    co_return;
  }
  ApplyFriendsReply(reply, fullRefresh);
  // The list that was sent is passed, not the store's present one, which may have grown during the
  // wait.
  if (DatedEntryStore::instance) DatedEntryStore::ForgetStoredIds(stored);
  services().invitedIds.clear();
  OnlineServices::FriendsRefreshed.Raise();
}

void OnlineFriends::ApplyFriendsReply(const JsonValue& reply, bool fullRefresh) {
  // Both old lists are copied before the merge overwrites them, for the comparison below.
  const IdList oldFriends = services().friendIds;
  const IdList oldRequests = services().receivedRequestIds;
  const IdList toFetch = MergeFriendLists(reply, fullRefresh);
  // Must follow the merge, since a record is stale by the new lists, not the old.
  if (fullRefresh) DropStaleFriendRecords();
  if (reply.Has(key::kStatuses)) FriendStatuses::Instance->ApplyFriendStatuses(reply.Get(key::kStatuses));

  // With records to fetch, OnlineRecords saves and raises the events once they have arrived.
  // Otherwise that is done here, with the save and FriendsUpdated only if one of the two sets has
  // changed.
  if (!toFetch.empty()) {
    OnlineRecords::Instance->StartPlayerRecordsFetch(toFetch);
  } else {
    if (!SameSet(oldFriends, services().friendIds) || !SameSet(oldRequests, services().receivedRequestIds)) {
      SavedSocialData::SaveSocialData();
      OnlineServices::FriendsUpdated.Raise();
    }
    OnlineServices::RaiseRequestFinished();
  }
  if (reply.Has(key::kMessages) && DatedEntryStore::instance) {
    DatedEntryStore::ApplyServerReply(Json::Serialize(reply.Get(key::kMessages)));
  }
  ApplyFriendNotices(reply.Get(key::kNotices));
}

// Answers whose records are to be fetched.
IdList OnlineFriends::MergeFriendLists(const JsonValue& reply, bool fullRefresh) {
  IdList toFetch;
  // A reply without this list keeps the friends already held; the sent requests below are treated
  // the same way.
  if (reply.Get(key::kFriends).IsList()) {
    services().friendIds = ToIdList(reply.Get(key::kFriends));
    for (const std::string& id : services().friendIds) {
      // A friend is no longer a suggestion, so his mark goes.
      services().newPlayerMarks.erase(id);
      const bool borrowed = HasId(services().borrowedFriendRecordIds, id);
      // With friends a, b and c, own records for a and b, and b's only borrowed, a plain refresh
      // fetches b and c, a full one all three.
      if (fullRefresh || borrowed || !services().friendRecords.contains(id)) toFetch.push_back(id);
    }
  }
  // Taken from the reply without the check that the other two lists have.
  const IdList requesters = ToIdList(reply.Get(key::kReceived));
  // Uses the friends just merged, so a player in both lists shows only as a friend.
  services().receivedRequestIds = Without(requesters, services().friendIds);
  for (const std::string& id : requesters) {
    if (fullRefresh || !SocialQueries::HasPlayerRecord(id)) toFetch.push_back(id);
  }
  if (reply.Get(key::kSent).IsList())
    services().sentRequestIds = Without(ToIdList(reply.Get(key::kSent)), services().friendIds);
  return toFetch;
}

void OnlineFriends::DropStaleFriendRecords() {
  // With records for a, b and c, a friend a and a request from b, only c is dropped. The lists
  // must be up to date before this runs.
  const IdList stale =
      Without(Without(services().friendRecords.Keys(), services().friendIds), services().receivedRequestIds);
  for (const std::string& id : stale)
    services().friendRecords.erase(id);
  if (!stale.empty()) SavedSocialData::SaveSocialData();
}

void OnlineFriends::ApplyFriendNotices(const JsonValue& notices) {
  // With the option off the notices of this reply are dropped, not kept for later.
  if (!PlayerOptions::get_FriendNoticesEnabled()) return;
  for (const JsonValue& notice : ElementsOf(notices)) {
    CooldownRegistry::get_Instance()->MarkAndNotify(notice.Get(key::kId).ToText(), notice.Get(key::kNickname).ToText());
  }
}

void OnlineFriends::OnFriendListsReply(const std::string& text, bool guarded) {
  // An empty text leaves everything as it was, whereas one that does not parse comes after the
  // clearing and leaves the lists empty.
  if (text.empty()) return;
  // The lists are cleared first because ApplyFriendRelations only appends to them.
  services().sentRequestIds.clear();
  services().receivedRequestIds.clear();
  services().friendIds.clear();
  services().friendListRecords.clear();
  services().friendScratchIds.clear();
  const JsonValue reply = Json::ParseOrNull(text);
  if (!reply.Get(key::kFriends).IsList()) {
    Log::Warning("The friend lists hold no relations");
    return;
  }
  ApplyFriendRelations(reply.Get(key::kFriends).AsList(), guarded);
  if (!reply.Has(key::kInvitations)) Log::Warning("The friend lists hold no invitations");
  if (reply.Get(key::kInvitations).IsList()) ApplyFriendListRecords(reply.Get(key::kInvitations).AsList());
}

void OnlineFriends::ApplyFriendListRecords(const JsonList& records) {
  // Built aside and moved in at the end, so the old records are replaced as a whole; entries that
  // are not objects are left out.
  std::vector<TextMap> copied;
  for (const JsonValue& record : records) {
    if (record.IsObject()) copied.push_back(TextMembers(record));
  }
  services().friendListRecords = std::move(copied);
}

void OnlineFriends::ApplyFriendRelations(const JsonList& relations, bool guarded) {
  for (const JsonValue& relation : relations) {
    const std::string& sender = relation.Get(key::kSender).AsString();
    const std::string& recipient = relation.Get(key::kRecipient).AsString();
    const std::string& status = relation.Get(key::kStatus).AsString();
    // The partner is the other end of the relation. For account 7, both 7 to 9 and 9 to 7 give 9.
    const std::string& partner = sender == services().AccountId ? recipient : sender;
    // An open relation counts only if the player is its recipient. One he sent himself falls
    // through to `continue` and is not listed.
    if (status == protocol::kOpenRelation && recipient == services().AccountId) {
      services().receivedRequestIds.push_back(partner);
    } else if (status == protocol::kAcceptedRelation) {
      services().friendIds.push_back(partner);
    } else {
      continue;
    }
    // Reached only for a request or a friendship just listed, which settles an invitation noted
    // earlier.
    RemoveId(services().invitedIds, partner);
  }
  if (guarded) {
    OnlineRecords::Instance->FetchFriendRecords();
  } else {
    OnlineRecords::Instance->StartFriendRecordsFetch();
  }
}

void OnlineFriends::SendFriendRequest(const std::string& playerId, JsonObject parameters) {
  if (OnlineServices::onlineEnabled && !playerId.empty()) PostFriendRequest(playerId, std::move(parameters), nullptr);
}

void OnlineFriends::PostFriendRequest(const std::string& playerId, JsonObject parameters, DeliveryCallback onResult) {
  // Without an instance nothing is sent and onResult is not called.
  if (!Instance) return;
  Instance->StartCoroutine(&OnlineFriends::FriendRequestRoutine, playerId, std::move(parameters), std::move(onResult));
}

// The routine outlives the call that started it, so it holds its own copies of the id and the
// parameters rather than references.
Routine OnlineFriends::FriendRequestRoutine(std::string playerId, JsonObject parameters, DeliveryCallback onResult) {
  const ServerRequest request = ServerForm::Signed(action::kRequestFriend)
                                    .With(key::kId, services().AccountId)
                                    .With(key::kRecipient, playerId)
                                    .With(key::kKind, 0)
                                    .PostAlways();
  co_await OnlineServices::ShowProgressOf(request);
  // Only this reply changes the lists and counts for milestone, quest and analytics. The "already"
  // reply changes nothing here and reaches the caller as the second argument of onResult.
  if (request.Reply() == protocol::kNoDataReply) {
    ProgressMementoStore::get_Instance()->MarkFulfilled(kAddFriendMilestone);
    QuestMediator::NotifySocialInteraction(kAddFriendMilestone);
    // If he had asked first, the two requests meet and he becomes a friend at once: his id moves
    // from the received requests to friendIds. Otherwise it joins the sent ones.
    const bool heAskedFirst = RemoveId(services().receivedRequestIds, playerId);
    AddId(heAskedFirst ? services().friendIds : services().sentRequestIds, playerId);
    if (heAskedFirst) FileAsFriend(playerId);
    AnalyticsFacade::LogEvent("Friend request", parameters);
  }
  if (onResult) onResult(request.Succeeded(), request.Reply() == protocol::kAlreadyReply);
}

// Offline, or without an id, nothing is sent and onResult is not called.
void OnlineFriends::AcceptFriendRequest(const std::string& playerId, ResultCallback onResult) {
  if (OnlineServices::onlineEnabled && !playerId.empty())
    StartCoroutine(AcceptFriendRequestRoutine(playerId, std::move(onResult)));
}

Routine OnlineFriends::AcceptFriendRequestRoutine(std::string playerId, ResultCallback onResult) {
  const ServerRequest request = ServerForm::Signed(action::kAcceptFriend)
                                    .With(key::kPlayer, services().AccountId)
                                    .With(key::kSender, playerId)
                                    .PostAlways();
  co_await OnlineServices::ShowProgressOf(request);
  // Until the server confirms, the request stays in the list and can be answered again.
  if (!IsCarriedOut(request, onResult)) co_return;
  RemoveFromShownList(services().receivedRequestIds, playerId);
  // Must come before FileAsFriend, which ignores ids that are not in friendIds.
  AddId(services().friendIds, playerId);
  FileAsFriend(playerId);
  QuestMediator::NotifySocialInteraction(kAddFriendMilestone);
  if (onResult) onResult(true);
}

void OnlineFriends::DeclineFriendRequest(const std::string& playerId, ResultCallback onResult) {
  if (OnlineServices::onlineEnabled) StartCoroutine(DeclineFriendRequestRoutine(playerId, std::move(onResult)));
}

Routine OnlineFriends::DeclineFriendRequestRoutine(std::string playerId, ResultCallback onResult) {
  const ServerRequest request = ServerForm::Signed(action::kDeclineFriend).With(key::kFriend, playerId).PostAlways();
  co_await OnlineServices::ShowProgressOf(request);
  if (!IsCarriedOut(request, onResult)) co_return;
  // Only the request goes; the player's records are left where they are.
  RemoveFromShownList(services().receivedRequestIds, playerId);
  if (onResult) onResult(true);
}

void OnlineFriends::RemoveFriend(const std::string& friendId, ResultCallback onResult) {
  if (Instance && OnlineServices::onlineEnabled)
    Instance->StartCoroutine(Instance->RemoveFriendRoutine(friendId, std::move(onResult)));
}

Routine OnlineFriends::RemoveFriendRoutine(std::string friendId, ResultCallback onResult) {
  const ServerRequest request = ServerForm::Signed(action::kRemoveFriend).With(key::kFriend, friendId).PostAlways();
  co_await request;
  if (!IsCarriedOut(request, onResult)) co_return;
  // His record stays in friendRecords until a full refresh drops it as stale.
  RemoveFromShownList(services().friendIds, friendId);
  if (onResult) onResult(true);
}

void OnlineFriends::ClearReceivedRequests() {
  StartCoroutine(ClearReceivedRequestsRoutine());
}

Routine OnlineFriends::ClearReceivedRequestsRoutine() {
  const ServerRequest request = ServerForm::Signed(action::kClearRequests).Post();
  co_await OnlineServices::ShowProgressOf(request);
  // Done before the result is looked at, so a failed request does not leave the button disabled.
  if (FriendsWindow::Instance) FriendsWindow::Instance->actionPanel->reloadButton->set_isEnabled(true);
  if (!IsCarriedOut(request, nullptr)) co_return;
  // The whole list goes at once, so listeners are told by the event rather than by
  // RemoveFromShownList.
  services().receivedRequestIds.clear();
  OnlineServices::FriendsUpdated.Raise();
}

void OnlineFriends::StartGameInviteRequest(const std::string& friendId) {
  // The nickname passes the word filter before it is sent to the friend's side.
  StartCoroutine(OnlineServices::SendOnce(ServerForm::Signed(action::kInviteToGame)
                                              .With(key::kNickname, WordFilter::Filter(ProfileWindow::GetNickname()))
                                              .With(key::kTarget, friendId)
                                              .PostAlways()));
}

}  // namespace quenzo
