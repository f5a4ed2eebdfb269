/*
 * Checks that Store turns down, with a status text, an address that is empty, not ftp or outside
 * loopback while loopback mode is on, and that a connection nobody answers gives a failed result.
 */
#include "engine/net/http/ftp_upload.h"

#include <gtest/gtest.h>

#include "engine/base/loopback.h"

namespace quenzo {
namespace {

TEST(FtpUpload, OnlyAnFtpAddressThatLoopbackModeAllowsIsTried) {
  Loopback::SetOnly(true);
  EXPECT_EQ(FtpUpload::Store("https://127.0.0.1/file", "", "", "x").status, "not an ftp address");
  EXPECT_EQ(FtpUpload::Store("", "", "", "x").status, "not an ftp address");
  EXPECT_EQ(FtpUpload::Store("ftp://example.org/file", "", "", "x").status, "only loopback addresses may be reached");
  // Nobody listens on this port.
  const FtpResult refused = FtpUpload::Store("ftp://127.0.0.1:1/file", "user", "secret", "x");
  EXPECT_FALSE(refused.ok);
}

}  // namespace
}  // namespace quenzo
