#pragma once

#include "server/backend/routes.h"

namespace quenzo::server {

// What the operator has decided, from the published settings. The games read the same limits from the same document.
class Policy {
 public:
  explicit Policy(const Call& call);

  int FriendLimit() const;
  int ClanMemberLimit() const;
  // The names of the settings documents among which new devices are shared out.
  std::vector<std::string> Segments() const;

 private:
  JsonValue settings;
};

}  // namespace quenzo::server
