#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// New items to offer the player after a match, oldest first; the armoury takes each out as it looks at it. A
// component beside `ItemManager` on its object, reached by its own `Instance`.
class PendingItemOffers : public ScriptBehaviour {
 public:
  using Tags = std::vector<std::string>;

  static inline Ref<PendingItemOffers> Instance;

  Tags pendingOfferTags;

  // Queues the weapons among `tags` that the player owns nothing of, each once; anything else is passed over.
  void AddPendingOffers(const Tags& tags);
  void SavePendingOffers() const;
  void LoadPendingOffers();

 private:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace quenzo
