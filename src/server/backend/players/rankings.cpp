// The league and the leaderboards. A season lasts a week; it is closed by the first request after its end.
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "server/backend/players/accounts.h"
#include "server/backend/players/clans.h"
#include "server/backend/players/profiles.h"

namespace quenzo::server {
namespace {

constexpr std::int64_t kSeasonSeconds = 7 * 24 * 60 * 60;
// Applied in two places that must agree: to the kept points when a season closes, and to points
// sent by a game that still names another season.
constexpr int kMostPointsCarriedOver = 3100;
// As many as the game's lists take: the best players, and those round the player in the league and among clans.
constexpr int kTopListLength = 1000;
// Sets the length of the clan list, of the league list with the player himself included, and the
// last rank that AddOwnClan gives.
constexpr int kListLength = 100;

// The standings view gives an account without a league row 0 points instead of leaving it out, and
// clan_standings sums those points by clan. The third migration fills clan_points from
// clan_standings, so both views have to exist before it.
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
  END)",
                              R"(
  CREATE INDEX league_by_points_rising ON league (points, account);
  INSERT OR IGNORE INTO league SELECT id, 0, NULL FROM accounts;
  CREATE FUNCTION account_enters_league() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
    INSERT INTO league VALUES (NEW.id, 0, NULL) ON CONFLICT DO NOTHING;
    RETURN NULL;
  END $$;
  CREATE TRIGGER account_enters_league AFTER INSERT ON accounts FOR EACH ROW EXECUTE FUNCTION account_enters_league();
  CREATE TABLE clan_points (clan INTEGER PRIMARY KEY REFERENCES clans ON DELETE CASCADE, points INTEGER NOT NULL);
  CREATE INDEX clan_points_by_points ON clan_points (points DESC, clan);
  INSERT INTO clan_points SELECT clan, points FROM clan_standings;
  CREATE FUNCTION clan_member_added() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
    INSERT INTO clan_points VALUES (NEW.clan, 0) ON CONFLICT DO NOTHING;
    UPDATE clan_points SET points = points + coalesce((SELECT points FROM league WHERE account = NEW.account), 0)
      WHERE clan = NEW.clan;
    RETURN NULL;
  END $$;
  CREATE TRIGGER clan_member_added AFTER INSERT ON clan_members FOR EACH ROW EXECUTE FUNCTION clan_member_added();
  CREATE FUNCTION clan_member_removed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
    UPDATE clan_points SET points = points - coalesce((SELECT points FROM league WHERE account = OLD.account), 0)
      WHERE clan = OLD.clan;
    DELETE FROM clan_points WHERE clan = OLD.clan AND NOT EXISTS (SELECT 1 FROM clan_members WHERE clan = OLD.clan);
    RETURN NULL;
  END $$;
  CREATE TRIGGER clan_member_removed AFTER DELETE ON clan_members FOR EACH ROW EXECUTE FUNCTION clan_member_removed();
  CREATE FUNCTION league_points_changed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
    UPDATE clan_points SET points = points + NEW.points - CASE WHEN TG_OP = 'UPDATE' THEN OLD.points ELSE 0 END
      WHERE clan = (SELECT clan FROM clan_members WHERE account = NEW.account);
    RETURN NULL;
  END $$;
  CREATE TRIGGER league_points_added AFTER INSERT ON league FOR EACH ROW EXECUTE FUNCTION league_points_changed();
  CREATE TRIGGER league_points_changed AFTER UPDATE OF points ON league
    FOR EACH ROW EXECUTE FUNCTION league_points_changed())");

// Counted from 1970, so that the number also rises for a game that has played on another server.
std::int64_t CurrentSeason(Call& call) {
  // Whole division: at 1,700,000,000 seconds the season is 2810, which began at 1,699,488,000 and
  // ends at 1,700,092,800.
  const std::int64_t season = call.now.ToUnixSeconds() / kSeasonSeconds;
  // Looked up first, so that a request in a season already begun only reads.
  if (!call.database.QueryRow("SELECT 1 FROM seasons WHERE number = ?", season).IsNull()) return season;
  // Only the request whose insert adds the row goes on to close the old season. One that finds the
  // number already there changes no row, so the points are cut and the places written once for
  // each season number.
  if (call.database.Execute("INSERT OR IGNORE INTO seasons VALUES (?)", season) > 0) {
    // Both assignments read the points from before the cut, so the places are those of the full
    // scores. Equal points share a place: 5000, 3200, 3200 and 0 give places 1, 2, 2 and none, and
    // leave 3100, 3100, 3100 and 0. The clan totals follow through the triggers on league.
    call.database.Execute(R"(
        UPDATE league SET last_place = CASE WHEN points > 0 THEN place END, points = min(points, ?)
        FROM (SELECT account AS ranked, rank() OVER (ORDER BY points DESC) AS place FROM league) AS ranking
        WHERE account = ranked)",
                          kMostPointsCarriedOver);
  }
  return season;
}

