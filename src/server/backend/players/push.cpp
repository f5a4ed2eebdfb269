// Devices' push tokens, and the pushes that would go to them. No push service is connected, so those stay in their
// table.
#include "server/backend/players/accounts.h"
#include "server/backend/players/friends.h"

namespace quenzo::server {
namespace {

// One limit serves devices, accounts and withdrawals, so that a token short enough to register is
// also short enough to be withdrawn.
constexpr int kMaxTokenLength = 256;
// The devices beyond these are forgotten, the longest unheard-of first.
constexpr int kMostDevices = 1'000'000;

// A device or an account holds one token at a time, and pushes keeps one row for each pair of
// recipient and sender.
const Migration kTables("push", 1, R"(
  CREATE TABLE device_push_tokens (device TEXT PRIMARY KEY, token TEXT NOT NULL);
  CREATE TABLE account_push_tokens (account INTEGER PRIMARY KEY REFERENCES accounts, token TEXT NOT NULL);
  CREATE TABLE pushes (
    recipient INTEGER REFERENCES accounts,
    sender INTEGER REFERENCES accounts,
    nickname TEXT NOT NULL,
    time INTEGER NOT NULL,
    PRIMARY KEY (recipient, sender)))");

Reply RegisterDevice(Call& call) {
  const std::string device = NameField(call, key::kDevice);
  const std::string token = NameField(call, key::kToken, kMaxTokenLength);
  ChargeStranger(call);
  // Replacing a device's row gives it a new, higher row number, so a device that registers again
  // counts as the youngest. Row 1,000,005 therefore deletes the rows up to 5.
  const std::int64_t row =
      call.database.Insert("INSERT OR REPLACE INTO device_push_tokens VALUES (?, ?)", device, token);
  call.database.Execute("DELETE FROM device_push_tokens WHERE rowid <= ?", row - kMostDevices);
  return protocol::kNoDataReply;
}

// Answers how many registrations went.
Reply Withdraw(Call& call) {
  const std::string token = TextField(call, key::kToken, kMaxTokenLength);
  // The same token may stand under several devices and accounts: one device row and two account
  // rows answer 3.
  return std::to_string(call.database.Execute("DELETE FROM device_push_tokens WHERE token = ?", token) +
                        call.database.Execute("DELETE FROM account_push_tokens WHERE token = ?", token));
}

Reply CheckDevice(Call& call) {
  const JsonValue row =
      call.database.QueryRow("SELECT 1 FROM device_push_tokens WHERE device = ?", NameField(call, key::kDevice));
  return row.IsNull() ? "unknown" : "registered";
}

Reply RegisterAccount(Call& call) {
  call.database.Execute("INSERT OR REPLACE INTO account_push_tokens VALUES (?, ?)", SignerNamedIn(call, key::kPlayer),
                        NameField(call, key::kToken, kMaxTokenLength));
  return protocol::kNoDataReply;
}

Reply PushInvitation(Call& call) {
  const Id sender = SignerNamedIn(call, key::kPlayer);
  const Id recipient = IdField(call, key::kTarget);
  Require(AreFriends(call, sender, recipient), "an invitation to a stranger");
  // The SELECT finds no row for a recipient without an account token, so nothing is stored and the
  // reply is the same. A second invitation from the same sender replaces the first, with its
  // nickname and time.
  call.database.Execute(
      "INSERT OR REPLACE INTO pushes SELECT account, ?, ?, ? FROM account_push_tokens WHERE account = ?", sender,
      TextField(call, key::kNickname), call.now.ToUnixSeconds(), recipient);
  return protocol::kNoDataReply;
}

const Route kRegisterDevice(Method::Post, protocol::path::kPushToken, &RegisterDevice);
const Route kWithdraw(Method::Post, protocol::path::kPushWithdraw, &Withdraw);
const Route kCheckDevice(Method::Post, protocol::path::kPushCheck, &CheckDevice);
// Handlers that act for an account take Access::Signed, because they read the signer.
const Route kRegisterAccount(Method::Post, protocol::path::kPushRegister, &RegisterAccount, Access::Signed);
const Route kPushInvitation(Method::Post, protocol::path::kPushInvite, &PushInvitation, Access::Signed);

}  // namespace
}  // namespace quenzo::server
