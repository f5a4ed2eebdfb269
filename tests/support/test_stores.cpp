/*
 * Names the database that a back-end test runs on, and makes a schema in the PostgreSQL cluster
 * for each one asked for there. The cluster's URL comes from the environment; a schema is reached
 * by the same URL with a search path added. Each statement opens and closes a connection of its
 * own, and the schemas are dropped when the process that made them exits.
 */
#include "support/test_stores.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "server/backend/postgresql_library.h"

namespace quenzo {
namespace {

const server::PostgresqlLibrary& Pq() {
  return server::PostgresqlLibrary::Get();
}

constexpr const char* kClusterVariable = "QUENZO_TEST_POSTGRESQL";

void Execute(const std::string& url, const std::string& statement) {
  PGconn* connection = Pq().connectdb(url.c_str());
  if (Pq().status(connection) != CONNECTION_OK) {
    const std::string message = Pq().errorMessage(connection);
    Pq().finish(connection);
    throw std::runtime_error("cannot reach the test cluster: " + message);
  }
  // Keeps the server's notices, such as those of a cascading drop, out of the test's output.
  Pq().setNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
  PGresult* result = Pq().exec(connection, statement.c_str());
  const bool done = Pq().resultStatus(result) == PGRES_COMMAND_OK || Pq().resultStatus(result) == PGRES_TUPLES_OK;
  // Copied before clear, which frees the result and its message.
  const std::string message = Pq().resultErrorMessage(result);
  Pq().clear(result);
  Pq().finish(connection);
  if (!done) throw std::runtime_error(statement + ": " + message);
}

// The schemas this process made, dropped as it ends.
class Schemas {
 public:
  // Only by the process that made them: a forked child that exits leaves them to it.
  ~Schemas() {
    if (getpid() != maker_) return;
    for (const std::string& schema : made_) {
      try {
        Execute(cluster_, fmt::format("DROP SCHEMA IF EXISTS {} CASCADE", schema));
      } catch (const std::exception&) {
        // The cluster goes with the run.
      }
    }
  }

  std::string Make(const std::string& cluster) {
    const std::lock_guard lock(mutex_);
    cluster_ = cluster;
    // Process 4242 names its schemas test_4242_1, test_4242_2 and so on, so test processes running
    // side by side on one cluster do not clash.
    const std::string schema = fmt::format("test_{}_{}", getpid(), made_.size() + 1);
    Execute(cluster, "CREATE SCHEMA " + schema);
    made_.push_back(schema);
    // "%3D" is an escaped '=' inside the option's value. A URL without a query gets
    // "?options=-csearch_path%3Dtest_4242_1"; one that has a query gets the same after '&'.
    return fmt::format("{}{}options=-csearch_path%3D{}", cluster, cluster.find('?') == std::string::npos ? "?" : "&",
                       schema);
  }

 private:
  std::mutex mutex_;
  pid_t maker_ = getpid();
  std::string cluster_;
  std::vector<std::string> made_;
};

}  // namespace

std::optional<std::string> TestStores::NewPostgresqlDatabase() {
  const char* cluster = std::getenv(kClusterVariable);
  if (!cluster || !*cluster) return std::nullopt;
  static Schemas schemas;
  return schemas.Make(cluster);
}

std::optional<std::string> TestStores::Database(TestStore store) {
  if (store == TestStore::Sqlite) return std::string();
  // Made once a process: later calls share this schema and whatever earlier tests left in it.
  static const std::optional<std::string> database = NewPostgresqlDatabase();
  return database;
}

void TestStores::OnCluster(const std::string& statement) {
  const char* cluster = std::getenv(kClusterVariable);
  if (!cluster || !*cluster) throw std::runtime_error("no PostgreSQL cluster is named");
  Execute(cluster, statement);
}

std::string TestStores::Name(const testing::TestParamInfo<TestStore>& info) {
  return info.param == TestStore::Sqlite ? "sqlite" : "postgresql";
}

}  // namespace quenzo
