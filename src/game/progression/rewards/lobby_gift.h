#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The gift that waits in the lobby, at ever longer intervals.
class LobbyGift : public MonoBehaviour {
 public:
  static inline std::vector<int> GiftDelays = {0,    900,  900,   1800,  1800,  3600,  3600,
                                               7200, 7200, 14400, 14400, 21600, 21600, 43200};

  static inline Ref<LobbyGift> Instance;
  // Whether its window covers the lobby.
  bool IsWindowShown() const;
};

}  // namespace quenzo
