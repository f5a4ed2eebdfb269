/*
 * Answers from the hub's root being active in the hierarchy, so that a hidden parent also counts
 * as not shown.
 */
#include "game/menus/armoury/armoury_visibility.h"

#include "game/menus/armoury/lobby_hub.h"

namespace quenzo {

bool ArmouryVisibility::IsLobbyShown() {
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  return hub && hub->lobbyRoot && hub->lobbyRoot->activeInHierarchy();
}

void ArmouryVisibility::SetLobbyShown(bool shown) {
  if (LobbyHub::Instance) LobbyHub::Instance->SetShown(shown);
}

}  // namespace quenzo
