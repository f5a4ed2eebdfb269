// Friendships, the requests that lead to them, and the poll that tells a player of both.
#pragma once

#include "server/backend/players/fields.h"

namespace quenzo::server {

bool AreFriends(Call& call, Id account, Id other);
int CountFriends(Call& call, Id account);

}  // namespace quenzo::server
