#pragma once

namespace quenzo {

// Reconciles the player's pets with their copy in the cloud store.
class RecordSync {
 public:
  static constexpr char kCloudKey[] = "pets.collection";

  // Does nothing while cloud sync is off. If either copy cannot be read, it logs that and writes neither.
  static void Sync();
};

}  // namespace quenzo
