#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "game/menus/social/profile_host.h"

namespace quenzo {

// The dialog that shows another player's profile over a screen: it loads the profile panel once, fills it from what
// the online services hold of the player, and carries out its actions. A screen that hosts it is told when the profile
// shows and hides; the online services' own dialog tells its caller whether anything changed.
class UiLoader {
 public:
  static constexpr char kPrimaryPrefab[] = "menus/social/player_profile";
  static constexpr char kSecondaryPrefab[] = "menus/social/player_profile_small";

  UiLoader(IProfileHost* host, bool usePrimaryPrefab);
  explicit UiLoader(std::function<void(bool)> onClosed);

  void Show(const std::string& playerId, int mode, std::function<void(bool)> onClosed);
  void Hide();
  void Close();
  void Refresh();
  Ref<GameObject> get_LoadedObject() const { return panelObject; }
  bool get_IsClosed() const { return closed; }

  // The player shown last; the online services fetch his record again after a change.
  static inline std::string currentPlayerId;
  Ref<GameObject> panelObject;

 private:
  void Load(IProfileHost* owner, bool usePrimaryPrefab);

  bool closed = false;
  IProfileHost* host = nullptr;  // The screen that owns this dialog, and outlives it.
  std::string playerId;
  int mode = 0;
  bool changed = false;
  std::function<void(bool)> closedCallback;
};

}  // namespace quenzo
