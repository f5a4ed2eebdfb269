#include "server/backend/sqlite_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <mutex>
#include <unordered_map>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace quenzo::server {
namespace {

// Writers queue in the back-end itself, so this is only for the rare wait inside SQLite (a checkpoint, a recovery).
constexpr int kBusyTimeoutMilliseconds = 5000;
// Pages are read from the mapped file, shared by every connection, rather than copied into each one's cache.
constexpr const char* kConnectionSettings =
    "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON; PRAGMA mmap_size = 1073741824;";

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

// Before the library's first use. By default it counts every allocation under one lock for the whole process, which
// every connection's statements then queue on; and no connection here is used by two threads at once.
void ConfigureLibrary() {
  static const int configured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    return sqlite3_initialize();
  }();
  if (configured != SQLITE_OK) throw DatabaseError(sqlite3_errstr(configured));
}

class SqliteConnection final : public StoreConnection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file) : connection_(nullptr, &sqlite3_close) {
    ConfigureLibrary();
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    connection_.reset(opened);
    if (IsDamage(status)) throw DamagedDatabase(sqlite3_errstr(status));
    if (status != SQLITE_OK) throw DatabaseError(sqlite3_errstr(status));
    sqlite3_busy_timeout(opened, kBusyTimeoutMilliseconds);
    RunScript(kConnectionSettings);
  }

  Engine engine() const override { return Engine::Sqlite; }

  JsonList Run(Sql sql, std::span<const JsonValue> values, bool mayWrite) override {
    sqlite3* connection = connection_.get();
    sqlite3_stmt* prepared = Prepared(sql);
    if (!mayWrite && !sqlite3_stmt_readonly(prepared)) throw WriteNeeded();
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

  void RunScript(Sql script) override {
    const int status = sqlite3_exec(connection_.get(), script.text, nullptr, nullptr, nullptr);
    Check(connection_.get(), status == SQLITE_OK, script);
  }

  int ChangedRows() override { return sqlite3_changes(connection_.get()); }
  std::int64_t LastRowId() override { return sqlite3_last_insert_rowid(connection_.get()); }

  // A deferred transaction reads the state of its first statement; an immediate one takes the write lock at once, so
  // that it never finds, at its first write, that another writer has moved on from what it read.
  void Begin(bool writing) override {
    if (writing) {
      Step("BEGIN IMMEDIATE");
    } else {
      Step("BEGIN DEFERRED");
    }
  }
  void Commit() override { Step("COMMIT"); }
  void Rollback() noexcept override {
    if (!sqlite3_get_autocommit(connection_.get())) {
      sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }

 private:
  // Each statement is compiled once and kept, by its text, which is fixed at compile time.
  sqlite3_stmt* Prepared(Sql sql) {
    auto cached = statements_.find(sql.text);
    if (cached != statements_.end()) return cached->second.get();
    sqlite3_stmt* compiled = nullptr;
    Check(
        connection_.get(),
        sqlite3_prepare_v3(connection_.get(), sql.text, -1, SQLITE_PREPARE_PERSISTENT, &compiled, nullptr) == SQLITE_OK,
        sql);
    return statements_
        .emplace(sql.text, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>(compiled, &sqlite3_finalize))
        .first->second.get();
  }

  // A statement without values or rows, compiled once like the others.
  void Step(Sql sql) {
    sqlite3_stmt* prepared = Prepared(sql);
    const int status = sqlite3_step(prepared);
    sqlite3_reset(prepared);
    Check(connection_.get(), status == SQLITE_DONE, sql);
  }

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
  // Declared after the connection, so that they are finalized before it closes.
  std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> statements_;
};

class SqliteStore final : public Store {
 public:
  explicit SqliteStore(std::filesystem::path file) : file_(std::move(file)) {
    // It holds private messages and push tokens; SQLite gives its side files the same permissions.
    Files::CreateFolders(file_.parent_path());
    if (!std::filesystem::exists(file_)) OpenFile(file_, FileAccess::OwnerOnly).Sync();
    try {
      first_ = std::make_unique<SqliteConnection>(file_);
      // Kept in the file, for every connection after this one.
      first_->RunScript("PRAGMA journal_mode = WAL");
      Migrate(*first_);
    } catch (const DamagedDatabase& error) {
      throw DamagedDatabase(fmt::format("cannot use {}: {}", file_.string(), error.what()));
    } catch (const DatabaseError& error) {
      throw DatabaseError(fmt::format("cannot use {}: {}", file_.string(), error.what()));
    }
  }

  std::unique_ptr<StoreConnection> Connect() override {
    {
      const std::lock_guard lock(mutex_);
      if (first_) return std::move(first_);
    }
    return std::make_unique<SqliteConnection>(file_);
  }

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
  std::unique_ptr<StoreConnection> first_;  // The one that opened the file, until it is asked for.
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file, bool setAsideDamage) {
  if (!setAsideDamage) return std::make_unique<SqliteStore>(file);
  try {
    return std::make_unique<SqliteStore>(file);
  } catch (const DamagedDatabase& error) {
    const std::filesystem::path aside = Files::SetAside(file);
    // The side files belong to the damaged copy, and would be read into the new one.
    for (const char* side : {"-wal", "-shm"}) {
      std::error_code ignored;
      std::filesystem::remove(file.string() + side, ignored);
    }
    Log::Warning("{}; it was kept as {} and the server begins with none", error.what(), aside.filename().string());
    return std::make_unique<SqliteStore>(file);
  }
}

}  // namespace quenzo::server
