#include "engine/device/social.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

const LocalUser& Social::localUser() {
  Unbuilt();
  static const LocalUser nobody;
  return nobody;
}

}  // namespace quenzo
