#pragma once

#include "engine/scene/scene.h"
#include "game/menus/social/profile_host.h"

namespace quenzo {

// The dialog that shows another player's profile.
class UiLoader {
 public:
  explicit UiLoader(std::function<void(bool)> onClosed);
  UiLoader(IProfileHost* host, bool usePrimaryPrefab);
  void Show(const std::string& playerId, int mode, std::function<void(bool)> onClosed);
  void Close();
  static inline std::string currentPlayerId;
  Ref<GameObject> panelObject;
};

}  // namespace quenzo
