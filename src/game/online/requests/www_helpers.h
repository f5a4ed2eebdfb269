#pragma once

#include <string>

#include "engine/net/http/www.h"

namespace quenzo {

// Reads the replies to web requests.
class WwwHelpers {
 public:
  static std::string GetResponseText(const WWW& request);
};

}  // namespace quenzo
