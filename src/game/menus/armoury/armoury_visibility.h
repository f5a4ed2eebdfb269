#pragma once

#include "engine/base/event.h"

namespace quenzo {

// Whether the armoury is shown over the menus or the match, and the way to show or hide it. Without an armoury it is
// never shown, and showing it does nothing.
struct ArmouryVisibility {
  static bool IsLobbyShown();
  static void SetLobbyShown(bool shown);
  static inline Event<bool> LobbyShownChanged;
};

}  // namespace quenzo
