/*
 * Each public call goes out as a remote call on the player's network view, and the private handler
 * it names acts only when IsCalledByOwner holds.
 */
#include "game/match/player/player_cues.h"

#include "engine/audio/audio_clip.h"
#include "engine/net/network_view.h"
#include "game/match/player/player_controller.h"
#include "game/match/player_parts/timed_hide_object.h"

namespace quenzo {

QUENZO_REGISTER(PlayerCues);

void PlayerCues::Describe(Schema<PlayerCues>& schema) {
  schema.Required("player", &PlayerCues::player)
      .Field("indicators", &PlayerCues::indicators)
      .Field("teleportClip", &PlayerCues::teleportClip)
      .Remote("RpcPlayCue", &PlayerCues::PlayTeleportSound)
      .Remote("RpcIntValue", &PlayerCues::ShowIndicator);
}

void PlayerCues::PlayTeleportSoundEverywhere() {
  player->networkView->RPC(&PlayerCues::PlayTeleportSound, RpcTarget::All);
}

void PlayerCues::PlayTeleportSound() {
  if (player->IsCalledByOwner()) player->PlaySound(teleportClip);
}

void PlayerCues::ShowIndicatorOnCopies(int index) {
  if (player->isMultiplayer) player->networkView->RPC(&PlayerCues::ShowIndicator, RpcTarget::Others, index);
}

void PlayerCues::ShowIndicator(int index) {
  // The index arrives over the network, so it is checked against this device's own list: with
  // three indicators, 2 shows the last, while 3 or -1 does nothing.
  if (player->IsCalledByOwner() && index >= 0 && index < std::ssize(indicators)) indicators[index]->Show();
}

}  // namespace quenzo
