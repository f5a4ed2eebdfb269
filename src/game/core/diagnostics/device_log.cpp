#include "game/core/diagnostics/device_log.h"

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kForcedKey[] = "log.forced";

}  // namespace

void DeviceLog::Init() {
  // Forcing for this run, from the command line, outlasts what is stored.
  forced = forced || Storage::GetInt(kForcedKey) == 1;
  Apply(true);
}

void DeviceLog::Apply(bool enable) {
  Log::SetConsoleLevel(enable || Application::isEditor() ? LogLevel::Info : LogLevel::Error);
}

void DeviceLog::DisableUnlessForced() {
  if (!forced) Apply(false);
}

void DeviceLog::EnableForced() {
  forced = true;
  Apply(true);
}

void DeviceLog::SetForced(bool value) {
  forced = value;
  Apply(value);
  Storage::SetInt(kForcedKey, value ? 1 : 0);
}

}  // namespace quenzo
