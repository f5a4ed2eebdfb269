// Clans. Only a leader changes one, and nobody joins without an invitation.
#pragma once

#include "server/backend/players/fields.h"

namespace quenzo::server {

std::optional<Id> ClanOf(Call& call, Id account);
// Id, name, logo and leader, all as texts.
JsonValue ClanSummary(Call& call, Id clan);

}  // namespace quenzo::server
