/*
 * Tells which Android store edition is running and checks the requests made to the game services.
 * A request with a bad argument throws ArgumentError, and one with good arguments ends there
 * without running its callback. RequestPlatformSave builds on RequireNotNull, passing a completion
 * that would note the outcome under kFailureMarkKey.
 */
#include "game/storage/cloud/shared_service.h"

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"

namespace quenzo {
namespace {

bool IsAndroidEdition(StoreEdition edition) {
  return PlatformInfo::get_Platform() == PlatformInfo::kAndroid && BuildEdition::get_StoreEdition() == edition;
}

}  // namespace

SharedService& SharedService::get_Instance() {
  static SharedService service;
  return service;
}

bool SharedService::IsItsEdition() {
  return IsAndroidEdition(StoreEdition::MainAndroidStore);
}

std::string ServiceStatus::ToString() const {
  if (kind == kSuccessKind) return "The game services answered: success";
  return fmt::format("The game services answered with code {}: {}", code, message);
}

void SharedService::RequireNotNull(const Completion& callback, int) {
  if (!callback) throw ArgumentError("callback");
}

void SharedService::Register(const std::string& identifier, int, const Completion& callback) {
  // Checked before the callback, so an empty identifier is the error reported when both are bad.
  if (identifier.empty()) throw ArgumentError("identifier");
  RequireNotNull(callback);
}

void SharedService::RequestPlatformSave(std::function<void()> signedIn, bool suppressFailureMark) {
  if (get_IsEnabled()) return signedIn();
  const auto onDone = [=](bool success) {
    // Only a failure that is not suppressed writes 1. A success writes 0, and so does a suppressed
    // failure, which thereby clears an older mark.
    PlayerPrefs::SetInt(kFailureMarkKey, !success && !suppressFailureMark ? 1 : 0);
    if (success) return signedIn();
    Log::Warning("The game-services sign-in failed");
  };
  RequireNotNull(onDone, suppressFailureMark ? 1 : 0);
}

void SharedService::LogNotice(std::string_view what) {
  if (!IsAndroidEdition(StoreEdition::RegionalAndroidStore))
    Log::Warning("{} cannot be synced with the game services in this build", what);
}

}  // namespace quenzo
