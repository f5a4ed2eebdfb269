/*
 * Merges the star table in memory with the copy in the iOS key-value store, refreshes what is
 * derived from it, and uploads the table only if the cloud's copy differs. SyncOnIos is the
 * guarded way in; the other two functions pass their requests on to the shared service.
 */
#include "game/storage/cloud/cloud_record_sync.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/guard.h"
#include "engine/device/cloud_key_value_store.h"
#include "game/core/platform/platform_info.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/profile_migrations.h"
#include "game/storage/cloud/shared_service.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

void MergeWithCloud() {
  const SavedStatsTable::Table cloud =
      SavedStatsTable::Parse(CloudKeyValueStore::GetString(CloudRecordSync::kCloudKey));
  SavedStatsTable::Table& local = SavedStatsTable::table();
  SavedStatsTable::MergeMax(local, cloud);
  SavedStatsTable::UpdateProgress();
  SavedStatsTable::WriteDerivedLists();
  ProfileMigrations::MigrateStoredItems();

  // `local` refers to the shared table, so this compares the merged state with the cloud's copy as
  // it was read. Both tests are needed: a box without stars that the cloud lacks leaves the totals
  // equal, say 12 and 12, yet must still be uploaded.
  const bool hasAllBoxes = std::ranges::all_of(local, [&](const auto& box) { return cloud.contains(box.first); });
  if (hasAllBoxes && SavedStatsTable::TotalStars(local) == SavedStatsTable::TotalStars(cloud)) return;
  CloudKeyValueStore::SetString(CloudRecordSync::kCloudKey, SavedStatsTable::GetStoredText());
}

}  // namespace

void CloudRecordSync::SyncOnIos() {
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos || !Storage::get_CloudSyncEnabled()) return;
  Guard(nullptr, "syncing the campaign's stars", &MergeWithCloud);
}

// The save itself, and with it the callback, belongs to the service, which this build lacks.
void CloudRecordSync::RequestPlatformSave(std::function<void()> callback, bool suppressFailureMark) {
  const auto completeRequest = [callback] {
    if (SharedService::get_IsEnabled() && !callback) throw ArgumentError("callback");
  };
  SharedService::RequestPlatformSave(completeRequest, suppressFailureMark);
}

void CloudRecordSync::LogNotice() {
  SharedService::LogNotice("The campaign");
}

}  // namespace quenzo
