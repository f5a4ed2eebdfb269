// Private messages, which travel with the friends poll.
#pragma once

#include "server/backend/players/fields.h"

namespace quenzo::server {

// Takes the poll's outbox and the ids of the messages that the game has stored, and answers the outbox's confirmations
// together with the messages that still wait for the account.
JsonObject ExchangeMessages(Call& call, Id account);

}  // namespace quenzo::server
