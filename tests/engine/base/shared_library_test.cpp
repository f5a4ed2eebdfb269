#include "engine/base/shared_library.h"

#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/net/http/web_library.h"
#include "server/backend/postgresql_library.h"

namespace quenzo {
namespace {

TEST(SharedLibrary, CallsAFunctionOfALibraryOpenedByName) {
  const SharedLibrary library("libz.so.1", "tests compress with it");
  using Bound = unsigned long(unsigned long);
  EXPECT_EQ(library.Function<Bound>("compressBound")(1000), 1000u + (1000 >> 12) + (1000 >> 14) + (1000 >> 25) + 13);
}

// A player without the library is told which is missing and what for, in place of a game that does not start.
TEST(SharedLibrary, AMissingLibraryOrFunctionIsNamedWithItsUse) {
  try {
    const SharedLibrary missing("libquenzo-missing.so.9", "the game needs it for nothing");
    FAIL() << "a missing library was opened";
  } catch (const InvalidOperation& error) {
    EXPECT_NE(std::string(error.what()).find("libquenzo-missing.so.9"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("the game needs it for nothing"), std::string::npos) << error.what();
  }
  const SharedLibrary library("libz.so.1", "tests compress with it");
  try {
    library.Function<void()>("quenzo_no_such_function");
    FAIL() << "a missing function was found";
  } catch (const InvalidOperation& error) {
    EXPECT_NE(std::string(error.what()).find("quenzo_no_such_function"), std::string::npos) << error.what();
  }
}

// Every function that the web requests and the PostgreSQL store call is found in the installed libraries.
TEST(SharedLibrary, TheLibrariesOpenedWhenFirstNeededHaveEveryFunctionCalled) {
  const WebLibrary& web = WebLibrary::Get();
  EXPECT_NE(web.easy_strerror(CURLE_OK), nullptr);
  const server::PostgresqlLibrary& postgresql = server::PostgresqlLibrary::Get();
  EXPECT_NE(postgresql.resultStatus, nullptr);
}

}  // namespace
}  // namespace quenzo
