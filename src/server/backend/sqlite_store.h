// The back-end's state in one SQLite file, in write-ahead mode: each connection reads beside the others and beside the
// one writer.
#pragma once

#include "server/backend/database.h"

namespace quenzo::server {

// Creates the file if need be and brings it up to date. Refuses one written by a newer server, and throws
// DamagedDatabase for one that cannot be read; with `setAsideDamage`, a damaged file and its side files are set aside
// and the store begins anew.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file, bool setAsideDamage = false);

}  // namespace quenzo::server
