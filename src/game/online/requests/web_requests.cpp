#include "game/online/requests/web_requests.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

WWW WebRequests::Post(const std::string&, const WWWForm&, const std::string&) {
  Unbuilt();
  return {};
}

}  // namespace quenzo
