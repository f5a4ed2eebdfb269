#pragma once

#include <string>

#include "engine/net/http/www.h"

namespace quenzo {

// Reads the replies to web requests.
class WwwHelpers {
 public:
  // Trimmed; empty when the request failed or was never started. Throws InvalidOperation while it is under way.
  static std::string GetResponseText(const WWW& request);

  // Why a finished request brought no text, for the log.
  static std::string DescribeFailure(const WWW& request);
};

}  // namespace quenzo
