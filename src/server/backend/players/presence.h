// Where each player was last seen, and the notices that wait for him.
#pragma once

#include "server/backend/players/fields.h"

namespace quenzo::server {

void MarkOutsideMatch(Call& call, Id account);

// By id. A status names a room, so only the asker's friends and clan-mates are answered for.
JsonObject StatusesOf(Call& call, Id asker, const std::vector<Id>& accounts);

// Each notice is handed out once.
JsonList TakeNotices(Call& call, Id account);

}  // namespace quenzo::server
