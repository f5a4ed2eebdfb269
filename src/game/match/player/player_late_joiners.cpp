/*
 * Replays one player's visible state to a single newcomer, in one straight pass over the parts of
 * his PlayerController. Most parts are handed the newcomer and send their own state, while riding
 * and zoom go out from here as remote calls.
 */
#include "game/match/player/player_late_joiners.h"

#include "engine/net/network_view.h"
#include "game/match/player/cloak.h"
#include "game/match/player/held_item.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/player_balance.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/state/local_player_flags.h"

namespace quenzo {

QUENZO_REGISTER(PlayerLateJoiners);

void PlayerLateJoiners::Describe(Schema<PlayerLateJoiners>& schema) {
  schema.Required("player", &PlayerLateJoiners::player);
}

void PlayerLateJoiners::SyncToLatecomer(NetworkPlayer newcomer) {
  // Only the copy for which this holds replies, so other copies of the player do not repeat the
  // same calls.
  if (!player || !player->IsLocalOnline()) return;
  player->killCredit->ShowTo(newcomer);
  player->cloak->ShowTo(newcomer);
  player->heldItem->ShowTo(newcomer);
  player->vitals->SendVitals(true, newcomer);
  if (player->sceneIsPeaceful && LocalPlayerFlags::Current().localFlying) player->jetpack->ShowWornTo(newcomer);
  player->effects->Resend();
  const Ref<NetworkView> view = player->networkView;
  // Riding is sent only when true, since a fresh copy starts with it false.
  if (player->mounts->riding) view->RPC(&PlayerMounts::EnterRide, newcomer);
  view->RPC(&WeaponScope::Set, newcomer, player->scope->IsZoomed());
  player->balance->ShowTo(newcomer);
}

}  // namespace quenzo
