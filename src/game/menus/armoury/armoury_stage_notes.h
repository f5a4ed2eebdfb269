#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;

// The notes beside the armoury's figure: once a second, while the armoury is shown on a tab that has room for one, a
// ready egg's note, or else the training's word that the loaner armour is to be replaced, which keeps the player in
// the armoury until it is. A note stays until something takes it away.
class ArmouryStageNotes : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryStageNotes>& schema);

 private:
  void Start() override;
  Routine StartRoutine();
  void ShowStartupHint();

  Ref<LobbyHub> hub;
  Ref<Transform> previewHintHolder;  // Holds the notes beside the figure.
};

}  // namespace quenzo
