#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Kills and deaths by weapon and tier, kept for the server.
class TwoListStore {
 public:
  static OrderedMap<std::string, OrderedMap<int, int>>& get_FirstList();
  static OrderedMap<std::string, OrderedMap<int, int>>& get_SecondList();
  static void Save();
};

}  // namespace quenzo