Reply RefreshLeague(Call& call) {
  // This has to run first: when it closes a season it writes the last_place read below.
  const std::int64_t season = CurrentSeason(call);
  // The end is the start of the following season: in season 2810 at 1,700,000,000 seconds, 2811 *
  // 604,800 less the time leaves 92,800 seconds. The result lies between 1 and 604,800.
  JsonObject reply{{key::kLeague, season},
                   {key::kSecondsLeft, (season + 1) * kSeasonSeconds - call.now.ToUnixSeconds()}};
  const JsonValue place = call.database.QueryValue("SELECT last_place FROM league WHERE account = ?", Signer(call));
  // An account without a row, or one that had no points when the season closed, has no place, and
  // the field is left out.
  if (!place.IsNull()) reply[key::kLastSeason] = JsonObject{{key::kPlace, place}};
  return reply;
}

// A game that has not heard of the new season yet has not cut its points back either.
Reply SubmitPoints(Call& call) {
  std::int64_t points = NumberField(call, key::kPoints);
  // The season is settled before the points are stored, for otherwise the new points would be
  // ranked and cut with the old season's. A game that names season 2809 during 2810 and sends 4000
  // is given 3100, while its 2000 would stay 2000.
  if (NumberField(call, key::kLeague) != CurrentSeason(call)) {
    points = std::min<std::int64_t>(points, kMostPointsCarriedOver);
  }
  // A conflict changes only the points, so the place of the last season stays. The triggers on
  // league pass the difference on to the clan: going from 1200 to 1500 adds 300 to its total.
  call.database.Execute("INSERT INTO league VALUES (?1, ?2, NULL) ON CONFLICT DO UPDATE SET points = ?2", Signer(call),
                        points);
  return RefreshLeague(call);
}

// A ranked player's row, from a row with his account, points, nickname, level and clan.
JsonObject RankedRow(const JsonValue& row) {
  // The ids and levels go out as text but the score as a number. The clan's name and logo are
  // empty texts for a player without a clan, because the queries replace their nulls.
  return JsonObject{{key::kId, row.Get("account").ToText()},     {key::kNickname, row.Get("nickname").ToText()},
                    {key::kLevel, row.Get("level").ToText()},    {key::kScore, row.Get("points")},
                    {key::kLogo, row.Get("clan_logo").ToText()}, {key::kClanName, row.Get("clan_name").ToText()}};
}

// The rows of the standings given, in their order, with what the players' profiles and clans say, in one query.
JsonList PlayerRows(Call& call, const JsonList& standings) {
  // The ids go in as one JSON list, so the statement's text and its single parameter stay the same
  // for however many players there are.
  std::vector<Id> accounts;
  for (const JsonValue& standing : standings)
    accounts.push_back(standing.Get("account").AsInt64());
  // The query promises no order, so its rows are gathered by account and then picked in the order
  // of the standings.
  std::map<Id, JsonValue> players;
  for (JsonValue& row : call.database.Query(R"(
      SELECT account, nickname, level, coalesce(name, '') AS clan_name, coalesce(logo, '') AS clan_logo
      FROM profiles LEFT JOIN clan_members USING (account) LEFT JOIN clans ON clans.id = clan
      WHERE account IN (SELECT CAST(value AS INTEGER) FROM json_each(?)))",
                                            JsonValue::ListOf(accounts))) {
    // Read before the row is moved into the map, after which nothing can be relied on in it.
    const Id account = row.Get("account").AsInt64();
    players.emplace(account, std::move(row));
  }
  JsonList rows;
  for (const JsonValue& standing : standings) {
    const auto found = players.find(standing.Get("account").AsInt64());
    // An account in the standings without a profile is left out, so the answer may be shorter than
    // what was given.
    if (found == players.end()) continue;
    // RankedRow expects the points in the same row, but the profile query does not fetch them.
    found->second.AsObject()["points"] = standing.Get("points");
    rows.push_back(RankedRow(found->second));
  }
  return rows;
}

