#pragma once

namespace quenzo {

class Behaviour;

// Takes a behaviour off the frame's Update calls for the rest of its life, as if it had no Update: for one whose
// Update has found that it has nothing more to do, ever. It is not called in the passes after this, also after being
// switched off and on; the others keep their order. Called from its own Update, that call is its last; called by
// another during a pass that has yet to reach it, it is still called in that pass.
void StopUpdates(Behaviour& behaviour);

}  // namespace quenzo
