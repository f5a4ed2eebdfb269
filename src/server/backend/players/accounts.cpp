#include "server/backend/players/accounts.h"

#include <atomic>
#include <cstring>

#include "engine/base/crypto.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "protocol/backend/configuration.h"
#include "server/backend/players/clans.h"
#include "server/backend/players/policy.h"
#include "server/backend/players/presence.h"
#include "server/backend/room_registry.h"
#include "server/backend/signatures.h"
#include "server/room_ticket.h"

namespace quenzo::server {
namespace {

constexpr Id kLowestAccountId = 10'000'000;
constexpr Id kAccountIdCount = 90'000'000;
constexpr std::size_t kTokenBytes = 16;
constexpr int kTokenLifeSeconds = 600;
// Devices beyond these are forgotten, the first seen first.
constexpr int kMostTokens = 100'000;
constexpr int kMostSegmentDevices = 1'000'000;

const Migration kTables("accounts", 1, R"(
  CREATE TABLE accounts (
    id INTEGER PRIMARY KEY,
    device TEXT NOT NULL,
    server_code INTEGER NOT NULL DEFAULT 0,
    startup_flags INTEGER NOT NULL DEFAULT 0,
    last_gift INTEGER NOT NULL);
  CREATE TABLE registration_tokens (token TEXT PRIMARY KEY, issued INTEGER NOT NULL);
  CREATE TABLE segments (device TEXT PRIMARY KEY, name TEXT NOT NULL))");

// Kept as accounts come and go, since counting them would read the whole table. PostgreSQL counts once a statement:
// each update of the one row leaves a version of it behind until the transaction ends, and a row's count of them would
// make an insert of many accounts take time that grows with their square.
const Migration kCount("accounts", 2, R"(
  CREATE TABLE account_count (total INTEGER NOT NULL);
  INSERT INTO account_count SELECT count(*) FROM accounts;
  CREATE TRIGGER accounts_counted_in AFTER INSERT ON accounts BEGIN UPDATE account_count SET total = total + 1; END;
  CREATE TRIGGER accounts_counted_out AFTER DELETE ON accounts BEGIN UPDATE account_count SET total = total - 1; END)",
                       R"(
  CREATE TABLE account_count (total INTEGER NOT NULL);
  INSERT INTO account_count SELECT count(*) FROM accounts;
  CREATE FUNCTION accounts_counted_in() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
    UPDATE account_count SET total = total + (SELECT count(*) FROM added);
    RETURN NULL;
  END $$;
  CREATE FUNCTION accounts_counted_out() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
    UPDATE account_count SET total = total - (SELECT count(*) FROM removed);
    RETURN NULL;
  END $$;
  CREATE TRIGGER accounts_counted_in AFTER INSERT ON accounts REFERENCING NEW TABLE AS added
    FOR EACH STATEMENT EXECUTE FUNCTION accounts_counted_in();
  CREATE TRIGGER accounts_counted_out AFTER DELETE ON accounts REFERENCING OLD TABLE AS removed
    FOR EACH STATEMENT EXECUTE FUNCTION accounts_counted_out())");

// The last ask that found the gift due, and what it was told.
const Migration kGiftClaims("accounts", 3, R"(
  ALTER TABLE accounts ADD COLUMN gift_claim TEXT NOT NULL DEFAULT '';
  ALTER TABLE accounts ADD COLUMN gift_claim_seconds INTEGER NOT NULL DEFAULT 0)");
constexpr std::size_t kLongestClaim = 64;

// Said to the operator once an hour at most while new accounts are refused.
std::atomic<std::int64_t> lastFullWarning = 0;
constexpr std::int64_t kFullWarningSeconds = 60 * 60;

std::uint32_t RandomBelow(std::size_t bound) {
  std::uint32_t value = 0;
  std::memcpy(&value, Crypto::RandomBytes(sizeof(value)).data(), sizeof(value));
  return value % bound;
}

void DropOldTokens(Call& call) {
  call.database.Execute("DELETE FROM registration_tokens WHERE issued < ?",
                        call.now.ToUnixSeconds() - kTokenLifeSeconds);
}

Reply IssueToken(Call& call) {
  DropOldTokens(call);
  ChargeStranger(call);
  const std::string token = Hex::Encode(Crypto::RandomBytes(kTokenBytes));
  const std::int64_t row =
      call.database.Insert("INSERT INTO registration_tokens VALUES (?, ?)", token, call.now.ToUnixSeconds());
  call.database.Execute("DELETE FROM registration_tokens WHERE rowid <= ?", row - kMostTokens);
  return token;
}

Reply Register(Call& call) {
  DropOldTokens(call);
  Require(call.database.Execute("DELETE FROM registration_tokens WHERE token = ?", call.signer) == 1,
          "an unknown or used token");
  const Id account = CreateAccount(call, NameField(call, key::kDevice));
  BindOfferedKey(call, account);
  return std::to_string(account);
}

// An id that this server never gave out is answered with a new one, which the game then keeps. An account made before
// accounts had keys is bound to the key of its first sign-in.
Reply SignIn(Call& call) {
  const std::int64_t flags = NumberField(call, key::kStartupFlags);
  const Id account = SignerAccount(call.signer).value_or(0);
  if (!AccountExists(call, account)) {
    ChargeStranger(call);
    const Id made = CreateAccount(call);
    BindOfferedKey(call, made);
    return std::to_string(made);
  }
  BindOfferedKey(call, account);
  call.database.Execute("UPDATE accounts SET startup_flags = ? WHERE id = ?", flags, account);
  MarkOutsideMatch(call, account);
  const std::optional<Id> clan = ClanOf(call, account);
  return clan ? ClanSummary(call, *clan) : JsonValue(JsonObject());
}

Reply IssueTicket(Call& call) {
  const Id account = Signer(call);
  return TicketReply(
      call, IssueRoomTicket(call.ticketKey, std::to_string(account), call.now.ToUnixSeconds() + kRoomTicketSeconds));
}

Reply TellTime(Call& call) {
  return std::to_string(call.now.ToUnixSeconds());
}

// There is no separate claim, so saying that the gift is due starts the next wait. The same ask made again, because
// its answer was lost on the way, is told the same, and starts nothing new.
Reply CheckGift(Call& call) {
  const Id account = SignerNamedIn(call, key::kId);
  const std::string claim = call.request.Field(key::kClaim, "");
  if (claim.size() > kLongestClaim) throw Refusal("The claim is too long");
  const std::int64_t now = call.now.ToUnixSeconds();
  if (!claim.empty()) {
    const std::string known =
        call.database.QueryValue("SELECT gift_claim FROM accounts WHERE id = ?", account).ToText();
    if (known == claim) {
      return JsonObject{
          {key::kSeconds,
           call.database.QueryValue("SELECT gift_claim_seconds FROM accounts WHERE id = ?", account).AsInt64()}};
    }
  }
  const std::int64_t elapsed =
      now - call.database.QueryValue("SELECT last_gift FROM accounts WHERE id = ?", account).AsInt64();
  if (elapsed > protocol::kGiftIntervalSeconds) {
    call.database.Execute("UPDATE accounts SET last_gift = ?, gift_claim = ?, gift_claim_seconds = ? WHERE id = ?", now,
                          claim, elapsed, account);
  }
  return JsonObject{{key::kSeconds, elapsed}};
}

// An unknown account is in good standing: it is about to be replaced at its sign-in.
Reply TellServerCode(Call& call) {
  const Id account = IdField(call, key::kId);
  return std::to_string(call.database.QueryValue("SELECT server_code FROM accounts WHERE id = ?", account).ToInt());
}

// A device keeps the segment that it first drew.
Reply AssignSettings(Call& call) {
  const std::string device = NameField(call, key::kDevice);
  const JsonValue assigned = call.database.QueryValue("SELECT name FROM segments WHERE device = ?", device);
  if (!assigned.IsNull()) return assigned.AsString();
  const std::vector<std::string> segments = Policy(call).Segments();
  if (segments.empty()) return protocol::kNoDocumentReply;
  ChargeStranger(call);
  const std::string& drawn = segments[RandomBelow(segments.size())];
  const std::int64_t row = call.database.Insert("INSERT INTO segments VALUES (?, ?)", device, drawn);
  call.database.Execute("DELETE FROM segments WHERE rowid <= ?", row - kMostSegmentDevices);
  return drawn;
}

const Action kIssueToken(action::kToken, &IssueToken, Action::Access::Open);
const Action kAssignSettings(action::kAssignSettings, &AssignSettings, Action::Access::Open);
const Action kRegister(action::kRegister, &Register, Action::Access::Binding);
const Action kSignIn(action::kSignIn, &SignIn, Action::Access::Binding);
const Action kTellTime(action::kTime, &TellTime, Action::Access::Open);
const Action kCheckGift(action::kCheckGift, &CheckGift);
const Action kIssueTicket(action::kRoomTicket, &IssueTicket);
const Route kBackupTime(Method::Post, protocol::path::kBackupTime, &TellTime);
const Route kServerCode(Method::Post, protocol::kServerCodePath, &TellServerCode);

}  // namespace

