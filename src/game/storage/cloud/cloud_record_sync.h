#pragma once

#include <functional>

namespace quenzo {

// Reconciles the campaign's stars on this device with their cloud copy. No star is ever lost.
class CloudRecordSync {
 public:
  static constexpr char kCloudKey[] = "campaign.stars";

  static void SyncOnIos();

  // For store edition 2.
  static void RequestPlatformSave(std::function<void()> callback, bool suppressFailureMark);
  static void LogNotice();
};

}  // namespace quenzo
