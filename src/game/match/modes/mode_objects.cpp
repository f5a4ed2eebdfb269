/*
 * Pairs the two lists by index and, once on waking, switches each paired object on if its mode is
 * the current one in multiplayer and off otherwise.
 */
#include "game/match/modes/mode_objects.h"

#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"

namespace quenzo {

QUENZO_REGISTER(ModeObjects);

void ModeObjects::Describe(Schema<ModeObjects>& schema) {
  schema.Field("objects", &ModeObjects::objects).Field("modes", &ModeObjects::modes);
}

void ModeObjects::Awake() {
  if (objects.size() != modes.size()) Log::Error("{} objects are given for {} modes", objects.size(), modes.size());
  // Stopping at the shorter list leaves surplus objects in the state the scene gave them.
  for (size_t index = 0; index < objects.size() && index < modes.size(); ++index) {
    if (!objects[index]) continue;
    objects[index]->SetActive(MatchNetworkPlayer::IsMultiplayer() && modes[index] == MatchModeState::get_CurrentMode());
  }
}

}  // namespace quenzo
