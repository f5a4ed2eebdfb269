// The back-end's SQLite database. Values go in as bound parameters only, and rows come out as JSON objects keyed by
// column name. One thread at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/base/json.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quenzo::server {

class DatabaseError : public Error {
 public:
  using Error::Error;
};

// The file is not a database, or is one no longer whole.
class DamagedDatabase : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

// A statement fixed at compile time, so that nothing from a request can become part of one.
struct Sql {
  consteval Sql(const char* literal) : text(literal) {}

  const char* text;
};

// One step of an area's schema, declared as a constant in that area's source file. An area's steps are numbered from 1;
// a database runs those it has not seen when it is opened. Once released, a step is never edited: add the next one.
class Migration {
 public:
  Migration(std::string area, int version, Sql script);
};

class Database {
 public:
  // Creates the file if need be and brings it up to date. Refuses one written by a newer server, and throws
  // DamagedDatabase for one that cannot be read.
  explicit Database(const std::filesystem::path& file);
  // The same, but a damaged file and its side files are set aside and the database begins anew.
  static Database OpenSettingAsideDamage(const std::filesystem::path& file);

  // Each '?' takes the next value. Flags are stored as 0 or 1, lists and objects as JSON text.
  template <class... Values>
  JsonList Query(Sql sql, const Values&... values) {
    return Run(sql, {JsonValue(values)...});
  }
  // The first row, or null.
  template <class... Values>
  JsonValue QueryRow(Sql sql, const Values&... values) {
    JsonList rows = Query(sql, values...);
    return rows.empty() ? JsonValue() : std::move(rows.front());
  }
  // The first column of the first row, or null.
  template <class... Values>
  JsonValue QueryValue(Sql sql, const Values&... values) {
    const JsonValue row = QueryRow(sql, values...);
    return row.IsNull() ? row : row.AsObject().begin()->second;
  }
  // Answers how many rows were changed.
  template <class... Values>
  int Execute(Sql sql, const Values&... values) {
    Query(sql, values...);
    return ChangedRows();
  }
  // Answers the new row's id.
  template <class... Values>
  std::int64_t Insert(Sql sql, const Values&... values) {
    Query(sql, values...);
    return LastRowId();
  }

  // Everything `work` does is kept, or, if it throws, none of it.
  void Transaction(const std::function<void()>& work);

 private:
  JsonList Run(Sql sql, std::initializer_list<JsonValue> values);
  void RunScript(Sql script);
  void Migrate();
  int ChangedRows() const;
  std::int64_t LastRowId() const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
  // Each statement is compiled once and kept, by its text, which is fixed at compile time. Declared after the
  // connection, so that they are finalized before it closes.
  std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> statements_;
};

}  // namespace quenzo::server
