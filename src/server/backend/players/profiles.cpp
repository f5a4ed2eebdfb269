/*
 * Stores what players upload about themselves, counts their wins and finds players for one
 * another. Uploads only update the profile row, so it must exist before them. Lists and statistics
 * are kept as JSON text, checked on the way in and parsed again when a record is built. The
 * finders select account ids in order of preference and leave it to PlayerSummaries to fill in the
 * rest; full records start from the same summary and add lists, friend count and wins.
 */
#include "server/backend/players/profiles.h"

#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "server/backend/players/accounts.h"
#include "server/backend/players/friends.h"

namespace quenzo::server {
namespace {

constexpr int kHighestLevel = 31;
constexpr int kHighestMode = 8;
constexpr std::size_t kMaxKinds = 5;
// Also the most players that a lookup by social ids answers.
constexpr std::size_t kMaxRecordsAtOnce = 300;
// A page of records stops once it has this much; a record with all its pictures is some 300 KB.
constexpr std::size_t kRecordsPageBytes = 640 * 1024;
constexpr int kMaxFinds = 20;
constexpr int kMaxStatisticsText = 64 * 1024;

// The defaults of worn, bests and statistics are valid JSON, so a row that was never uploaded to
// can still be parsed. search_name is the nickname in lower case and has to be written along with
// it.
const Migration kTables("profiles", 1, R"(
  CREATE TABLE profiles (
    account INTEGER PRIMARY KEY REFERENCES accounts,
    nickname TEXT NOT NULL DEFAULT '',
    search_name TEXT NOT NULL DEFAULT '',
    level INTEGER NOT NULL DEFAULT 1,
    rating INTEGER NOT NULL DEFAULT 0,
    skin TEXT NOT NULL DEFAULT '',
    worn TEXT NOT NULL DEFAULT '[]',
    bests TEXT NOT NULL DEFAULT '[]',
    social_id TEXT NOT NULL DEFAULT '',
    statistics TEXT NOT NULL DEFAULT '{}');
  CREATE INDEX profiles_by_social_id ON profiles (social_id);
  CREATE TABLE wins (
    account INTEGER REFERENCES accounts,
    mode INTEGER,
    count INTEGER NOT NULL,
    PRIMARY KEY (account, mode)))");

// Kept for the operator, and shown to no player.
constexpr const char* kStatisticFields[] = {
    key::kCoins,       key::kGems,         key::kTotalCoins, key::kTotalGems,     key::kPurchases,
    key::kKills,       key::kDeaths,       key::kAccuracy,   key::kSecondsPlayed, key::kSecondsInMatches,
    key::kRecentKills, key::kRecentDeaths, key::kSegment,    key::kCohort,        key::kWeaponStats,
};

// Throws on text that does not parse, so these columns may hold nothing but JSON.
JsonValue ParseStored(const JsonValue& column) {
  return JsonValue::Parse(column.AsString()).value();
}

// A short list of objects with just these members, all texts.
JsonValue KindListField(const Call& call, std::string_view name, std::initializer_list<std::string_view> members) {
  const JsonValue list = call.request.JsonField(name);
  Require(list.IsList() && list.AsList().size() <= kMaxKinds, "not a list of kinds");
  for (const JsonValue& entry : list.AsList()) {
    // The equal count together with the loop below allows exactly the named members. For kind and
    // value, an entry with a third member fails here, and one with two members of which one is
    // misnamed fails in the loop.
    Require(entry.IsObject() && entry.AsObject().size() == members.size(), "a malformed entry");
    for (const std::string_view member : members) {
      const JsonValue& value = entry.Get(member);
      Require(value.IsString(), "a malformed entry");
      // A picture outgrows the limit for short texts and has a check of its own.
      if (member == key::kSkin) {
        RequirePicture(value.AsString());
      } else {
        // A JSON escape may stand for what the form itself could not carry.
        const std::string& text = value.AsString();
        // The size here is in bytes, so text outside ASCII reaches the limit with fewer characters
        // than in a TextField.
        Require(text.size() <= kMaxShortText && Utf::IsValid(text) && text.find('\0') == std::string::npos,
                "too long an entry, or not text");
      }
    }
  }
  return list;
}

void StoreWorn(Call& call, Id account) {
  call.database.Execute("UPDATE profiles SET worn = ? WHERE account = ?",
                        KindListField(call, key::kWorn, {key::kKind, key::kName, key::kSkin}), account);
}

// Merges instead of replacing: a field that the request leaves out keeps its stored value, and
// names outside kStatisticFields are ignored.
void StoreStatistics(Call& call, Id account) {
  JsonValue statistics =
      ParseStored(call.database.QueryValue("SELECT statistics FROM profiles WHERE account = ?", account));
  for (const char* name : kStatisticFields) {
    if (call.request.Has(name)) statistics[std::string(name)] = TextField(call, name, kMaxStatisticsText);
  }
  call.database.Execute("UPDATE profiles SET statistics = ? WHERE account = ?", statistics, account);
}

// The account must exist, because the summary of an unknown one is null and no object. GetRecords
// checks this before it calls.
JsonValue PlayerRecord(Call& call, Id account) {
  JsonObject profile = PlayerSummary(call, account).AsObject();
  const JsonValue lists = call.database.QueryRow("SELECT worn, bests FROM profiles WHERE account = ?", account);
  profile[key::kWorn] = ParseStored(lists.Get("worn"));
  profile[key::kBests] = ParseStored(lists.Get("bests"));
  profile[key::kFriendCount] = std::to_string(CountFriends(call, account));

  JsonObject wins;
  // The total is not stored but summed over the modes: 3 wins in one and 4 in another give 7.
  std::int64_t totalWins = 0;
  for (const JsonValue& row : call.database.Query("SELECT mode, count FROM wins WHERE account = ?", account)) {
    wins[row.Get("mode").ToText()] = row.Get("count");
    totalWins += row.Get("count").AsInt64();
  }
  profile[key::kTotalWins] = totalWins;
  return JsonObject{{key::kId, std::to_string(account)}, {key::kProfile, profile}, {key::kWins, wins}};
}

Reply GetProfile(Call& call) {
  // The signer's id is not used further: the answer is the same whoever asks.
  Signer(call);
  return PlayerRecord(call, AccountField(call, key::kId));
}

// In pages: one that leaves ids out names, as `next`, the place in the list where the next request should start.
Reply GetRecords(Call& call) {
  SignerNamedIn(call, key::kId);
  const std::vector<Id> ids = IdListField(call, key::kIds);
  // The size of the list itself is allowed as a start and gives an empty page. The place refers to
  // the list in this request, so the game has to send the same list for each page.
  const std::size_t from = call.request.Has(key::kFrom) ? NumberField(call, key::kFrom, 0, std::ssize(ids)) : 0;
  JsonObject records;
  std::size_t bytes = 0;
  for (std::size_t next = from; next < ids.size(); ++next) {
    // Checked before a record is added, so a page may pass the limit by one record: at 600 KB
    // another of 300 KB still goes in, making 900 KB. In return the first record always fits, and
    // paging cannot get stuck on a large one.
    if (records.size() == kMaxRecordsAtOnce || bytes >= kRecordsPageBytes) {
      records[key::kNext] = std::to_string(next);
      break;
    }
    // Unknown ids are skipped without a word and do not count towards the page, though they keep
    // their place in the list.
    if (!AccountExists(call, ids[next])) continue;
    JsonValue record = PlayerRecord(call, ids[next]);
    bytes += record.ToString().size();
    records[std::to_string(ids[next])] = std::move(record);
  }
  return records;
}

Reply UploadProfile(Call& call) {
  const Id account = SignerNamedIn(call, key::kId);
  const std::string nickname = TextField(call, key::kNickname, protocol::kMaxNicknameLength);
  // The fields are read and checked as arguments, so a bad one refuses the request before this
  // update runs.
  call.database.Execute(
      "UPDATE profiles SET nickname = ?, search_name = ?, level = ?, rating = ?, bests = ?, social_id = ? "
      "WHERE account = ?",
      nickname, Text::ToLower(nickname), NumberField(call, key::kLevel, 1, kHighestLevel),
      NumberField(call, key::kRating), KindListField(call, key::kBests, {key::kKind, key::kValue}),
      TextField(call, key::kSocialId), account);
  // Read without TextField, whose usual limit is too short for a picture. An empty skin leaves the
  // stored one as it is.
  const std::string& skin = call.request.Field(key::kSkin);
  RequirePicture(skin);
  if (!skin.empty()) call.database.Execute("UPDATE profiles SET skin = ? WHERE account = ?", skin, account);
  StoreWorn(call, account);
  StoreStatistics(call, account);
  return protocol::kNoDataReply;
}

Reply UploadAppearance(Call& call) {
  StoreWorn(call, Signer(call));
  return protocol::kNoDataReply;
}

// Each call adds one win. The first in a mode inserts a count of 1; later ones meet the primary
// key of account and mode and raise it.
Reply ReportMatch(Call& call) {
  // The row's own column is named with its table: PostgreSQL would not know it from the new row's.
  call.database.Execute("INSERT INTO wins VALUES (?, ?, 1) ON CONFLICT DO UPDATE SET count = wins.count + 1",
                        Signer(call), NumberField(call, key::kMode, 0, kHighestMode));
  return protocol::kNoDataReply;
}

// By whole id, or by any part of the nickname; the closest matches come first. The asker's own id finds him, so that
// his row says it is him, while his own name finds only the others who share it.
Reply Search(Call& call) {
  // Brought to the form of search_name, as instr minds the case. The query must not be blank,
  // since an empty one would be found in every name.
  const std::string query = Text::ToLower(Text::Trim(NameField(call, key::kQuery)));
  // A match by id alone has position 0 and comes first. After it, an earlier position wins, then
  // the shorter name: for "an", "anna" at 1 precedes "dan" at 2.
  return PlayerSummaries(call, call.database.Query(R"(
      SELECT account FROM profiles
      WHERE CAST(account AS TEXT) = ?2 OR (account != ?1 AND instr(search_name, ?2) > 0)
      ORDER BY instr(search_name, ?2), length(search_name), account LIMIT ?3)",
                                                   Signer(call), query, kMaxFinds));
}

// The empty social id is the default of players without one, so it must never match. The whole
// list travels as one JSON parameter that json_each unfolds.
JsonList FindBySocialIds(Call& call, Id asker, std::string_view field) {
  return PlayerSummaries(call,
                         call.database.Query(R"(
      SELECT account FROM profiles
      WHERE account != ? AND social_id != '' AND social_id IN (SELECT value FROM json_each(?)) LIMIT ?)",
                                             asker, JsonValue::ListOf(TextListField(call, field)), kMaxRecordsAtOnce));
}

