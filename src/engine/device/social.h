#pragma once

#include <string>

namespace quenzo {

struct LocalUser {
  bool authenticated = false;
  std::string userName;
};

// The platform's game service.
class Social {
 public:
  static const LocalUser& localUser();
};

}  // namespace quenzo
