#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;

// Keeps the two buttons of a team choice open only while joining that side keeps the teams even: neither side may
// hold more than half the room, nor lead the other by more than one.
class TeamChoiceButtons : public ScriptBehaviour {
 public:
  static void Describe(Schema<TeamChoiceButtons>& schema);

  // Whether a side of `own` players may take one more, against `other` players, in a room of `maxPlayers`.
  static bool MayJoin(int own, int other, int maxPlayers);

  Ref<UIButton> team1Button;
  Ref<UIButton> team2Button;

 private:
  void Start() override;
  void Update() override;

  bool team1Allowed = true;
  bool team2Allowed = true;
  int team1Count = 0;
  int team2Count = 0;
};

}  // namespace quenzo
