/*
 * Turns a snapshot of storage keys into owned items in two separate phases. ApplySnapshot parses
 * the keys, appends them to the queue of the single instance and reports whether they cover what
 * is owned already. Nothing in the queue is marked as owned until ProcessRoutine runs and passes
 * each key to Grant. The list of tracked keys defines what counts as owned in that comparison.
 */
#include "game/storage/cloud/pending_items.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/base/json.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/social_reward_keys.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/ownership_refresh.h"
#include "game/items/inventory/weapon_grants.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category_table.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/config/remote_config.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/cloud/cloud_record_sync.h"
#include "game/storage/cloud/shared_service.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kRestoreDelaySeconds = 3;
constexpr size_t kSampleSnapshotSize = 8;

std::vector<std::string> ListTrackedKeys() {
  std::vector<std::string> keys;
  const auto add = [&](const auto& more) { keys.insert(keys.end(), std::begin(more), std::end(more)); };
  for (const auto& entry : FixedWeapons::storageKeyByAltKey()) {
    keys.push_back(entry.second);
  }
  for (const auto& category : ItemCategoryTable::chainsByCategory()) {
    std::ranges::for_each(category.second, add);
  }
  add(SkinsStore::pricedSkinIds);
  for (int level = 1; level <= PlayerExperience::kMaxLevel; ++level) {
    keys.push_back(PlayerExperience::LevelReachedKey(level));
  }
  add(std::vector<std::string>{ProgressKeys::get_SkinPainterUnlockedKey(), ProgressKeys::get_LastStandingUnlockedKey(),
                               ProgressKeys::get_CaptureTheFlagUnlockedKey()});
  for (int pack = 1; pack <= ProgressKeys::StickerPackCount; ++pack) {
    keys.push_back(ProgressKeys::StickerPackKey(pack));
  }
  add(std::vector<std::string>{SocialRewardKeys::SocialRewardTakenKey, SocialRewardKeys::MicroblogRewardTakenKey});
  add(FixedWeapons::reservedTags());
  for (const auto& entry : UpgradeCatalogue::get_RecordByTag()) {
    keys.push_back(entry.first);
  }
  return keys;
}

std::vector<std::string> KeysOf(std::string_view snapshot) {
  std::vector<std::string> keys;
  const std::optional<JsonValue> list = JsonValue::Parse(snapshot);
  // Malformed text or a value that is not a list yields no keys, and unusable entries are skipped:
  // ["a", 5, "", "b"] gives a and b. Duplicates stay.
  if (!list || !list->IsList()) return keys;
  for (const JsonValue& key : list->AsList()) {
    if (key.IsString() && !key.AsString().empty()) keys.push_back(key.AsString());
  }
  return keys;
}

bool IsRewardKey(const std::string& key) {
  return key == SocialRewardKeys::SocialRewardTakenKey || std::ranges::count(FixedWeapons::reservedTags(), key) > 0;
}

// An item that was on trial is now owned, which ends the boost that came with the trial.
void EndTrialOf(const std::string& key) {
  const auto record = ItemRegistry::get_ByStorageKey().find(key);
  // The end test must come first, as the second half dereferences the iterator. A key without a
  // registry entry, or an item that was not on trial, leaves the boost alone.
  if (record == ItemRegistry::get_ByStorageKey().end() || !WeaponTrials::RemoveItemByTag(record->second->get_Tag()))
    return;
  if (ExperimentCohort::UseBalancer) {
    PerformanceBalancer::get_Instance()->EndItemBoost();
  } else {
    MatchRating::EndItemState();
  }
}

// Completes the task from its destructor, so those waiting are released on an early co_return, on
// an exception and when a suspended coroutine is destroyed.
struct CompleteOnExit {
  ~CompleteOnExit() { completion.TrySetResult(true); }

  TaskCompletionSource<bool> completion;
};

}  // namespace

PendingItems& PendingItems::get_Instance() {
  static PendingItems instance;
  return instance;
}

