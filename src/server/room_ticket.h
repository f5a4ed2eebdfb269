// The ticket with which a player joins rooms as his account: the account, when it expires, and the back-end's keyed
// hash of both. The back-end issues it to the account's signed request; the room service checks it at the greeting.
#pragma once

#include <optional>
#include <string>

#include "engine/base/bytes.h"

namespace quenzo::server {

inline constexpr int kRoomTicketSeconds = 120;

std::string IssueRoomTicket(ByteView key, std::string_view account, std::int64_t expiry);
// The account, unless the ticket is malformed, forged or expired at `now`.
std::optional<std::string> CheckRoomTicket(ByteView key, std::string_view ticket, std::int64_t now);

}  // namespace quenzo::server
