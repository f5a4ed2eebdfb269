/*
 * Defines how PostgresqlLibrary opens libpq.so.5, with the reason given when it cannot be.
 */
#include "server/backend/postgresql_library.h"

#include "engine/base/shared_library.h"

namespace quenzo::server {

QUENZO_LIBRARY_GET(PostgresqlLibrary, QUENZO_POSTGRESQL_FUNCTIONS, "libpq.so.5",
                   "a server needs it to keep its state in a PostgreSQL database")

}  // namespace quenzo::server
