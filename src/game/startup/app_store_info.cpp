/*
 * Works out store answers afresh on each call from the platform, the build edition and the
 * settings, keeping no state of its own.
 */
#include "game/startup/app_store_info.h"

#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"

namespace quenzo {
namespace {

bool IsAlternativeAndroidStore() {
  return PlatformInfo::get_Platform() == PlatformInfo::kAndroid &&
         BuildEdition::get_StoreEdition() == StoreEdition::MainAndroidStore;
}

}  // namespace

bool AppStoreInfo::get_IsStandardStore() {
  return PlatformInfo::get_Platform() != PlatformInfo::kWindowsStore && !IsAlternativeAndroidStore();
}

std::string AppStoreInfo::GetStoreTag() {
  const int platform = PlatformInfo::get_Platform();
  // The editor is tested before the platform, so it gets the standard page even when the platform
  // is Android; past this line, anything but Android yields an empty string.
  if (platform == PlatformInfo::kIos || Application::isEditor()) return Settings::GetString("storePage.standard");
  if (platform != PlatformInfo::kAndroid) return "";
  return Settings::GetString(IsAlternativeAndroidStore() ? "storePage.alternative" : "storePage.android");
}

std::string AppStoreInfo::get_StoreIdentifier() {
  return Settings::GetString("storePage.identifier");
}

}  // namespace quenzo
