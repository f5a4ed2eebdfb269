/*
 * Writes the player's id to the analytics log on iOS alone; the id is checked before the platform,
 * so a missing one throws everywhere.
 */
#include "game/services/analytics/plugin_call_guard.h"

#include "engine/base/errors.h"
#include "engine/device/analytics_log.h"
#include "game/core/json/json.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {

void PluginCallGuard::SetUserId(const std::optional<std::string>& id) {
  if (!id) throw ArgumentError("id is null");
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) return;
  AnalyticsLog::Write(kService, "userId", JsonObject{{"id", JsonValue(*id)}});
}

}  // namespace quenzo
