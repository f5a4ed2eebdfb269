// The training played as a newcomer plays it, with the keys and the captured mouse: every lesson in its order, from the
// first look round to the goal. Shared by the journeys that begin with an empty profile.
#pragma once

#include "support/game.h"

namespace quenzo {

// From the training's first picture to the "Training complete!" window, which it leaves open. Along the way it checks
// what a stranger would see: each hint names its keys, nothing of the HUD hides what the lesson points at (the guide
// arrow, the targets' markers, the star), the player heads straight for the star and reaches it, the touch buttons are
// out of sight under the captured mouse, and no stray notice shows at the end.
void PlayEveryLessonOfTheTraining(Game& game);

// From the training's first picture, the view clicked and the mouse turned it, until the lesson of walking shows.
void LookAroundFromTheStart(Game& game);
// From there by the shortest way: the walk to the ring, the weapon picked up, a jump and a look through its sight,
// until the lesson of the yard's targets shows.
void ComeToTheTargets(Game& game);
// The lessons between picking up the weapon and shooting the targets: a jump, and a look through its sight.
void JumpAndAim(Game& game);
// Those between the targets and the grenade: a reload, another weapon by the wheel, and a dummy felled by the knife.
void ReloadAndStrike(Game& game);
// The gadgets' lesson: the next gadget picked by its key, which names it under the crosshair, then the grenade thrown.
void PickTheGadgetAndThrow(Game& game);

}  // namespace quenzo
