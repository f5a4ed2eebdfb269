// The back-end's store, as its handlers see it. Values go in as bound parameters only, and rows come out as JSON
// objects keyed by column name. The engine that keeps the rows sits behind `StoreConnection`; everything that belongs
// to one engine alone lives in that engine's module (sqlite_store.cpp, postgresql_store.cpp). Statements are written in
// SQLite's dialect; the PostgreSQL module turns what differs mechanically, and a step of the schema that cannot be
// turned so (a trigger) is written once for each engine.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>

#include "engine/base/json.h"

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

// Two writers that ran beside one another could not both be kept as though one had come after the other: the one
// that sees it has changed nothing, and its work is begun again. Only a store that lets writers run together throws it.
class WriteConflict : public std::exception {
 public:
  const char* what() const noexcept override { return "a write that conflicted with another"; }
};

// A statement that would change the store was run in a transaction begun only to read. The work is begun again, as a
// writer. No handler catches it: it is no failure.
class WriteNeeded : public std::exception {
 public:
  const char* what() const noexcept override { return "a write in a reading transaction"; }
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
  // A step that the engines cannot share, such as a trigger: each runs its own script.
  Migration(std::string area, int version, Sql sqlite, Sql postgresql);
};

enum class Engine { Sqlite, Postgresql };

// One connection to a store, used by one thread at a time.
class StoreConnection {
 public:
  virtual ~StoreConnection() = default;

  virtual Engine engine() const = 0;

  // Runs one statement, each '?' taking the next value. Throws WriteNeeded, before it changes anything, for a
  // statement that would write when `mayWrite` is false.
  virtual JsonList Run(Sql sql, std::span<const JsonValue> values, bool mayWrite) = 0;
  // Statements without values, one after another.
  virtual void RunScript(Sql script) = 0;
  // Of the last statement run.
  virtual int ChangedRows() = 0;
  virtual std::int64_t LastRowId() = 0;

  // A reading transaction sees one state of the store throughout and waits for nobody; a writing one waits until no
  // other writer holds the store.
  virtual void Begin(bool writing) = 0;
  virtual void Commit() = 0;
  // Never throws.
  virtual void Rollback() noexcept = 0;
};

// Where the back-end's state is kept. Any thread may ask for a connection.
class Store {
 public:
  virtual ~Store() = default;

  virtual std::unique_ptr<StoreConnection> Connect() = 0;
  // Whether other servers may use the store at the same time: what they must agree on (the nonces, the allowances)
  // is then kept in the store rather than in each server's memory, and writers run beside one another, each begun
  // again when it conflicts (WriteConflict).
  virtual bool shared() const { return false; }
};

// Brings the store that `connection` reaches up to date, in a writing transaction of its own. Refuses one written by a
// newer server.
void Migrate(StoreConnection& connection);

// What a handler reads and writes through: one connection, inside the transaction that the back-end began for it.
class Database {
 public:
  // With no connection, every statement throws InvalidOperation.
  Database(StoreConnection* connection, bool writing) : connection_(connection), writing_(writing) {}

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
    return Connection().ChangedRows();
  }
  // Answers the new row's id.
  template <class... Values>
  std::int64_t Insert(Sql sql, const Values&... values) {
    Query(sql, values...);
    return Connection().LastRowId();
  }

  // Whether this transaction may write.
  bool writing() const { return writing_; }
  // For work outside the store that only a writer may do (counting a stranger's allowance): throws WriteNeeded in a
  // reading transaction, so that the work is done once, by the writer.
  void RequireWriting() const;

  // Everything `work` does is kept, or, if it throws, none of it; the transaction around it goes on either way.
  void Transaction(const std::function<void()>& work);

 private:
  JsonList Run(Sql sql, std::initializer_list<JsonValue> values);
  StoreConnection& Connection();

  StoreConnection* connection_;
  bool writing_;
};

}  // namespace quenzo::server
