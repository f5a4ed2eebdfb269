// The stores that the back-end's suite runs on: SQLite, in the test's own folder, and PostgreSQL, in a cluster that
// scripts/test starts and names in QUENZO_TEST_POSTGRESQL (a connection URL). Without it the PostgreSQL cases skip.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quenzo {

enum class TestStore { Sqlite, Postgresql };

class TestStores {
 public:
  // What a Backend is given as its database: nothing for SQLite; for PostgreSQL, a URL that reaches a schema of this
  // test's own, empty at first and dropped when the test's process ends. Nothing at all where no cluster is named.
  static std::optional<std::string> Database(TestStore store);
  // Another empty schema, for a test that needs two.
  static std::optional<std::string> NewPostgresqlDatabase();

  // Runs a statement on the cluster from a connection of its own.
  static void OnCluster(const std::string& statement);

  static std::string Name(const testing::TestParamInfo<TestStore>& info);
};

inline constexpr TestStore kEveryStore[] = {TestStore::Sqlite, TestStore::Postgresql};

}  // namespace quenzo
