// Stores one file on an FTP server, waiting for the answer. For developer tools only: it blocks the frame.
#pragma once

#include <string>
#include <string_view>

namespace quenzo {

struct FtpResult {
  bool ok = false;
  std::string status;  // The server's last reply, or why there was none.
};

class FtpUpload {
 public:
  static constexpr long kTimeoutSeconds = 10;

  // `address` is an ftp:// address that names the file. Other schemes, and hosts that loopback mode forbids, fail
  // without a connection.
  static FtpResult Store(std::string_view address, std::string_view user, std::string_view password,
                         std::string_view contents);
};

}  // namespace quenzo
