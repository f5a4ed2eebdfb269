#pragma once

#include <optional>

#include "game/online/config/config_store.h"
#include "game/online/config/content_downloads.h"

namespace quenzo {

// The promotion for this player's variant; nothing before the client configuration has come.
inline std::optional<ContentEntry> CurrentPromoEntry() {
  const auto config = ConfigStore::get_Instance()->get_Config();
  if (!config) return std::nullopt;
  return ContentDownloads::get_Instance()->ReadEntry(ConfigStore::SelectVariant(*config));
}

// How often each prompt shows before its counter has been stored.
inline constexpr int kStorePromptShowings = 3;
inline constexpr int kShopPromptShowings = 1;
inline constexpr int kPromoShowings = 3;

}  // namespace quenzo
