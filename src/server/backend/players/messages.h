// Private messages, which travel with the friends poll.
#pragma once

#include "server/backend/players/fields.h"

namespace quenzo::server {

// Takes the poll's outbox, and answers its confirmations together with the messages that waited for the account.
JsonObject ExchangeMessages(Call& call, Id account);

}  // namespace quenzo::server
