#pragma once

#include <string>

#include "engine/net/http/www.h"

namespace quenzo {

// Starts the game's web requests, unless the player is in a match room.
class WebRequests {
 public:
  static WWW Post(const std::string& url, const WWWForm& form, const std::string& logTag);
};

}  // namespace quenzo