// The best players and the best clans, the same lists for everybody: each is kept as text until a change that may
// alter it, which the triggers below count, so that most requests read neither list's rows. PostgreSQL counts the
// league's changes once a statement, as it counts the accounts.
const Migration kKeptLists("rankings", 4, R"(
  CREATE TABLE list_versions (list TEXT PRIMARY KEY, version INTEGER NOT NULL);
  INSERT INTO list_versions VALUES ('top', 0), ('clans', 0);
  CREATE TRIGGER top_list_entered AFTER INSERT ON league WHEN NEW.points > 0 BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = 'top';
  END;
  CREATE TRIGGER top_list_scored AFTER UPDATE OF points ON league WHEN NEW.points > 0 OR OLD.points > 0 BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = 'top';
  END;
  CREATE TRIGGER top_list_left AFTER DELETE ON league WHEN OLD.points > 0 BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = 'top';
  END;
  CREATE TRIGGER top_list_renamed AFTER UPDATE OF nickname, level ON profiles BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = 'top';
  END;
  CREATE TRIGGER top_list_joined AFTER INSERT ON clan_members BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = 'top';
  END;
  CREATE TRIGGER top_list_parted AFTER DELETE ON clan_members BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = 'top';
  END;
  CREATE TRIGGER top_list_moved AFTER UPDATE ON clan_members BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = 'top';
  END;
  CREATE TRIGGER clan_list_scored AFTER UPDATE ON clan_points BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = 'clans';
  END;
  CREATE TRIGGER clan_list_entered AFTER INSERT ON clan_points BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = 'clans';
  END;
  CREATE TRIGGER clan_list_left AFTER DELETE ON clan_points BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = 'clans';
  END;
  CREATE TRIGGER kept_clan_changed AFTER UPDATE OF name, logo, leader ON clans BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list IN ('top', 'clans');
  END)",
                           R"(
  CREATE TABLE list_versions (list TEXT PRIMARY KEY, version INTEGER NOT NULL);
  INSERT INTO list_versions VALUES ('top', 0), ('clans', 0);
  CREATE FUNCTION list_changed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
    UPDATE list_versions SET version = version + 1 WHERE list = ANY (TG_ARGV);
    RETURN NULL;
  END $$;
  CREATE FUNCTION top_list_entered() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
    IF EXISTS (SELECT 1 FROM entered WHERE points > 0) THEN
      UPDATE list_versions SET version = version + 1 WHERE list = 'top';
    END IF;
    RETURN NULL;
  END $$;
  CREATE FUNCTION top_list_scored() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
    IF EXISTS (SELECT 1 FROM scored JOIN unscored USING (account)
               WHERE (scored.points > 0 OR unscored.points > 0) AND scored.points <> unscored.points) THEN
      UPDATE list_versions SET version = version + 1 WHERE list = 'top';
    END IF;
    RETURN NULL;
  END $$;
  CREATE FUNCTION top_list_left() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
    IF EXISTS (SELECT 1 FROM left_rows WHERE points > 0) THEN
      UPDATE list_versions SET version = version + 1 WHERE list = 'top';
    END IF;
    RETURN NULL;
  END $$;
  CREATE TRIGGER top_list_entered AFTER INSERT ON league REFERENCING NEW TABLE AS entered
    FOR EACH STATEMENT EXECUTE FUNCTION top_list_entered();
  CREATE TRIGGER top_list_scored AFTER UPDATE ON league REFERENCING NEW TABLE AS scored OLD TABLE AS unscored
    FOR EACH STATEMENT EXECUTE FUNCTION top_list_scored();
  CREATE TRIGGER top_list_left AFTER DELETE ON league REFERENCING OLD TABLE AS left_rows
    FOR EACH STATEMENT EXECUTE FUNCTION top_list_left();
  CREATE TRIGGER top_list_renamed AFTER UPDATE OF nickname, level ON profiles
    FOR EACH ROW EXECUTE FUNCTION list_changed('top');
  CREATE TRIGGER top_list_joined AFTER INSERT ON clan_members FOR EACH ROW EXECUTE FUNCTION list_changed('top');
  CREATE TRIGGER top_list_parted AFTER DELETE ON clan_members FOR EACH ROW EXECUTE FUNCTION list_changed('top');
  CREATE TRIGGER top_list_moved AFTER UPDATE ON clan_members FOR EACH ROW EXECUTE FUNCTION list_changed('top');
  CREATE TRIGGER clan_list_scored AFTER UPDATE ON clan_points FOR EACH ROW EXECUTE FUNCTION list_changed('clans');
  CREATE TRIGGER clan_list_entered AFTER INSERT ON clan_points FOR EACH ROW EXECUTE FUNCTION list_changed('clans');
  CREATE TRIGGER clan_list_left AFTER DELETE ON clan_points FOR EACH ROW EXECUTE FUNCTION list_changed('clans');
  CREATE TRIGGER kept_clan_changed AFTER UPDATE OF name, logo, leader ON clans
    FOR EACH ROW EXECUTE FUNCTION list_changed('top', 'clans'))");

