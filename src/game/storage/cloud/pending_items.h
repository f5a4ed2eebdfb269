#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/task.h"
#include "engine/scene/routine.h"
#include "game/core/generic/operation_result.h"

namespace quenzo {

// Items that a restored snapshot says the player owns, queued by storage key until they are granted.
class PendingItems {
 public:
  using Callback = std::function<void(bool covered)>;

  static PendingItems& get_Instance();

  bool get_HasAny() const { return !items.empty(); }
  const std::vector<std::string>& get_Items() const { return items; }

  // The storage keys of everything that can be owned, and of what is.
  static const std::vector<std::string>& GetTrackedKeys();
  static std::vector<std::string> GetOwnedTrackedKeys();

  // Queues the keys of a JSON list. The callback gets false for a failed load, and true if the snapshot holds all that
  // the player owns; otherwise it is not called.
  void ApplySnapshot(OperationStatus status, std::string_view data, const Callback& callback);
  // Applies a fixed sample snapshot, as a restore would.
  Routine RestoreRoutine(Callback callback);
  // Grants the queue, from its end, two items a frame.
  Routine ProcessRoutine();

  // With a task that completes when ProcessRoutine ends, in whatever way.
  Event<Task<bool>> ProcessingStarted;

  // For store edition 2.
  static void RequestPlatformSave(std::function<void()> callback, bool suppressFailureMark);
  static void LogNotice();

 private:
  static void Grant(const std::string& key);

  std::vector<std::string> items;
};

}  // namespace quenzo
