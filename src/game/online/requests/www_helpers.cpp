/*
 * GetResponseText ignores the request and returns an empty string.
 */
#include "game/online/requests/www_helpers.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

std::string WwwHelpers::GetResponseText(const WWW&) {
  Unbuilt();
  return {};
}

}  // namespace quenzo
