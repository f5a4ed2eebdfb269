#pragma once

namespace quenzo {

// What the first frames in play would otherwise load, loaded ahead as a networked match's scene starts, behind the
// loading screen: the HUD, the pictures of the weapons, gadgets and consumables that it shows, and the killer's panel
// with the pictures of its offers. A loaded resource stays loaded, so that the Play tap's frame and the next find them
// at once. What the player changes in between (a weapon bought at the table) is loaded where it is shown, as before.
class PlayPreparation {
 public:
  // Answers how many of its resources were loaded; a fault in one is logged and the others still load.
  static int LoadAhead();
  // Paints into the interface's sheet the sprites and glyphs of the HUD, laid out on the screen as it stands: what it
  // shows as it comes, then its pause menu and hidden panels, as far as the sheet spares room, so that the first
  // picture in play finds them there and paints only the figures it is given then; then those of the killer's window
  // in the HUD, so that the first death's picture paints only what it shows of the killer. Answers how many were
  // painted.
  static int PaintAhead();
};

}  // namespace quenzo