Reply LookUpSocialFriends(Call& call) {
  return FindBySocialIds(call, SignerNamedIn(call, key::kId), key::kIds);
}

Reply Suggest(Call& call) {
  const Id asker = Signer(call);
  const JsonList nearby = call.database.Query(
      "SELECT account FROM profiles WHERE account != ? AND account IN (SELECT CAST(value AS INTEGER) FROM "
      "json_each(?)) LIMIT ?",
      asker, JsonValue::ListOf(IdListField(call, key::kNearby)), kMaxFinds);
  // Ranks by distance in level, then by who was seen last: for level 10, 11 comes before 8.
  // Friends and players without a nickname are left out, and the join also drops those without a
  // presence row.
  const JsonList similar = call.database.Query(R"(
      SELECT account FROM profiles JOIN presence USING (account)
      WHERE account != ?1 AND nickname != '' AND account NOT IN (SELECT friend FROM friendships WHERE account = ?1)
      ORDER BY abs(level - ?2), seen DESC LIMIT ?3)",
                                               asker, NumberField(call, key::kLevel, 1, kHighestLevel), kMaxFinds);
  return JsonObject{{key::kSocialFriends, FindBySocialIds(call, asker, key::kSocialFriends)},
                    {key::kNearby, PlayerSummaries(call, nearby)},
                    {key::kSimilar, PlayerSummaries(call, similar)}};
}

