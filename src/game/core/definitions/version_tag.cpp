/*
 * Takes the tag straight from the application's version on each call.
 */
#include "game/core/definitions/version_tag.h"

#include "engine/device/application.h"

namespace quenzo {

std::string VersionTag::get_VersionTag() {
  return Application::version();
}

}  // namespace quenzo
