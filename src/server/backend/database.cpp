#include "server/backend/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <map>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace quenzo::server {
namespace {

constexpr int kBusyTimeoutMilliseconds = 5000;

// Scripts by area, then by version.
std::map<std::string, std::map<int, Sql>>& Migrations() {
  static std::map<std::string, std::map<int, Sql>> migrations;
  return migrations;
}

bool IsDamage(int status) {
  const int primary = status & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void Check(sqlite3* connection, bool succeeded, Sql sql) {
  if (succeeded) return;
  const std::string message = fmt::format("{} (in: {})", sqlite3_errmsg(connection), sql.text);
  if (IsDamage(sqlite3_extended_errcode(connection))) throw DamagedDatabase(message);
  throw DatabaseError(message);
}

int Bind(sqlite3_stmt* statement, int index, const JsonValue& value) {
  if (value.IsNull()) return sqlite3_bind_null(statement, index);
  if (value.IsBool() || value.IsInt()) return sqlite3_bind_int64(statement, index, value.ToInt64());
  if (value.IsDouble()) return sqlite3_bind_double(statement, index, value.AsDouble());
  const std::string text = value.ToText();
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

JsonValue ReadColumn(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return nullptr;
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string_view(text, sqlite3_column_bytes(statement, column));
    }
  }
}

JsonObject ReadRow(sqlite3_stmt* statement) {
  JsonObject row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    row[sqlite3_column_name(statement, column)] = ReadColumn(statement, column);
  }
  return row;
}

}  // namespace

Migration::Migration(std::string area, int version, Sql script) {
  if (!Migrations()[area].emplace(version, script).second) {
    throw InvalidOperation(fmt::format("step {} of the {} schema is declared twice", version, area));
  }
}

Database::Database(const std::filesystem::path& file) : connection_(nullptr, &sqlite3_close) {
  // It holds private messages and push tokens; SQLite gives its side files the same permissions.
  Files::CreateFolders(file.parent_path());
  if (!std::filesystem::exists(file)) OpenFile(file, FileAccess::OwnerOnly).Sync();

  sqlite3* opened = nullptr;
  const int status = sqlite3_open(file.c_str(), &opened);
  connection_.reset(opened);
  try {
    if (IsDamage(status)) throw DamagedDatabase(sqlite3_errstr(status));
    if (status != SQLITE_OK) throw DatabaseError(sqlite3_errstr(status));
    sqlite3_busy_timeout(opened, kBusyTimeoutMilliseconds);
    RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
    Transaction([this] { Migrate(); });
  } catch (const DamagedDatabase& error) {
    throw DamagedDatabase(fmt::format("cannot use {}: {}", file.string(), error.what()));
  } catch (const DatabaseError& error) {
    throw DatabaseError(fmt::format("cannot use {}: {}", file.string(), error.what()));
  }
}

Database Database::OpenSettingAsideDamage(const std::filesystem::path& file) {
  try {
    return Database(file);
  } catch (const DamagedDatabase& error) {
    const std::filesystem::path aside = Files::SetAside(file);
    // The side files belong to the damaged copy, and would be read into the new one.
    for (const char* side : {"-wal", "-shm"}) {
      std::error_code ignored;
      std::filesystem::remove(file.string() + side, ignored);
    }
    Log::Warning("{}; it was kept as {} and the server begins with none", error.what(), aside.filename().string());
    return Database(file);
  }
}

void Database::Migrate() {
  RunScript("CREATE TABLE IF NOT EXISTS schema_versions (area TEXT PRIMARY KEY, version INTEGER NOT NULL)");
  for (const auto& [area, steps] : Migrations()) {
    const int stored = QueryValue("SELECT version FROM schema_versions WHERE area = ?", area).ToInt();
    const int latest = steps.rbegin()->first;
    if (stored > latest) throw DatabaseError(fmt::format("its {} tables were written by a newer server", area));
    for (int version = stored + 1; version <= latest; ++version)
      RunScript(At(steps, version));
    Execute("INSERT OR REPLACE INTO schema_versions VALUES (?, ?)", area, latest);
  }
}

void Database::Transaction(const std::function<void()>& work) {
  RunScript("SAVEPOINT work");
  try {
    work();
    RunScript("RELEASE work");
  } catch (...) {
    sqlite3_exec(connection_.get(), "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
    throw;
  }
}

JsonList Database::Run(Sql sql, std::initializer_list<JsonValue> values) {
  sqlite3* connection = connection_.get();
  auto cached = statements_.find(sql.text);
  if (cached == statements_.end()) {
    sqlite3_stmt* compiled = nullptr;
    Check(connection, sqlite3_prepare_v2(connection, sql.text, -1, &compiled, nullptr) == SQLITE_OK, sql);
    cached = statements_
                 .emplace(sql.text, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>(compiled, &sqlite3_finalize))
                 .first;
  }
  sqlite3_stmt* prepared = cached->second.get();
  // Ready for the next use however this one ends; a statement left running would hold its read open.
  const auto reset = [](sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  };
  const std::unique_ptr<sqlite3_stmt, decltype(reset)> rewind(prepared, reset);
  if (sqlite3_bind_parameter_count(prepared) != std::ssize(values)) {
    throw DatabaseError(fmt::format("{} values do not fit: {}", values.size(), sql.text));
  }
  int index = 0;
  for (const JsonValue& value : values)
    Check(connection, Bind(prepared, ++index, value) == SQLITE_OK, sql);

  JsonList rows;
  int status = SQLITE_OK;
  while ((status = sqlite3_step(prepared)) == SQLITE_ROW)
    rows.push_back(ReadRow(prepared));
  Check(connection, status == SQLITE_DONE, sql);
  return rows;
}

void Database::RunScript(Sql script) {
  const int status = sqlite3_exec(connection_.get(), script.text, nullptr, nullptr, nullptr);
  Check(connection_.get(), status == SQLITE_OK, script);
}

int Database::ChangedRows() const {
  return sqlite3_changes(connection_.get());
}

std::int64_t Database::LastRowId() const {
  return sqlite3_last_insert_rowid(connection_.get());
}

}  // namespace quenzo::server
