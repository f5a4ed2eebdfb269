#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "game/progression/skins/skins_memento.h"

namespace quenzo {

// Keeps the painted skins and the cape the same on all of the player's devices. On iOS the cloud key-value store holds
// one copy of the whole set, and Sync reconciles both sides at once: what either side lacks, it gets; what either side
// deleted stays deleted.
class SkinsSync {
 public:
  using TextById = OrderedMap<std::string, std::string>;

  static constexpr char cloudKeySkins[] = "skins.set";

  static SkinsSync& get_Instance();

  void Sync();
  void PushAfterLocalChange();
  // Raised when the preferences took skins or a cape from the cloud.
  Event<> Changed;

  // The preferences as one record, and the merge of two records back into them. Local skins win.
  static SkinsMemento LoadSkinsMemento();
  static void MergeSkinsMementos(const SkinsMemento& local, const SkinsMemento& cloud);
  static void ApplySkinsToStore(const TextById& pngById, const TextById& nameById, const CapeMemento& cape);

 private:
  void SyncSkinsOnIos();
  // Merges the cloud's record into the preferences when they lack something, and answers whether the cloud does.
  bool Reconcile(const SkinsMemento& local, const SkinsMemento& cloud);
};

}  // namespace quenzo
