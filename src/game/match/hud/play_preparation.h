#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/base/vector.h"

namespace quenzo {

class GameObject;
class OpponentInfoWindow;

// What the first frames in play would otherwise load, loaded ahead behind the loading screen, as a networked match's
// scene starts or before an offline level's scene loads: the HUD, the pictures of the weapons, gadgets and consumables
// that it shows, the sounds of the score's events, the screen flash's overlay, the armour that each piece gives, the
// pet collection, and the killer's panel with the pictures of its offers. A loaded resource stays loaded, so that the
// Play tap's frame and the next find them at once. What the player changes in between (a weapon bought at the table) is
// loaded where it is shown, as before.
class PlayPreparation {
 public:
  // Answers how many of its resources were loaded; a fault in one is logged and the others still load. The HUD is also
  // cloned, not yet woken, for the local player's body to take (TakeHud).
  static int LoadAhead();
  // Paints into the interface's sheet the sprites and glyphs of the HUD, laid out on the screen as it stands: what it
  // shows as it comes, then its pause menu and hidden panels, as far as the sheet spares room, so that the first
  // picture in play finds them there and paints only the figures it is given then; then those of the killer's window
  // in the HUD, so that the first death's picture paints only what it shows of the killer; then the pictures that the
  // HUD shows only now and then, kept aside until they are first shown. Answers how many were painted.
  static int PaintAhead();

  // Brings the HUD cloned ahead to life for a networked match, at `position`, and has it start there as its first
  // frame would, for the loadout as it stands, leaving what its start begins in play for later; then switches it off
  // until the local body takes it, so that the frame of the Play tap only switches it on. Switched off, it draws
  // nothing, takes no input, runs no updates and is not yet the match's HUD (MatchHud::Instance). Answers whether it
  // woke.
  static bool WakeHudAhead(Vector3 position);
  // The HUD cloned ahead, at `position`. One woken ahead is switched on, and comes into play in the frame's next pass
  // of Starts (MatchHud::ComeIntoPlay); one that is still asleep wakes there: its Awake and OnEnable have run, its
  // Start has not, as with a fresh clone. Each clone is handed out once; none if none was cloned since, and the caller
  // clones its own.
  static Ref<GameObject> TakeHud(Vector3 position);
  // Whether the HUD held for the body was woken ahead.
  static bool HoldsWokenHud();
  // What the armoury over the table sells and equips shows in the HUD: as it opens, a HUD woken ahead is destroyed,
  // and as it closes another is cloned and woken for the loadout as it then stands.
  static void SetHudAsideForArmoury();
  static void WakeHudAgainAfterArmoury();
  // Destroys a clone that no body took, and forgets the HUD's pictures kept aside that it never showed, as the match's
  // scene ends.
  static void DropHud();

  // Clones the player's body ahead for a networked match, one for each player the room holds, so that the frames that
  // build his own body and the others' as they come in take a clone at once. Answers how many were made. Those
  // that no body took go with DropBodies, as the match's scene ends.
  static int CloneBodiesAhead();
  // Clones ahead the object of the match's participants (`prefab`), one for each player the room holds, so that the
  // frame in which a player comes into the room, and the one that builds his own, take a clone at once. DropBodies
  // drops those not taken.
  static int CloneParticipantsAhead(const std::string& prefab);
  // Clones ahead the weapon that a player comes into play holding with the loadout every player starts with, with
  // its companion, once for each other player the room holds, so that the frame that shows another player's weapon
  // as he comes in takes a clone at once. Answers how many weapons were made; DropBodies drops those not taken.
  // The companions are cloned once for each player the room holds: his own body's weapon takes one too.
  static int CloneWeaponsAhead();
  // Switches on ahead, parked and showing nothing, a screen plate for the name of each other player the room holds
  // (NamePlatePool::HoldReadyForPlayers), so that the frame that builds another player's body gives his name a plate
  // that is already on, and the interface's lists stay as they are. Answers how many were switched on.
  static int HoldNamePlatesReady();
  static void DropBodies();

  // Builds the killer's window of a networked match ahead, hidden, with its offers weighed and shown once and the
  // killer's figure made, as the HUD would in its first frames in play, so that those frames do neither. Answers
  // whether it was built. The HUD takes it (TakeKillerPanel) and holds it among its windows; one that no HUD took goes
  // with DropKillerPanel, as the match's scene ends.
  static bool BuildKillerPanelAhead();
  static Ref<OpponentInfoWindow> TakeKillerPanel();
  static bool HoldsKillerPanel();
  static void DropKillerPanel();
};

}  // namespace quenzo
