// The league and the leaderboards. A season lasts a week; it is closed by the first request after its end.
#include <algorithm>

#include "server/backend/players/accounts.h"
#include "server/backend/players/clans.h"
#include "server/backend/players/profiles.h"

namespace quenzo::server {
namespace {

constexpr std::int64_t kSeasonSeconds = 7 * 24 * 60 * 60;
constexpr int kMostPointsCarriedOver = 3100;
// As many as the game's lists take: the best players, and those round the player in the league and among clans.
constexpr int kTopListLength = 1000;
constexpr int kListLength = 100;

const Migration kTables("rankings", 1, R"(
  CREATE TABLE seasons (number INTEGER PRIMARY KEY);
  CREATE TABLE league (
    account INTEGER PRIMARY KEY REFERENCES accounts,
    points INTEGER NOT NULL,
    last_place INTEGER);
  CREATE VIEW standings AS
    SELECT id AS account, coalesce(points, 0) AS points FROM accounts LEFT JOIN league ON account = id;
  CREATE VIEW clan_standings AS
    SELECT clan, sum(points) AS points FROM clan_members JOIN standings USING (account) GROUP BY clan)");

// The top list is read in the order of this index, and stops at its length.
const Migration kPointsIndex("rankings", 2, "CREATE INDEX league_by_points ON league (points DESC, account)");

// The lists are read from indexes instead of being ranked anew at each request: every account has its place in the
// league, and each clan's points are kept up to date as its members' points and its members change.
const Migration kKeptRankings("rankings", 3, R"(
  CREATE INDEX league_by_points_rising ON league (points, account);
  INSERT OR IGNORE INTO league SELECT id, 0, NULL FROM accounts;
  CREATE TRIGGER account_enters_league AFTER INSERT ON accounts BEGIN
    INSERT OR IGNORE INTO league VALUES (NEW.id, 0, NULL);
  END;
  CREATE TABLE clan_points (clan INTEGER PRIMARY KEY REFERENCES clans ON DELETE CASCADE, points INTEGER NOT NULL);
  CREATE INDEX clan_points_by_points ON clan_points (points DESC, clan);
  INSERT INTO clan_points SELECT clan, points FROM clan_standings;
  CREATE TRIGGER clan_member_added AFTER INSERT ON clan_members BEGIN
    INSERT OR IGNORE INTO clan_points VALUES (NEW.clan, 0);
    UPDATE clan_points SET points = points + coalesce((SELECT points FROM league WHERE account = NEW.account), 0)
      WHERE clan = NEW.clan;
  END;
  CREATE TRIGGER clan_member_removed AFTER DELETE ON clan_members BEGIN
    UPDATE clan_points SET points = points - coalesce((SELECT points FROM league WHERE account = OLD.account), 0)
      WHERE clan = OLD.clan;
    DELETE FROM clan_points WHERE clan = OLD.clan AND NOT EXISTS (SELECT 1 FROM clan_members WHERE clan = OLD.clan);
  END;
  CREATE TRIGGER league_points_added AFTER INSERT ON league BEGIN
    UPDATE clan_points SET points = points + NEW.points
      WHERE clan = (SELECT clan FROM clan_members WHERE account = NEW.account);
  END;
  CREATE TRIGGER league_points_changed AFTER UPDATE OF points ON league BEGIN
    UPDATE clan_points SET points = points + NEW.points - OLD.points
      WHERE clan = (SELECT clan FROM clan_members WHERE account = NEW.account);
  END)");

// Counted from 1970, so that the number also rises for a game that has played on another server.
std::int64_t CurrentSeason(Call& call) {
  const std::int64_t season = call.now.ToUnixSeconds() / kSeasonSeconds;
  if (call.database.Execute("INSERT OR IGNORE INTO seasons VALUES (?)", season) > 0) {
    call.database.Execute(R"(
        UPDATE league SET last_place = CASE WHEN points > 0 THEN place END, points = min(points, ?)
        FROM (SELECT account AS ranked, rank() OVER (ORDER BY points DESC) AS place FROM league) WHERE account = ranked)",
                          kMostPointsCarriedOver);
  }
  return season;
}

Reply RefreshLeague(Call& call) {
  const std::int64_t season = CurrentSeason(call);
  JsonObject reply{{key::kLeague, season},
                   {key::kSecondsLeft, (season + 1) * kSeasonSeconds - call.now.ToUnixSeconds()}};
  const JsonValue place = call.database.QueryValue("SELECT last_place FROM league WHERE account = ?", Signer(call));
  if (!place.IsNull()) reply[key::kLastSeason] = JsonObject{{key::kPlace, place}};
  return reply;
}

// A game that has not heard of the new season yet has not cut its points back either.
Reply SubmitPoints(Call& call) {
  std::int64_t points = NumberField(call, key::kPoints);
  if (NumberField(call, key::kLeague) != CurrentSeason(call)) {
    points = std::min<std::int64_t>(points, kMostPointsCarriedOver);
  }
  call.database.Execute("INSERT INTO league VALUES (?1, ?2, NULL) ON CONFLICT DO UPDATE SET points = ?2", Signer(call),
                        points);
  return RefreshLeague(call);
}

JsonList PlayerRows(Call& call, const JsonList& standings) {
  JsonList rows;
  for (const JsonValue& standing : standings) {
    const JsonValue player = PlayerSummary(call, standing.Get("account").AsInt64());
    rows.push_back(JsonObject{{key::kId, player.Get(key::kId)},
                              {key::kNickname, player.Get(key::kNickname)},
                              {key::kLevel, player.Get(key::kLevel)},
                              {key::kScore, standing.Get("points")},
                              {key::kLogo, player.Get(key::kClanLogo)},
                              {key::kClanName, player.Get(key::kClanName)}});
  }
  return rows;
}

// The same rows as PlayerRows gives, in one query: a list this long would take a thousand of them.
JsonList TopRows(Call& call) {
  JsonList rows;
  for (const JsonValue& row : call.database.Query(R"(
      SELECT account, points, nickname, level, coalesce(name, '') AS clan_name, coalesce(logo, '') AS clan_logo
      FROM (SELECT account, points FROM league WHERE points > 0 ORDER BY points DESC, account LIMIT ?)
      JOIN profiles USING (account) LEFT JOIN clan_members USING (account) LEFT JOIN clans ON clans.id = clan
      ORDER BY points DESC, account)",
                                                  kTopListLength)) {
    rows.push_back(JsonObject{{key::kId, row.Get("account").ToText()},
                              {key::kNickname, row.Get("nickname").ToText()},
                              {key::kLevel, row.Get("level").ToText()},
                              {key::kScore, row.Get("points")},
                              {key::kLogo, row.Get("clan_logo").ToText()},
                              {key::kClanName, row.Get("clan_name").ToText()}});
  }
  return rows;
}