Id CreateAccount(Call& call, const std::string& device) {
  if (CountAccounts(call) >= kMostAccounts) {
    const std::int64_t now = call.now.ToUnixSeconds();
    if (now - lastFullWarning.exchange(now) >= kFullWarningSeconds) {
      Log::Warning("The server has {} accounts, as many as it keeps: it makes no new one", kMostAccounts);
    }
    throw Refusal("the server keeps no more accounts");
  }
  Id account = 0;
  do {
    account = kLowestAccountId + RandomBelow(kAccountIdCount);
  } while (AccountExists(call, account));
  call.database.Execute("INSERT INTO accounts (id, device, last_gift) VALUES (?, ?, ?)", account, device,
                        call.now.ToUnixSeconds());
  call.database.Execute("INSERT INTO profiles (account) VALUES (?)", account);
  MarkOutsideMatch(call, account);
  return account;
}

std::int64_t CountAccounts(Call& call) {
  return call.database.QueryValue("SELECT total FROM account_count").AsInt64();
}

bool AccountExists(Call& call, Id account) {
  return !call.database.QueryRow("SELECT 1 FROM accounts WHERE id = ?", account).IsNull();
}

Id Signer(Call& call) {
  return AccountField(call, protocol::kSignerField);
}

Id AccountField(Call& call, std::string_view name) {
  const Id account = IdField(call, name);
  Require(AccountExists(call, account), "no such account");
  return account;
}

Id SignerNamedIn(Call& call, std::string_view name) {
  const Id account = Signer(call);
  Require(IdField(call, name) == account, "a request on behalf of another player");
  return account;
}

}  // namespace quenzo::server
