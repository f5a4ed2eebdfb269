/*
 * Answers what kind of build is running: the test flag comes from a setting, the store edition is
 * fixed.
 */
#include "game/core/platform/build_edition.h"

#include "engine/device/settings.h"
#include "game/core/platform/store_edition.h"

namespace quenzo {

bool BuildEdition::get_IsTestBuild() {
  return Settings::GetBool(kTestBuildSetting);
}

StoreEdition BuildEdition::get_StoreEdition() {
  return StoreEdition::None;
}

}  // namespace quenzo
