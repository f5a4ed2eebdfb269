#pragma once

#include <string>

#include "engine/base/ordered_map.h"
#include "game/progression/skins/skins_memento.h"

namespace quenzo {

// Keeps the painted skins and the cape in step with the cloud.
class SkinsSync {
 public:
  using TextById = OrderedMap<std::string, std::string>;

  static SkinsSync& get_Instance();

  void Sync();
  void PushAfterLocalChange();

  // The preferences as one record, and the merge of two records back into them. Local skins win.
  static SkinsMemento LoadSkinsMemento();
  static void MergeSkinsMementos(const SkinsMemento& local, const SkinsMemento& cloud);
  static void ApplySkinsToStore(const TextById& pngById, const TextById& nameById, const CapeMemento& cape);
};

}  // namespace quenzo
