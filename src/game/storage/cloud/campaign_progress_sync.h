#pragma once

#include <optional>

#include "engine/base/bytes.h"
#include "engine/base/task.h"
#include "engine/scene/routine.h"
#include "game/core/generic/operation_result.h"
#include "game/storage/records/campaign_progress_memento.h"

namespace quenzo {

// Reconciles the campaign's finds on this device with their cloud copy.
class CampaignProgressSync {
 public:
  static constexpr char kCloudKey[] = "campaign.finds";

  static void Sync();

  static CampaignProgressMemento LoadLocal();
  static void SaveLocal(const CampaignProgressMemento& memento);

 private:
  static void SyncOnIos();
  static Routine CloudSaveSyncRoutine(bool localOnly);
  static Routine CloudSaveWriteRoutine();
};

// The saved-game service of store edition 2. This build has none: its tasks never complete.
class CampaignCloudSave {
 public:
  using Result = OperationResult<CampaignProgressMemento>;

  static Task<Result> Load() { return TaskCompletionSource<Result>().task(); }
  static Task<Result> Save(const CampaignProgressMemento&) { return TaskCompletionSource<Result>().task(); }
};

// For that service: settles a conflict between two saved copies.
class CampaignProgressResolver {
 public:
  // The empty memento for no bytes, and, with an error line, for malformed ones.
  static CampaignProgressMemento FromBytes(ByteView bytes);
  CampaignProgressMemento Resolve(const CampaignProgressMemento& memento, bool force) const;

  std::optional<CampaignProgressMemento> pending;
};

}  // namespace quenzo
