#pragma once

#include <string>

namespace quenzo {

// The one-time quests that the player has fulfilled.
class ProgressMementoStore {
 public:
  static ProgressMementoStore* get_Instance() {
    static ProgressMementoStore store;
    return &store;
  }
  void MarkFulfilled(const std::string& id);
};

}  // namespace quenzo