JsonValue ClanRow(Call& call, const JsonValue& standing) {
  JsonObject row = ClanSummary(call, standing.Get("clan").AsInt64()).AsObject();
  row[key::kScore] = std::min(standing.Get("points").AsInt64(), kMaxCount);
  return row;
}

// The player's own clan has a rank only when it is on the list.
void AddClans(Call& call, Id account, JsonObject& reply) {
  const std::optional<Id> own = ClanOf(call, account);
  if (own) {
    reply[key::kClanProfile] = ClanRow(call, call.database.QueryRow("SELECT * FROM clan_points WHERE clan = ?", *own));
  }
  JsonList clans;
  for (const JsonValue& standing :
       call.database.Query("SELECT * FROM clan_points ORDER BY points DESC, clan LIMIT ?", kListLength)) {
    clans.push_back(ClanRow(call, standing));
    if (standing.Get("clan").AsInt64() == own) reply[key::kClanProfile][std::string(key::kRank)] = clans.size();
  }
  reply[key::kClans] = clans;
}

// The league list is the player himself and those closest to him in points.
Reply GetLeaderboards(Call& call) {
  const Id account = Signer(call);
  const std::int64_t season = CurrentSeason(call);
  const JsonValue points = call.database.QueryValue("SELECT points FROM standings WHERE account = ?", account);
  const JsonList friends = call.database.Query(
      "SELECT * FROM standings WHERE account IN (SELECT friend FROM friendships WHERE account = ?)", account);
  // The closest above and the closest below, each side in the order of its own index.
  JsonList league = call.database.Query("SELECT account, points FROM league WHERE account = ?", account);
  for (JsonValue& row : call.database.Query(R"(
      SELECT * FROM (
        SELECT * FROM (
          SELECT account, points FROM league JOIN profiles USING (account)
          WHERE points >= ?2 AND account != ?1 AND nickname != '' ORDER BY points, account LIMIT ?3)
        UNION ALL SELECT * FROM (
          SELECT account, points FROM league JOIN profiles USING (account)
          WHERE points < ?2 AND account != ?1 AND nickname != '' ORDER BY points DESC, account LIMIT ?3))
      ORDER BY abs(points - ?2), account LIMIT ?3)",
                                            account, points, kListLength - 1)) {
    league.push_back(std::move(row));
  }
  const JsonList top = TopRows(call);
  JsonObject reply{{key::kFriends, PlayerRows(call, friends)},
                   {key::kLeagueList, PlayerRows(call, league)},
                   {key::kTopList, top},
                   {key::kProfile, JsonObject{{key::kScore, points}}},
                   {key::kLeague, season}};
  AddClans(call, account, reply);
  return reply;
}

Reply GetOwnLists(Call& call) {
  SignerNamedIn(call, key::kId);
  return GetLeaderboards(call);
}

const Action kRefreshLeague(action::kRefreshLeague, &RefreshLeague);
const Action kSubmitPoints(action::kSubmitLeague, &SubmitPoints);
const Action kGetLeaderboards(action::kLeaderboards, &GetLeaderboards);
const Action kGetFriendsScreenLists(action::kFriendsScreenLists, &GetOwnLists);
const Action kGetPanelLists(action::kPanelLists, &GetOwnLists);

}  // namespace
}  // namespace quenzo::server
