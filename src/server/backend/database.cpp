/*
 * Collects the schema steps that areas declare, brings a store up to date with them, and passes
 * handlers' statements on to their connection. The declared steps sit in one table for the whole
 * process, so a step must be registered before Migrate runs to be seen by it. Database hands its
 * writing flag down with each statement, and nests savepoints inside the transaction that its
 * caller began.
 */
#include "server/backend/database.h"

#include <fmt/format.h>

#include <map>

namespace quenzo::server {
namespace {

struct Step {
  Sql sqlite;
  Sql postgresql;
};

// Scripts by area, then by version.
std::map<std::string, std::map<int, Step>>& Migrations() {
  // Built at first use, because a Migration constant in another source file may be constructed
  // before this file's own statics would be.
  static std::map<std::string, std::map<int, Step>> migrations;
  return migrations;
}

}  // namespace

Migration::Migration(std::string area, int version, Sql script) : Migration(std::move(area), version, script, script) {}

Migration::Migration(std::string area, int version, Sql sqlite, Sql postgresql) {
  if (!Migrations()[area].emplace(version, Step{sqlite, postgresql}).second) {
    throw InvalidOperation(fmt::format("step {} of the {} schema is declared twice", version, area));
  }
}

void Migrate(StoreConnection& connection) {
  connection.Begin(true);
  try {
    Database database(&connection, true);
    connection.RunScript(
        "CREATE TABLE IF NOT EXISTS schema_versions (area TEXT PRIMARY KEY, version INTEGER NOT NULL)");
    for (const auto& [area, steps] : Migrations()) {
      const int stored = database.QueryValue("SELECT version FROM schema_versions WHERE area = ?", area).ToInt();
      const int latest = steps.rbegin()->first;
      if (stored > latest) throw DatabaseError(fmt::format("its {} tables were written by a newer server", area));
      // With 2 stored and 4 the latest, steps 3 and 4 run. Each number between is looked up, so an
      // area's steps must leave no gap.
      for (int version = stored + 1; version <= latest; ++version) {
        const Step& step = At(steps, version);
        connection.RunScript(connection.engine() == Engine::Postgresql ? step.postgresql : step.sqlite);
      }
      database.Execute("INSERT OR REPLACE INTO schema_versions VALUES (?, ?)", area, latest);
    }
    connection.Commit();
  } catch (...) {
    // One transaction covers the whole loop, so a failure in a later area also undoes the steps
    // and versions of the earlier ones.
    connection.Rollback();
    throw;
  }
}

void Database::RequireWriting() const {
  if (!writing_) throw WriteNeeded();
}

void Database::Transaction(const std::function<void()>& work) {
  StoreConnection& connection = Connection();
  connection.RunScript("SAVEPOINT work");
  try {
    work();
    connection.RunScript("RELEASE work");
  } catch (...) {
    try {
      connection.RunScript("ROLLBACK TO work");
      // Rolling back to a savepoint leaves it open, so it has to be released as well.
      connection.RunScript("RELEASE work");
    } catch (const DatabaseError&) {
      // The transaction around it is undone all the same.
    }
    // Passes on what `work` threw, even when the rollback itself failed above.
    throw;
  }
}

JsonList Database::Run(Sql sql, std::initializer_list<JsonValue> values) {
  return Connection().Run(sql, std::span(values.begin(), values.size()), writing_);
}

StoreConnection& Database::Connection() {
  if (!connection_) throw InvalidOperation("this work has no database");
  return *connection_;
}

}  // namespace quenzo::server
