/*
 * Keeps the coins and gems found per level in step between two stored lists and a cloud copy, by
 * merging both sides and writing the result to whichever is behind it. Sync picks the route: a
 * coroutine that asks the saved-game service in that service's edition, or a direct exchange with
 * the key-value store on iOS. Both routes go through LoadLocal and SaveLocal, which convert
 * between the lists and a memento. The resolver at the end works on mementos alone.
 */
#include "game/storage/cloud/campaign_progress_sync.h"

#include "engine/base/guard.h"
#include "engine/device/cloud_key_value_store.h"
#include "engine/scene/json_utility.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/platform/platform_info.h"
#include "game/storage/cloud/shared_service.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

constexpr int kAttempts = 3;
constexpr float kRetryPauseSeconds = 30;

using SaveTask = Task<CampaignCloudSave::Result>;

// Leaves the first successful answer in `answer`, which stays empty if there is none.
Routine TryService(std::function<SaveTask()> ask, std::shared_ptr<std::optional<CampaignProgressMemento>> answer) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const SaveTask task = ask();
    co_await task;
    try {
      if (task.Result().Succeeded()) {
        *answer = task.Result().get_Value();
        co_return;
      }
      Log::Warning("The saved-game service answered {}", static_cast<int>(task.Result().get_Status()));
    } catch (const std::exception& error) {
      Log::Warning("The saved-game service failed: {}", error.what());
    }
    // Every failed attempt ends in this pause, so three failures hold the caller for at least 90
    // seconds. It stands after the catch block because C++ allows no co_await inside a handler.
    co_await WaitForSecondsRealtime(kRetryPauseSeconds);
  }
}

}  // namespace

void CampaignProgressSync::Sync() {
  if (SharedService::IsItsEdition()) {
    CoroutineHost::get_Instance()->StartCoroutine(CloudSaveSyncRoutine(false));
  } else if (PlatformInfo::get_Platform() == PlatformInfo::kIos && Storage::get_CloudSyncEnabled()) {
    Guard(nullptr, "syncing the campaign's finds", &SyncOnIos);
  }
}

void CampaignProgressSync::SyncOnIos() {
  const std::string text = CloudKeyValueStore::GetString(kCloudKey);
  const auto cloud = text.empty() ? CampaignProgressMemento() : JsonUtility::FromJson<CampaignProgressMemento>(text);
  const CampaignProgressMemento local = LoadLocal();
  const CampaignProgressMemento merged = CampaignProgressMemento::Merge(cloud, local);
  if (local.IsBehind(merged)) SaveLocal(merged);
  if (cloud.IsBehind(merged)) CloudKeyValueStore::SetString(kCloudKey, JsonUtility::ToJson(merged));
}

CampaignProgressMemento CampaignProgressSync::LoadLocal() {
  CampaignProgressMemento finds;
  for (const std::string& level : StoredJsonLists::Load(CampaignBonus::Coin)) {
    finds.levels.push_back({.levelKey = level, .coins = 1});
  }
  for (const std::string& level : StoredJsonLists::Load(CampaignBonus::Gem)) {
    finds.levels.push_back({.levelKey = level, .gems = 1});
  }
  // A level in both lists stands twice in `finds` here, once with coins = 1 and once with gems =
  // 1, so the list goes through Merge, with nothing on the other side, before it is compared with
  // a cloud copy.
  return CampaignProgressMemento::Merge(finds, {});
}

void CampaignProgressSync::SaveLocal(const CampaignProgressMemento& memento) {
  std::vector<std::string> withCoin;
  std::vector<std::string> withGem;
  for (const LevelProgress& level : memento.levels) {
    // Only presence is kept: a level with coins = 3 is listed once, and LoadLocal enters it with
    // coins = 1.
    if (level.coins > 0) withCoin.push_back(level.levelKey);
    if (level.gems > 0) withGem.push_back(level.levelKey);
  }
  StoredJsonLists::Save(CampaignBonus::Coin, withCoin);
  StoredJsonLists::Save(CampaignBonus::Gem, withGem);
}

Routine CampaignProgressSync::CloudSaveSyncRoutine(bool localOnly) {
  const auto answer = std::make_shared<std::optional<CampaignProgressMemento>>();
  co_await TryService(&CampaignCloudSave::Load, answer);
  if (!*answer) co_return;

  const CampaignProgressMemento& cloud = **answer;
  const CampaignProgressMemento local = LoadLocal();
  const CampaignProgressMemento merged = CampaignProgressMemento::Merge(local, cloud);
  // This must come before the cloud write, which uploads what LoadLocal reads back and not
  // `merged` itself.
  if (local.IsBehind(merged)) SaveLocal(merged);
  if (!localOnly && (cloud.IsBehind(merged) || cloud.forceCloudWrite)) co_await CloudSaveWriteRoutine();
}

Routine CampaignProgressSync::CloudSaveWriteRoutine() {
  // The lambda runs once per attempt, so a retry sends the finds as they are stored by then. The
  // answer's memento is dropped.
  return TryService([] { return CampaignCloudSave::Save(LoadLocal()); },
                    std::make_shared<std::optional<CampaignProgressMemento>>());
}

CampaignProgressMemento CampaignProgressResolver::FromBytes(ByteView bytes) {
  CampaignProgressMemento memento;
  if (bytes.empty()) return memento;
  // `memento` is assigned only after parsing succeeds, so a failure leaves it empty.
  Guard(nullptr, "reading saved campaign finds",
        [&] { memento = JsonUtility::FromJson<CampaignProgressMemento>(BytesToText(bytes)); });
  return memento;
}

CampaignProgressMemento CampaignProgressResolver::Resolve(const CampaignProgressMemento& memento, bool force) const {
  CampaignProgressMemento resolved = pending ? CampaignProgressMemento::Merge(*pending, memento) : memento;
  // `force` can raise the flag but never clear one that is already set.
  resolved.forceCloudWrite |= force;
  return resolved;
}

}  // namespace quenzo
