#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;

// Turns the armoury's figure. A drag across its stage (the left of the screen) spins it, unless a window of the item
// or a note beside the figure takes the drag; a figure left alone for PreviewRotation::kIdleSeconds turns back; and
// the chosen item brings it, over half a second, to the pose of its category: a hat or a mask looked at from near the
// head, a cape from behind, anything else from the front.
class ArmouryFigureTurning : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryFigureTurning>& schema);

  static constexpr float kCapeYaw = -130.76f;  // A cape is seen from behind.

  // Once a frame while the armoury is shown: the drag, and the turn back after a while without one.
  void FollowDragAndIdle(float now);
  // Moves and turns the figure over half a second to the pose of the chosen item's category, or of the category open
  // when nothing is chosen.
  void TurnToChosenPose();

 private:
  void Awake() override;
  // Where a drag turns the figure, in screen pixels.
  Rect DragArea() const;

  Ref<LobbyHub> hub;
  float dragSpeed = 0;
  float lastDragCallTime = 0;
  // When the figure was last turned by hand or came to rest after a turn of its own.
  float lastInteractionTime = 0;
};

}  // namespace quenzo
