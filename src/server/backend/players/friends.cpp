/*
 * Keeps friendships and the requests leading to them, and answers the game's calls about both. A
 * request is one directed row; once accepted, or met by a request from the other side, it is
 * deleted and a mirrored pair of friendship rows takes its place. Handlers answer kAlreadyReply
 * when nothing is left to change and refuse through Require.
 */
#include "server/backend/players/friends.h"

#include "server/backend/players/accounts.h"
#include "server/backend/players/messages.h"
#include "server/backend/players/policy.h"
#include "server/backend/players/presence.h"

namespace quenzo::server {
namespace {

// A friendship is two rows, one from each side.
const Migration kTables("friends", 1, R"(
  CREATE TABLE friendships (
    account INTEGER REFERENCES accounts,
    friend INTEGER REFERENCES accounts,
    PRIMARY KEY (account, friend));
  CREATE TABLE friend_requests (
    sender INTEGER REFERENCES accounts,
    recipient INTEGER REFERENCES accounts,
    PRIMARY KEY (sender, recipient));
  CREATE INDEX friend_requests_by_recipient ON friend_requests (recipient))");

// Answers whether there was one.
bool TakeRequest(Call& call, Id sender, Id recipient) {
  return call.database.Execute("DELETE FROM friend_requests WHERE sender = ? AND recipient = ?", sender, recipient) > 0;
}

// The two must not be friends yet, or the insert would break the primary key; both callers check
// AreFriends first.
void Befriend(Call& call, Id account, Id other) {
  const int limit = Policy(call).FriendLimit();
  // Both lists gain a row, so both need room. The new friend is not counted yet, hence the strict
  // comparison: with a limit of 50, 49 friends pass and 50 do not.
  Require(CountFriends(call, account) < limit && CountFriends(call, other) < limit, "a friend list is full");
  // One statement writes both sides, so neither row can be there without the other.
  call.database.Execute("INSERT INTO friendships VALUES (?1, ?2), (?2, ?1)", account, other);
}

// Asking somebody who has asked first accepts his request.
Reply RequestFriend(Call& call) {
  const Id sender = SignerNamedIn(call, key::kId);
  const Id recipient = AccountField(call, key::kRecipient);
  // Otherwise a second request to oneself would find the first and try to befriend an account with
  // itself.
  Require(sender != recipient, "a request to oneself");
  if (AreFriends(call, sender, recipient)) return protocol::kAlreadyReply;
  // The arguments are swapped on purpose: this looks for a request that came the other way.
  if (TakeRequest(call, recipient, sender)) {
    Befriend(call, sender, recipient);
    return protocol::kNoDataReply;
  }
  // No row inserted means that the same request is waiting already.
  if (call.database.Execute("INSERT OR IGNORE INTO friend_requests VALUES (?, ?)", sender, recipient) == 0) {
    return protocol::kAlreadyReply;
  }
  const int open = call.database.QueryValue("SELECT count(*) FROM friend_requests WHERE sender = ?", sender).ToInt();
  // The count already includes the request just inserted, hence <=. With a limit of 50, 48 friends
  // and 2 open requests pass, and a third request is refused.
  Require(CountFriends(call, sender) + open <= Policy(call).FriendLimit(), "too many friends and requests");
  return protocol::kNoDataReply;
}

Reply AcceptFriend(Call& call) {
  const Id account = SignerNamedIn(call, key::kPlayer);
  const Id sender = IdField(call, key::kSender);
  if (AreFriends(call, account, sender)) return protocol::kAlreadyReply;
  // Taking the request is also the proof that the sender asked; without it anybody could add
  // himself to another's list.
  Require(TakeRequest(call, sender, account), "no such request");
  Befriend(call, account, sender);
  return protocol::kNoDataReply;
}

Reply DeclineFriend(Call& call) {
  // The signer stands as the recipient, so he can decline only what was sent to him.
  return TakeRequest(call, IdField(call, key::kFriend), Signer(call)) ? protocol::kNoDataReply
                                                                      : protocol::kAlreadyReply;
}

Reply RemoveFriend(Call& call) {
  // Both rows go together, whichever of the two friends asks.
  const int removed =
      call.database.Execute("DELETE FROM friendships WHERE (account, friend) IN (VALUES (?1, ?2), (?2, ?1))",
                            Signer(call), IdField(call, key::kFriend));
  return removed > 0 ? protocol::kNoDataReply : protocol::kAlreadyReply;
}

Reply ClearRequests(Call& call) {
  call.database.Execute("DELETE FROM friend_requests WHERE recipient = ?", Signer(call));
  return protocol::kNoDataReply;
}

Reply Poll(Call& call) {
  const Id account = Signer(call);
  const auto ids = [&](Sql query) { return FirstColumn(call.database.Query(query, account)); };
  // More than a read: the entries are evaluated in order, and the last two store messages and use
  // up notices.
  return JsonObject{
      {key::kFriends, ids("SELECT CAST(friend AS TEXT) FROM friendships WHERE account = ? ORDER BY rowid")},
      {key::kReceived, ids("SELECT CAST(sender AS TEXT) FROM friend_requests WHERE recipient = ? ORDER BY rowid")},
      {key::kSent, ids("SELECT CAST(recipient AS TEXT) FROM friend_requests WHERE sender = ? ORDER BY rowid")},
      {key::kStatuses, StatusesOfFriends(call, account)},
      {key::kMessages, ExchangeMessages(call, account)},
      {key::kNotices, TakeNotices(call, account)},
  };
}

const Action kRequestFriend(action::kRequestFriend, &RequestFriend);
const Action kAcceptFriend(action::kAcceptFriend, &AcceptFriend);
const Action kDeclineFriend(action::kDeclineFriend, &DeclineFriend);
const Action kRemoveFriend(action::kRemoveFriend, &RemoveFriend);
const Action kClearRequests(action::kClearRequests, &ClearRequests);
const Action kPoll(action::kPollFriends, &Poll);

}  // namespace

// One direction is enough, since the rows are written and deleted in pairs.
bool AreFriends(Call& call, Id account, Id other) {
  return !call.database.QueryRow("SELECT 1 FROM friendships WHERE account = ? AND friend = ?", account, other).IsNull();
}

int CountFriends(Call& call, Id account) {
  return call.database.QueryValue("SELECT count(*) FROM friendships WHERE account = ?", account).ToInt();
}

}  // namespace quenzo::server
