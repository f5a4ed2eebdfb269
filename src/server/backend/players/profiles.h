// What players publish about themselves, and the ways of finding one another.
#pragma once

#include "server/backend/players/fields.h"

namespace quenzo::server {

// Id, nickname, level, skin, rating, and the clan's name, logo and leader, all as texts. Null for an unknown account.
JsonValue PlayerSummary(Call& call, Id account);
// The same for each row's first column.
JsonList PlayerSummaries(Call& call, const JsonList& rows);

}  // namespace quenzo::server