const Action kGetProfile(action::kGetProfile, &GetProfile);
const Action kGetRecords(action::kRecords, &GetRecords);
const Action kUploadProfile(action::kUploadProfile, &UploadProfile);
const Action kUploadAppearance(action::kUploadAppearance, &UploadAppearance);
const Action kReportMatch(action::kReportMatch, &ReportMatch);
const Action kSearch(action::kSearch, &Search);
const Action kLookUpSocialFriends(action::kSocialLookup, &LookUpSocialFriends);
const Action kSuggest(action::kSuggest, &Suggest);

}  // namespace

JsonValue PlayerSummary(Call& call, Id account) {
  // Left joins, because a player without a clan must still give a row; an inner join would make
  // him look like an unknown account.
  const JsonValue row = call.database.QueryRow(R"(
      SELECT nickname, level, skin, rating, name, logo, leader
      FROM profiles LEFT JOIN clan_members USING (account) LEFT JOIN clans ON clans.id = clan WHERE account = ?)",
                                               account);
  if (row.IsNull()) return row;
  const auto text = [&](const char* column) { return row.Get(column).ToText(); };
  return JsonObject{{key::kId, std::to_string(account)}, {key::kNickname, text("nickname")},
                    {key::kLevel, text("level")},        {key::kSkin, text("skin")},
                    {key::kRating, text("rating")},      {key::kClanName, text("name")},
                    {key::kClanLogo, text("logo")},      {key::kLeader, text("leader")}};
}

// Keeps the order of the rows, on which the ranking of search results and suggestions depends.
// Each account costs a query, so callers limit their rows.
JsonList PlayerSummaries(Call& call, const JsonList& rows) {
  JsonList summaries;
  for (const JsonValue& account : FirstColumn(rows))
    summaries.push_back(PlayerSummary(call, account.AsInt64()));
  return summaries;
}

}  // namespace quenzo::server
