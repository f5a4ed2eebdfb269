// Where each player was last seen, and the notices that wait for him.
#pragma once

#include "server/backend/players/fields.h"

namespace quenzo::server {

void MarkOutsideMatch(Call& call, Id account);

// By id. A status names a room, so only the asker's friends and clan-mates are answered for.
JsonObject StatusesOf(Call& call, Id asker, const std::vector<Id>& accounts);
// The same for all the asker's friends, in one query: what every friends poll answers.
JsonObject StatusesOfFriends(Call& call, Id asker);

// Each notice is handed out once.
JsonList TakeNotices(Call& call, Id account);

}  // namespace quenzo::server
