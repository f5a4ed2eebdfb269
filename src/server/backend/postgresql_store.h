// The back-end's state in a PostgreSQL database, which several servers, on this machine or others, may share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/backend/database.h"

namespace quenzo::server {

// Whether `database` names a PostgreSQL database: a URL that begins postgresql:// or postgres://.
bool IsPostgresqlUrl(std::string_view database);

// Connects to the database that `url` names (libpq's connection URL; a password is best kept in ~/.pgpass or
// PGPASSFILE rather than in the URL) and brings it up to date, while no other server does the same. Refuses one
// written by a newer server. Errors name the host, port and database, never the password.
std::unique_ptr<Store> OpenPostgresqlStore(const std::string& url);

// How a statement in SQLite's dialect reads in PostgreSQL's, for a table whose shape is known. Exposed for tests.
struct TableShape {
  std::vector<std::string> columns;  // In order, the store's own row number left out.
  std::vector<std::string> key;      // The primary key's columns.
  std::string rowId;                 // The column that numbers the rows: "rowid", or the table's integer key.
};
struct TranslatedStatement {
  std::string text;
  int parameters = 0;
  bool writes = false;
  bool changesSchema = false;
  bool returnsRowId = false;    // Its rows are the new rows' numbers (an INSERT).
  bool takesLastRowId = false;  // last_insert_rowid() is one more value, after the statement's own.
};
using ShapeOf = std::function<TableShape(const std::string& table)>;
TranslatedStatement TranslateForPostgresql(std::string_view sql, const ShapeOf& shapeOf);
// Statements one by one, at each ';' outside quotes.
std::vector<std::string> SplitStatements(std::string_view script);

}  // namespace quenzo::server
