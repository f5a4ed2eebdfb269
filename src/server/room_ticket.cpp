/*
 * Makes and checks tickets of the form account.expiry.hash without keeping a record of them: the
 * check works the hash out again from the first two parts and compares it with the third.
 */
#include "server/room_ticket.h"

#include <fmt/format.h>

#include "engine/base/crypto.h"
#include "engine/base/text.h"

namespace quenzo::server {
namespace {

std::string Mac(ByteView key, std::string_view account, std::string_view expiry) {
  // The lengths keep the fields apart: account 12 with expiry 3 gives `2:121:3`, account 1 with
  // expiry 23 gives `1:12:23`.
  return Hex::Encode(
      Crypto::HmacSha256(key, fmt::format("room ticket:{}:{}{}:{}", account.size(), account, expiry.size(), expiry)));
}

}  // namespace

std::string IssueRoomTicket(ByteView key, std::string_view account, std::int64_t expiry) {
  const std::string expires = std::to_string(expiry);
  return fmt::format("{}.{}.{}", account, expires, Mac(key, account, expires));
}

std::optional<std::string> CheckRoomTicket(ByteView key, std::string_view ticket, std::int64_t now) {
  const std::vector<std::string> parts = Text::Split(ticket, '.');
  if (parts.size() != 3 || parts[0].empty() || !TryParse<std::int64_t>(parts[0])) return std::nullopt;
  const std::optional<std::int64_t> expiry = TryParse<std::int64_t>(parts[1]);
  // An expiry too far ahead is refused as well: at 1000, only 1000 to 1120 passes.
  if (!expiry || *expiry < now || *expiry > now + kRoomTicketSeconds) return std::nullopt;
  if (!Crypto::ConstantTimeEquals(Mac(key, parts[0], parts[1]), parts[2])) return std::nullopt;
  return parts[0];
}

}  // namespace quenzo::server