const std::vector<std::string>& PendingItems::GetTrackedKeys() {
  // Built on the first call and kept for the life of the program, so later changes to the
  // catalogues it is drawn from do not show.
  static const std::vector<std::string> keys = ListTrackedKeys();
  return keys;
}

std::vector<std::string> PendingItems::GetOwnedTrackedKeys() {
  std::vector<std::string> owned = GetTrackedKeys();
  // Any value other than zero counts as owned. The erasing works on a copy, which leaves the
  // shared list whole.
  std::erase_if(owned, [](const std::string& key) { return Storage::GetInt(key) == 0; });
  return owned;
}

void PendingItems::ApplySnapshot(OperationStatus status, std::string_view data, const Callback& callback) {
  const auto answer = [&](bool covered) { Guard(nullptr, "a snapshot's callback", [&] { callback(covered); }); };
  if (status != OperationStatus::Success) return answer(false);

  const std::vector<std::string> keys = KeysOf(data);
  std::vector<std::string> missing;
  for (const std::string& key : keys) {
    // The ownership test has to happen now, while storage still shows the state before the grant.
    if (IsRewardKey(key) && Storage::GetInt(key) == 0) missing.push_back(key);
    items.push_back(key);
  }
  Storage::FlushDirty();
  PlayerPrefs::Save();
  OwnershipRefresh::RefreshPlayerLevel();
  WeaponGrants::RecordAcquisitionTiersSafe(missing);

  const auto isCovered = [&](const std::string& key) { return std::ranges::count(keys, key) > 0; };
  // With A and B owned, a snapshot of A and C does not cover B, so no answer is given. An empty or
  // malformed snapshot covers only a player who owns no tracked key.
  if (std::ranges::all_of(GetOwnedTrackedKeys(), isCovered)) answer(true);
}

Routine PendingItems::RestoreRoutine(Callback callback) {
  co_await WaitForSeconds(kRestoreDelaySeconds);
  // The tracked list must hold at least eight keys, since `first` does not shorten itself to fit.
  // The span stays valid because the list is static.
  const auto sample = std::span(GetTrackedKeys()).first(kSampleSnapshotSize);
  ApplySnapshot(OperationStatus::Success, JsonValue::ListOf(sample).ToString(), callback);
  callback(true);
}

Routine PendingItems::ProcessRoutine() {
  const CompleteOnExit ending;
  // Raised before the empty check, so listeners get a task even when there is nothing to grant; it
  // is then completed at once.
  ProcessingStarted.Raise(ending.completion.task());
  if (items.empty()) co_return;
  while (!items.empty()) {
    // Copied, because pop_back destroys the element. The queue is also shortened before Grant runs
    // and before any wait, so keys that are queued during a wait are simply picked up by the loop.
    const std::string key = items.back();
    items.pop_back();
    Grant(key);
    // The count left decides when to wait. Five items go as 2, 2 and 1, with waits at 3 and 1
    // left; four go as 1, 2 and 1, as the first already leaves 3.
    if (items.size() % 2 == 1) co_await NextFrame();
  }
  RemoteConfig::RaiseNewItemsChanged();
}

void PendingItems::Grant(const std::string& key) {
  if (RemoteConfig::Instance) {
    RemoteConfig::Instance->RemoveNewItem(key);
  } else {
    Log::Error("Items are being restored without the remote configuration");
  }
  // Read before the key is set, or each item would look owned already and no trial would end. A
  // key queued twice therefore ends its trial only the first time.
  const bool wasOwned = Storage::GetInt(key) != 0;
  Storage::SetInt(key, 1);
  if (!wasOwned) Guard(nullptr, "ending a restored item's trial", [&] { EndTrialOf(key); });
}

void PendingItems::RequestPlatformSave(std::function<void()> callback, bool suppressFailureMark) {
  CloudRecordSync::RequestPlatformSave(std::move(callback), suppressFailureMark);
}

void PendingItems::LogNotice() {
  SharedService::LogNotice("Purchases");
}

}  // namespace quenzo
