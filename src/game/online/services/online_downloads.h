#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"
#include "game/online/social_data/social_types.h"

namespace quenzo {

// The documents of the server that other areas read: word lists, balance settings, the rank table, news and player
// counts, each downloaded again every while.
class OnlineDownloads : public OnlineServicePart {
 public:
  static inline Ref<OnlineDownloads> Instance;

  // In the preferences: the list of news items, and 1 while any is unread. An item is known by its date.
  static constexpr char NewsStorageKey[] = "news.items";
  static constexpr char NewsUnreadFlagKey[] = "news.unread";
  static constexpr char NewsKeyDate[] = "date";
  static constexpr char NewsKeyRead[] = "read";

  // Player counts by game mode and map id, all as texts.
  static inline OrderedMap<std::string, TextMap> modeSettings;
  void RestartModeSettingsDownload();

  // Starts the loops of the news and of the player counts.
  void StartLoops();
  // Downloads the word lists, the balance settings and the rank table, in place of downloads under way.
  void RestartDownloads();
  static Routine DownloadNews();

 private:
  void Awake() override { Instance = this; }
  Routine DownloadFilterLists();
  Routine DownloadBalanceSettings();
  Routine RankTableLoop();
  Routine NewsLoop();
  Routine ModeSettingsLoop();
  Routine DownloadModeSettings();
};

}  // namespace quenzo
