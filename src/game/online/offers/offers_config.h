#pragma once

#include <vector>

#include "engine/base/task.h"
#include "engine/scene/scene.h"
#include "game/online/offers/offer_entry.h"

namespace quenzo {

struct OffersData {
  int start = 0;   // Unix seconds.
  int length = 0;  // Seconds.
  std::vector<OfferEntry> entries;
};

// The bonus items that come with the shop's packs while the server's window is open.
class OffersConfig : public ScriptBehaviour {
 public:
  static Ref<OffersConfig> get_Instance() { return instance; }
  static std::string get_OffersUrl();

  // A document has been parsed in this run.
  static inline bool loaded = false;
  static inline Event<> Changed;

  bool get_IsActive() const { return active; }
  // Null without one; good until the next document arrives.
  const OfferEntry* FindEntry(bool isGems, int packIndex) const;
  const OfferEntry* FindEntryForPack(const EntryRecord& pack) const;

  // For the store to call when a pack has been paid for. False when the pack has no bonus now.
  static bool GrantOfferItems(bool isGems, int packIndex);

  Routine Download();

 private:
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  Routine RefreshLoop(AnyTask ready);
  void ApplyDocument(const JsonValue& document);
  const OfferEntry* FindByKey(const std::string& key) const;
  bool IsWindowOpen() const;

  static inline Ref<OffersConfig> instance;

  OffersData data;
  bool active = false;
  bool busy = false;
  float lastCheckTime = 0;
  float lastRequestTime = 0;
};

}  // namespace quenzo