std::int64_t ListVersion(Call& call, const char* list) {
  return call.database.QueryValue("SELECT version FROM list_versions WHERE list = ?", list).AsInt64();
}

// The version is read before the rows and names the state the text belongs to. The lambda runs the
// query and makes the text for that version.
std::string TopList(Call& call) {
  return call.kept->Get("top list", ListVersion(call, "top"), [&] {
    JsonList rows;
    // The limit applies inside, so the profiles and clans are joined for at most 1000 accounts. A
    // join need not keep the order, so the outer query sorts again. Players with 0 points are not
    // on the list, which is why the triggers need not count a row that enters or leaves with 0.
    for (const JsonValue& row : call.database.Query(R"(
        SELECT account, points, nickname, level, coalesce(name, '') AS clan_name, coalesce(logo, '') AS clan_logo
        FROM (SELECT account, points FROM league WHERE points > 0 ORDER BY points DESC, account LIMIT ?) AS best
        JOIN profiles USING (account) LEFT JOIN clan_members USING (account) LEFT JOIN clans ON clans.id = clan
        ORDER BY points DESC, account)",
                                                    kTopListLength)) {
      rows.push_back(RankedRow(row));
    }
    return JsonValue(std::move(rows)).ToString();
  });
}

// A clan's summary with its score.
JsonObject ClanRow(const JsonValue& row) {
  // The score alone is held to kMaxCount, while the order and rank of the clans use the full sum.
  return JsonObject{{key::kId, row.Get("clan").ToText()},
                    {key::kName, row.Get("name")},
                    {key::kLogo, row.Get("logo")},
                    {key::kLeader, row.Get("leader").ToText()},
                    {key::kScore, std::min(row.Get("points").AsInt64(), kMaxCount)}};
}

std::string ClanList(Call& call) {
  return call.kept->Get("clans", ListVersion(call, "clans"), [&] {
    JsonList clans;
    // There is no lower limit of points here, so clans with 0 are listed while there is room.
    // Equal sums are ordered by clan id, and AddOwnClan counts by the same order.
    for (const JsonValue& row : call.database.Query(R"(
        SELECT clan, points, name, logo, leader FROM clan_points JOIN clans ON clans.id = clan
        ORDER BY points DESC, clan LIMIT ?)",
                                                    kListLength)) {
      clans.push_back(ClanRow(row));
    }
    return JsonValue(std::move(clans)).ToString();
  });
}

// The player's own clan has a rank only when it is on the list: its place among the clans ahead of it, in the order
// of the list's index, counted no further than the list goes.
void AddOwnClan(Call& call, Id account, JsonObject& reply) {
  const std::optional<Id> own = ClanOf(call, account);
  // A player without a clan, or whose clan has no row in clan_points, gets a reply without a clan
  // profile.
  if (!own) return;
  const JsonValue row = call.database.QueryRow(
      "SELECT clan, points, name, logo, leader FROM clan_points JOIN clans ON clans.id = clan WHERE clan = ?", *own);
  if (row.IsNull()) return;
  JsonObject profile = ClanRow(row);
  // Counts the clans with more points, or with equal points and a lower id, and stops at 100. With
  // four above and one equal clan of lower id the count is 5 and the rank 6; a count of 99 gives
  // rank 100, and at 100 the rank is left out.
  const std::int64_t ahead = call.database
                                 .QueryValue(R"(
      SELECT count(*) FROM (SELECT 1 FROM clan_points WHERE points > ?1 OR (points = ?1 AND clan < ?2) LIMIT ?3) AS ahead)",
                                             row.Get("points"), *own, kListLength)
                                 .AsInt64();
  if (ahead < kListLength) profile[std::string(key::kRank)] = ahead + 1;
  reply[key::kClanProfile] = std::move(profile);
}

