/*
 * Keeps one row per account saying when and where it was last seen, and short-lived invitations
 * between friends. A report from the game overwrites the row, adds to the active time and brings
 * back the waiting notices. Queries about others turn rows into statuses with an idle time by the
 * server's clock. Notices are also taken by the friends poll, so whichever call comes first
 * delivers them.
 */
#include "server/backend/players/presence.h"

#include "protocol/backend/configuration.h"
#include "server/backend/players/accounts.h"
#include "server/backend/players/clans.h"
#include "server/backend/players/friends.h"
#include "server/backend/players/profiles.h"

namespace quenzo::server {
namespace {

constexpr int kHighestStatusCode = 999;
constexpr int kStillPlayingSeconds = 60;
constexpr int kNoticeLifeSeconds = 600;

// The key of notices lets one sender have at most one invitation waiting with each recipient.
const Migration kTables("presence", 1, R"(
  CREATE TABLE presence (
    account INTEGER PRIMARY KEY REFERENCES accounts,
    seen INTEGER NOT NULL,
    status INTEGER NOT NULL,
    room TEXT NOT NULL,
    map TEXT NOT NULL,
    version TEXT NOT NULL,
    active_seconds INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE notices (
    recipient INTEGER REFERENCES accounts,
    sender INTEGER REFERENCES accounts,
    nickname TEXT NOT NULL,
    sent INTEGER NOT NULL,
    PRIMARY KEY (recipient, sender)))");

// The first report inserts the row with no active seconds. Later ones overwrite all but
// active_seconds, which the update leaves out so that the running total survives.
void SetStatus(Call& call, Id account, std::int64_t status, const std::string& room, const std::string& map,
               const std::string& version) {
  call.database.Execute(R"(
      INSERT INTO presence VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)
      ON CONFLICT DO UPDATE SET seen = ?2, status = ?3, room = ?4, map = ?5, version = ?6)",
                        account, call.now.ToUnixSeconds(), status, room, map, version);
}

// Needs the presence row to exist, because an UPDATE without a match would lose the seconds. Both
// callers therefore set the status first.
Reply AcknowledgeReport(Call& call, Id account) {
  call.database.Execute("UPDATE presence SET active_seconds = active_seconds + ? WHERE account = ?",
                        NumberField(call, key::kActiveSeconds), account);
  const JsonList notices = TakeNotices(call, account);
  if (notices.empty()) return protocol::kNoDataReply;
  return JsonObject{{key::kNotices, notices}};
}

Reply ReportPresence(Call& call) {
  const Id account = SignerNamedIn(call, key::kId);
  SetStatus(call, account, NumberField(call, key::kStatus, 0, kHighestStatusCode), TextField(call, key::kRoom),
            TextField(call, key::kMap), TextField(call, key::kAppVersion));
  return AcknowledgeReport(call, account);
}

Reply ReportActivity(Call& call) {
  const Id account = Signer(call);
  // This report carries no room or map, so those of an earlier match are cleared.
  MarkOutsideMatch(call, account);
  return AcknowledgeReport(call, account);
}

Reply GetStatuses(Call& call) {
  return StatusesOf(call, SignerNamedIn(call, key::kId), IdListField(call, key::kIds));
}

Reply GetStatusesAndClans(Call& call) {
  // StatusesOf drops the accounts the asker may not see, and the loop below runs over its keys, so
  // clans are answered for the same accounts only.
  const JsonObject statuses = StatusesOf(call, SignerNamedIn(call, key::kId), IdListField(call, key::kIds));
  JsonObject clans;
  for (const std::string& account : statuses.Keys()) {
    const JsonValue summary = PlayerSummary(call, std::stoll(account));
    for (const std::string member : {key::kLeader, key::kClanName, key::kClanLogo})
      clans[account][member] = summary.Get(member);
  }
  return JsonObject{{key::kStatuses, statuses}, {key::kClans, clans}};
}

Reply InviteToGame(Call& call) {
  const Id sender = Signer(call);
  const Id recipient = IdField(call, key::kTarget);
  Require(AreFriends(call, sender, recipient), "an invitation to a stranger");
  // A repeated invitation replaces the earlier one and starts its lifetime anew. The nickname
  // shown is the one sent with the request.
  call.database.Execute("INSERT OR REPLACE INTO notices VALUES (?, ?, ?, ?)", recipient, sender,
                        TextField(call, key::kNickname), call.now.ToUnixSeconds());
  return protocol::kNoDataReply;
}

// Players by game mode and map.
Reply CountPlayers(Call& call) {
  JsonObject counts;
  // The last digit of a status is its mode, so 123 and 203 both count under 3. Only rows seen
  // within the last kStillPlayingSeconds count, since a game that stops reporting leaves its row
  // behind.
  const JsonList rows = call.database.Query(
      "SELECT status % 10 AS mode, map, count(*) AS players FROM presence "
      "WHERE status >= 0 AND seen > ? GROUP BY mode, map",
      call.now.ToUnixSeconds() - kStillPlayingSeconds);
  for (const JsonValue& row : rows)
    counts[row.Get("mode").ToText()][row.Get("map").AsString()] = row.Get("players");
  return counts;
}

const Action kReportPresence(action::kPresence, &ReportPresence);
const Action kReportActivity(action::kActivity, &ReportActivity);
const Action kGetStatuses(action::kStatuses, &GetStatuses);
const Action kGetStatusesAndClans(action::kStatusesAndClans, &GetStatusesAndClans);
const Action kInviteToGame(action::kInviteToGame, &InviteToGame);
const Route kCountPlayers(Method::Get, protocol::kPlayerCountsPath, &CountPlayers);

}  // namespace

