// Players' accounts: registration, sign-in, the clock, the daily gift, and what the server says of a device.
#pragma once

#include "server/backend/players/fields.h"

namespace quenzo::server {

// The id is random, so that a game which outlives its server's database does not sign in as somebody else.
Id CreateAccount(Call& call, const std::string& device = {});
bool AccountExists(Call& call, Id account);

// These refuse the request when there is no such account.
Id Signer(Call& call);
Id AccountField(Call& call, std::string_view name);
// The signer, who must also be the account that the field names.
Id SignerNamedIn(Call& call, std::string_view name);

}  // namespace quenzo::server