// The league list is the player himself and those closest to him in points.
Reply GetLeaderboards(Call& call) {
  const Id account = Signer(call);
  // Closing a finished season comes before any points are read, so that all the lists show the
  // scores after the cut.
  const std::int64_t season = CurrentSeason(call);
  // The view gives 0 to an account without a league row, so the comparisons with these points
  // below have a number to work with.
  const JsonValue points = call.database.QueryValue("SELECT points FROM standings WHERE account = ?", account);
  const JsonList friends = call.database.Query(
      "SELECT * FROM standings WHERE account IN (SELECT friend FROM friendships WHERE account = ?)", account);
  // The player himself, then the closest above and the closest below, each side in the order of its own index; each
  // row read with the player's profile and clan in the same query, as PlayerRows would give it.
  JsonList league;
  // The player's own row is read without the test for an empty nickname that the others must pass,
  // and it goes first.
  for (const JsonValue& row : call.database.Query(R"(
      SELECT account, points, nickname, level, coalesce(name, '') AS clan_name, coalesce(logo, '') AS clan_logo
      FROM league JOIN profiles USING (account) LEFT JOIN clan_members USING (account)
        LEFT JOIN clans ON clans.id = clan
      WHERE account = ?)",
                                                  account)) {
    league.push_back(RankedRow(row));
  }
  // Each side may have to fill the list alone, as for the best or the last player, so each takes
  // up to 99 before the closest 99 of both are kept. Players with equal points fall on the upper
  // side. For a player with 500, others at 510, 700, 495 and 100 are 10, 200, 5 and 400 away and
  // come out as 495, 510, 700, 100. The order is stated again at the end because the joins to the
  // clans need not keep it.
  for (const JsonValue& row : call.database.Query(R"(
      SELECT account, points, nickname, level, coalesce(name, '') AS clan_name, coalesce(logo, '') AS clan_logo
      FROM (
        SELECT * FROM (
          SELECT * FROM (
            SELECT account, points, nickname, level FROM league JOIN profiles USING (account)
            WHERE points >= ?2 AND account != ?1 AND nickname != '' ORDER BY points, account LIMIT ?3) AS above
          UNION ALL SELECT * FROM (
            SELECT account, points, nickname, level FROM league JOIN profiles USING (account)
            WHERE points < ?2 AND account != ?1 AND nickname != '' ORDER BY points DESC, account LIMIT ?3) AS below)
          AS nearest
        ORDER BY abs(points - ?2), account LIMIT ?3) AS closest
      LEFT JOIN clan_members USING (account) LEFT JOIN clans ON clans.id = clan
      ORDER BY abs(points - ?2), account)",
                                                  account, points, kListLength - 1)) {
    league.push_back(RankedRow(row));
  }
  JsonObject reply;
  reply[key::kFriends] = PlayerRows(call, friends);
  reply[key::kLeagueList] = std::move(league);
  reply[key::kProfile] = JsonObject{{key::kScore, points}};
  reply[key::kLeague] = season;
  // Has to come before the reply is turned into text, since it adds a field to the object.
  AddOwnClan(call, account, reply);
  // The kept lists go in as the texts they were kept as.
  std::string body = JsonValue(std::move(reply)).ToString();
  // Goes in before the closing brace. The leading comma is right because the object already has
  // fields: {"a":1} becomes {"a":1,"b":[]}.
  body.insert(body.size() - 1,
              fmt::format(R"(,"{}":{},"{}":{})", key::kTopList, TopList(call), key::kClans, ClanList(call)));
  Reply answer(std::move(body));
  // The body is handed over as text, so the content type is copied from a reply made of a JSON
  // object.
  answer.contentType = Reply(JsonObject()).contentType;
  return answer;
}

Reply GetOwnLists(Call& call) {
  // The result is not used, since GetLeaderboards asks for the signer itself; the call stands for
  // its demand on the id field.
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
