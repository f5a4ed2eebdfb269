/*
 * Keeps a player's copies on other devices in step with the owner's. The owner sends his current
 * state to a newcomer piece by piece, while sounds and indicators go out as remote calls whose
 * handlers act only when the owner made the call.
 */
#include "engine/net/network_view.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/cloak.h"
#include "game/match/player/held_item.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_balance.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/player_parts/timed_hide_object.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/mode_flags.h"

namespace quenzo {

// Change the team through this setter, since writing the field alone would leave the name tag in
// its old colour.
void PlayerController::set_Team(int value) {
  team = value;
  nameTag->RefreshColour();
}

// Fills in a team only while none is set, so a team already chosen is not overwritten by the
// network record.
void PlayerController::RefreshTeam() {
  if ((sessionTeamMode || ModeFlags::Current().isCaptureTheFlag) && team == TeamSide::kNone && networkLink->record)
    set_Team(networkLink->record->team);
}

void PlayerController::SyncToLatecomer(NetworkPlayer newcomer) {
  // Only the owner's device answers, or the newcomer would get the same state from several
  // devices.
  if (!IsLocalOnline()) return;
  killCredit->ShowTo(newcomer);
  cloak->ShowTo(newcomer);
  heldItem->ShowTo(newcomer);
  vitals->SendVitals(true, newcomer);
  if (sceneIsPeaceful && LocalPlayerFlags::Current().localFlying) jetpack->ShowWornTo(newcomer);
  effects->Resend();
  if (mounts->riding) networkView->RPC(&PlayerMounts::EnterRide, newcomer);
  networkView->RPC(&WeaponScope::Set, newcomer, scope->IsZoomed());
  balance->ShowTo(newcomer);
}

void PlayerController::PlayTeleportSoundEverywhere() {
  networkView->RPC(&PlayerController::PlayTeleportSound, RpcTarget::All);
}

void PlayerController::PlayTeleportSound() {
  if (IsCalledByOwner()) PlaySound(teleportClip);
}

void PlayerController::ShowIndicatorOnCopies(int value) {
  if (isMultiplayer) networkView->RPC(&PlayerController::ShowIndicator, RpcTarget::Others, value);
}

// The index arrives over the network, so it is checked against the indicator list before use.
void PlayerController::ShowIndicator(int index) {
  if (IsCalledByOwner() && index >= 0 && index < std::ssize(indicators)) indicators[index]->Show();
}

}  // namespace quenzo
