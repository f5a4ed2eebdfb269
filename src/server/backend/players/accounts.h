// Players' accounts: registration, sign-in, the clock, the daily gift, and what the server says of a device.
#pragma once

#include "server/backend/players/fields.h"

namespace quenzo::server {

// Registrations and sign-ins of ids that the server never gave out make accounts without an account's signature, so
// their number has a bound. Each address also has its allowance of them (`ChargeStranger`).
inline constexpr std::int64_t kMostAccounts = 5'000'000;

// The id is random, so that a game which outlives its server's database does not sign in as somebody else. Refuses
// the request once the server has kMostAccounts.
Id CreateAccount(Call& call, const std::string& device = {});
std::int64_t CountAccounts(Call& call);
bool AccountExists(Call& call, Id account);

// These refuse the request when there is no such account.
Id Signer(Call& call);
Id AccountField(Call& call, std::string_view name);
// The signer, who must also be the account that the field names.
Id SignerNamedIn(Call& call, std::string_view name);

}  // namespace quenzo::server
