// Asking for, accepting, declining and ending friendships, and inviting a friend to play.
#include "engine/ui/controls/ui_button.h"
#include "game/core/text/word_filter.h"
#include "game/online/friends/friends_action_panel.h"
#include "game/online/friends/friends_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/records/progress_memento_store.h"

namespace quenzo {
namespace {

// The same text names the milestone to the progress store and to the quests.
constexpr char kAddFriendMilestone[] = "addFriend";

// Whether the server has carried it out. An empty reply says nothing either way, and so is not passed on.
bool IsCarriedOut(const ServerRequest& request, const OnlineServices::ResultCallback& onResult) {
  if (request.Succeeded()) return !request.Reply().empty();
  // Failure is reported here, so the routines need only return. They report success themselves,
  // after changing their lists.
  if (onResult) onResult(false);
  return false;
}

// The window redraws only if the id was really in the list, and only if there is a window.
void RemoveFromShownList(IdList& ids, const std::string& id) {
  if (RemoveId(ids, id) && FriendsWindow::Instance) FriendsWindow::Instance->RefreshCurrentList();
}

}  // namespace

// Takes its own copy of the request while the caller reads the reply from the one it kept, so the
// two must stand for the same request. One that was not sent raises neither event, which keeps
// start and finish in pairs.
Routine OnlineServices::ShowProgressOf(ServerRequest request) {
  if (!request.WasSent()) co_return;
  RaiseRequestStarted();
  co_await request;
  RaiseRequestFinished();
}

void OnlineServices::SendFriendRequest(const std::string& playerId, JsonObject parameters) {
  if (onlineEnabled && !playerId.empty()) PostFriendRequest(playerId, std::move(parameters), nullptr);
}

// Unlike `SendFriendRequest`, leaves the checks of `onlineEnabled` and of the id to its caller.
void OnlineServices::PostFriendRequest(const std::string& playerId, JsonObject parameters, DeliveryCallback onResult) {
  if (!Instance) return;
  Instance->StartCoroutine(&OnlineServices::FriendRequestRoutine, playerId, std::move(parameters), std::move(onResult));
}

Routine OnlineServices::FriendRequestRoutine(std::string playerId, JsonObject parameters, DeliveryCallback onResult) {
  const ServerRequest request = ServerForm::Signed(action::kRequestFriend)
                                    .With(key::kId, AccountId)
                                    .With(key::kRecipient, playerId)
                                    .With(key::kKind, 0)
                                    .PostAlways();
  co_await ShowProgressOf(request);
  // Only this reply counts as a new request. One answered with `kAlreadyReply` changes no list,
  // fulfils no milestone and is not logged.
  if (request.Reply() == protocol::kNoDataReply) {
    ProgressMementoStore::get_Instance()->MarkFulfilled(kAddFriendMilestone);
    QuestMediator::NotifySocialInteraction(kAddFriendMilestone);
    // If the other player had already asked, the two requests meet and make a friendship. With "7"
    // among the received requests, "7" moves to `friendIds`; otherwise it joins `sentRequestIds`.
    const bool heAskedFirst = RemoveId(receivedRequestIds, playerId);
    AddId(heAskedFirst ? friendIds : sentRequestIds, playerId);
    AnalyticsFacade::LogEvent("Friend request", parameters);
  }
  // Runs after a failure too, with false as its first argument, so a caller that shows a wait can
  // end it here.
  if (onResult) onResult(request.Succeeded(), request.Reply() == protocol::kAlreadyReply);
}

void OnlineServices::AcceptFriendRequest(const std::string& playerId, ResultCallback onResult) {
  if (onlineEnabled && !playerId.empty()) StartCoroutine(AcceptFriendRequestRoutine(playerId, std::move(onResult)));
}

Routine OnlineServices::AcceptFriendRequestRoutine(std::string playerId, ResultCallback onResult) {
  const ServerRequest request =
      ServerForm::Signed(action::kAcceptFriend).With(key::kPlayer, AccountId).With(key::kSender, playerId).PostAlways();
  co_await ShowProgressOf(request);
  // The lists change only once the server has confirmed, so a refused acceptance leaves the
  // request where it was.
  if (!IsCarriedOut(request, onResult)) co_return;
  RemoveFromShownList(receivedRequestIds, playerId);
  AddId(friendIds, playerId);
  QuestMediator::NotifySocialInteraction(kAddFriendMilestone);
  // Told last, so the callback finds the lists and the quest already up to date.
  if (onResult) onResult(true);
}

void OnlineServices::DeclineFriendRequest(const std::string& playerId, ResultCallback onResult) {
  if (onlineEnabled) StartCoroutine(DeclineFriendRequestRoutine(playerId, std::move(onResult)));
}

Routine OnlineServices::DeclineFriendRequestRoutine(std::string playerId, ResultCallback onResult) {
  const ServerRequest request = ServerForm::Signed(action::kDeclineFriend).With(key::kFriend, playerId).PostAlways();
  co_await ShowProgressOf(request);
  if (!IsCarriedOut(request, onResult)) co_return;
  RemoveFromShownList(receivedRequestIds, playerId);
  if (onResult) onResult(true);
}

void OnlineServices::RemoveFriend(const std::string& friendId, ResultCallback onResult) {
  if (Instance && onlineEnabled) Instance->StartCoroutine(Instance->RemoveFriendRoutine(friendId, std::move(onResult)));
}

Routine OnlineServices::RemoveFriendRoutine(std::string friendId, ResultCallback onResult) {
  const ServerRequest request = ServerForm::Signed(action::kRemoveFriend).With(key::kFriend, friendId).PostAlways();
  // Awaited directly and not through `ShowProgressOf`, so ending a friendship raises no started or
  // finished event.
  co_await request;
  if (!IsCarriedOut(request, onResult)) co_return;
  RemoveFromShownList(friendIds, friendId);
  if (onResult) onResult(true);
}

void OnlineServices::ClearReceivedRequests() {
  StartCoroutine(ClearReceivedRequestsRoutine());
}

Routine OnlineServices::ClearReceivedRequestsRoutine() {
  const ServerRequest request = ServerForm::Signed(action::kClearRequests).Post();
  co_await ShowProgressOf(request);
  // Comes before the check of the answer, so that the button works again after a failure as well.
  if (FriendsWindow::Instance) FriendsWindow::Instance->actionPanel->reloadButton->set_isEnabled(true);
  // With no callback to tell, a failure ends quietly and the received requests stay listed.
  if (!IsCarriedOut(request, nullptr)) co_return;
  receivedRequestIds.clear();
  FriendsUpdated.Raise();
}

// The nickname passes the word filter because the friend is to read it. The outcome is reported to
// nobody.
void OnlineServices::StartGameInviteRequest(const std::string& friendId) {
  StartCoroutine(SendOnce(ServerForm::Signed(action::kInviteToGame)
                              .With(key::kNickname, WordFilter::Filter(ProfileWindow::GetNickname()))
                              .With(key::kTarget, friendId)
                              .PostAlways()));
}

}  // namespace quenzo