// Also renews the time last seen, as any status does.
void MarkOutsideMatch(Call& call, Id account) {
  SetStatus(call, account, protocol::kNotInMatch, "", "", "");
}

namespace {

JsonObject StatusOf(Call& call, const JsonValue& row) {
  // Never negative, even if the clock was set back: seen at 1000, an account is 45 seconds idle at
  // 1045 and 0 at 990.
  const std::int64_t idle = std::max<std::int64_t>(0, call.now.ToUnixSeconds() - row.Get("seen").AsInt64());
  return JsonObject{{key::kStatus, row.Get("status").ToText()},
                    {key::kRoom, row.Get("room")},
                    {key::kMap, row.Get("map")},
                    {key::kAppVersion, row.Get("version")},
                    {key::kIdleSeconds, std::to_string(idle)}};
}

}  // namespace

JsonObject StatusesOf(Call& call, Id asker, const std::vector<Id>& accounts) {
  const std::optional<Id> clan = ClanOf(call, asker);
  JsonObject statuses;
  for (const Id account : accounts) {
    // The test of clan itself matters: ClanOf gives an empty optional for a player without a clan,
    // and two empty ones compare equal, which would make all clanless players clan-mates.
    if (!AreFriends(call, asker, account) && !(clan && ClanOf(call, account) == clan)) continue;
    const JsonValue row = call.database.QueryRow("SELECT * FROM presence WHERE account = ?", account);
    statuses[std::to_string(account)] = StatusOf(call, row);
  }
  return statuses;
}

JsonObject StatusesOfFriends(Call& call, Id asker) {
  JsonObject statuses;
  // The friendship rows do the filtering here, so no check per account is needed. The inner join
  // leaves out friends who have no presence row.
  const JsonList rows = call.database.Query(
      "SELECT presence.* FROM friendships JOIN presence ON presence.account = friend WHERE friendships.account = ? "
      "ORDER BY friend",
      asker);
  for (const JsonValue& row : rows)
    statuses[row.Get("account").ToText()] = StatusOf(call, row);
  return statuses;
}

JsonList TakeNotices(Call& call, Id account) {
  // The rows are read before the delete below, which removes all of the account's notices. One
  // sent exactly kNoticeLifeSeconds ago is no longer handed out.
  const JsonList rows =
      call.database.Query("SELECT sender, nickname FROM notices WHERE recipient = ? AND sent > ? ORDER BY sent",
                          account, call.now.ToUnixSeconds() - kNoticeLifeSeconds);
  // Those too old to be shown go too; a poll with none to take writes nothing.
  if (!call.database.QueryRow("SELECT 1 FROM notices WHERE recipient = ? LIMIT 1", account).IsNull()) {
    call.database.Execute("DELETE FROM notices WHERE recipient = ?", account);
  }
  JsonList notices;
  for (const JsonValue& row : rows)
    notices.push_back(JsonObject{{key::kId, row.Get("sender").ToText()}, {key::kNickname, row.Get("nickname")}});
  return notices;
}

}  // namespace quenzo::server
