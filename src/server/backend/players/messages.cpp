#include "server/backend/players/messages.h"

#include <ranges>

#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "server/backend/players/friends.h"

namespace quenzo::server {
namespace {

constexpr int kMaxMessageLength = 500;
constexpr std::size_t kMaxMessagesPerPoll = 100;
// Of one sender to one recipient, waiting for the recipient's game; more are dropped, so that a friend cannot fill the
// server, and a poll never carries more than kMaxMessagesPerPoll.
constexpr int kMostWaiting = 200;
constexpr int kKeptSeconds = 30 * 24 * 60 * 60;

// An outbox is sent again until its confirmation gets through, so a message is remembered after its delivery. The
// stamp is the sender's own time text.
const Migration kTables("messages", 1, R"(
  CREATE TABLE messages (
    sender INTEGER NOT NULL REFERENCES accounts,
    recipient INTEGER NOT NULL REFERENCES accounts,
    stamp TEXT NOT NULL,
    text TEXT NOT NULL,
    sent INTEGER NOT NULL,
    delivered INTEGER NOT NULL DEFAULT 0,
    UNIQUE (sender, recipient, stamp, text));
  CREATE INDEX messages_by_recipient ON messages (recipient, delivered))");

// What cannot be delivered as it stands is cut short or dropped, never refused: it would come again with every poll,
// and block them all.
void Accept(Call& call, Id sender, const JsonValue& message) {
  const Id recipient = TryParse<int>(message.Get(key::kRecipient).AsString()).value_or(0);
  if (!AreFriends(call, sender, recipient)) return;
  const int waiting =
      call.database
          .QueryValue("SELECT count(*) FROM messages WHERE sender = ? AND recipient = ? AND delivered = 0", sender,
                      recipient)
          .ToInt();
  if (waiting >= kMostWaiting) return;
  call.database.Execute(
      "INSERT OR IGNORE INTO messages VALUES (?, ?, ?, ?, ?, 0)", sender, recipient, message.Get(key::kTime),
      Utf::Substring(message.Get(key::kText).AsString(), 0, kMaxMessageLength), call.now.ToUnixSeconds());
}

JsonObject AcceptOutbox(Call& call, Id sender) {
  const JsonValue outbox = call.request.JsonField(key::kMessages);
  Require(outbox.IsList(), "the outbox is no list");
  JsonObject confirmed;
  for (const JsonValue& message : outbox.AsList() | std::views::take(kMaxMessagesPerPoll)) {
    const JsonValue& stamp = message.Get(key::kTime);
    Require(message.Get(key::kRecipient).IsString() && message.Get(key::kText).IsString() && stamp.IsString() &&
                stamp.AsString().size() <= kMaxShortText,
            "a malformed message");
    Accept(call, sender, message);
    confirmed[stamp.AsString()] = std::to_string(call.now.ToUnixSeconds());
  }
  return confirmed;
}

// A reply can be lost on its way, so a message counts as delivered only once the game has said that it stored it.
// A poll that has nothing to change writes nothing, so that it reads beside the others (Backend).
void MarkStored(Call& call, Id recipient) {
  const std::vector<Id> stored = IdListField(call, key::kStored);
  if (stored.empty()) return;
  call.database.Execute(
      "UPDATE messages SET delivered = 1 WHERE recipient = ? AND rowid IN (SELECT CAST(value AS INTEGER) FROM "
      "json_each(?))",
      recipient, JsonValue::ListOf(stored));
}

JsonList Deliver(Call& call, Id recipient) {
  const std::int64_t oldest = call.now.ToUnixSeconds() - kKeptSeconds;
  if (!call.database.QueryRow("SELECT 1 FROM messages WHERE recipient = ? AND sent < ? LIMIT 1", recipient, oldest)
           .IsNull()) {
    call.database.Execute("DELETE FROM messages WHERE recipient = ? AND sent < ?", recipient, oldest);
  }
  const JsonList rows = call.database.Query(
      "SELECT rowid AS id, sender, text, sent FROM messages WHERE recipient = ? AND delivered = 0 ORDER BY rowid LIMIT "
      "?",
      recipient, kMaxMessagesPerPoll);
  JsonList received;
  for (const JsonValue& row : rows) {
    const JsonObject message{
        {key::kSender, row.Get("sender").ToText()}, {key::kText, row.Get("text")}, {key::kId, row.Get("id").ToText()}};
    received.push_back(JsonObject{{row.Get("sent").ToText(), message}});
  }
  return received;
}

}  // namespace

JsonObject ExchangeMessages(Call& call, Id account) {
  MarkStored(call, account);
  return {{key::kConfirmed, AcceptOutbox(call, account)}, {key::kReceived, Deliver(call, account)}};
}

}  // namespace quenzo::server
