// A player's moves in a match, made only with the keys and the captured mouse: turning, walking round walls, aiming
// and fighting the nearest enemies.
#pragma once

#include <functional>
#include <string_view>

#include "support/game.h"

namespace quenzo {

class PlayerController;

Vector3 Position();

// The fire button and the forward key as a player holds them: each is pressed or let go only when that changes, and
// both are let go when this ends.
class HeldFireAndWalk {
 public:
  explicit HeldFireAndWalk(Game& game) : game(game) {}
  HeldFireAndWalk(const HeldFireAndWalk&) = delete;
  HeldFireAndWalk& operator=(const HeldFireAndWalk&) = delete;
  ~HeldFireAndWalk();

  void Fire(bool held);
  void Walk(bool held);

 private:
  Game& game;
  bool firing = false;
  bool walking = false;
};

// Frees the mouse that looks, as a player does to point at the HUD's buttons: the back key opens the match's menu,
// which lets the mouse go, and closes it again. Does nothing while the mouse is free.
void FreeTheMouse(Game& game);
// Turns the view with the captured mouse until it faces the point.
void TurnTowards(Game& game, Vector3 point);
// Walks to the point along the ground's shortest way round the walls, or straight on where the ground has none.
void WalkTo(Game& game, Vector3 point, float reach = 1);
// Turns the view with the captured mouse, both ways, until it points at the point, within that many degrees.
void AimAt(Game& game, Vector3 point, int frames = 30, float within = 1.5f);
// Whether the weapon in hand has no rounds left, loaded or spare.
bool IsWeaponEmpty();
// Swaps an empty weapon for the next one that has rounds, by its number key.
void SwapEmptyWeapon(Game& game);
// Fights the nearest enemies with the mouse until the condition holds, for at most that long.
void FightUntil(Game& game, const std::function<bool()>& done, float seconds);
// Taken down, the player gets back in at once by the killer window's button, rather than watch out its countdown.
// Answers whether he did; alive, or with no such button drawn, he does nothing.
bool GetBackIn(Game& game);
// Hunts the nearest other player of the match until the condition holds, for at most that long: walks the ground's
// way to him while he is far, and turns to him and fires once he is near. Brought down, he gets back in at once.
void HuntUntil(Game& game, const std::function<bool()>& done, float seconds);
// The same without firing: the player comes to meet the nearest other one and stands facing him.
void MeetUntil(Game& game, const std::function<bool()>& done, float seconds);
// Where the marker object of that name stands; a failed expectation without one.
Vector3 MarkerAt(Game& game, std::string_view name);

}  // namespace quenzo
