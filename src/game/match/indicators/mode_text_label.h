#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// Names the goal of the match being played: beat the creatures in co-op, take flags in capture the flag, and score
// in the rest.
class ModeTextLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ModeTextLabel>& schema);

  static constexpr char kCoopTerm[] = "hud.goal.coop";
  static constexpr char kFlagsTerm[] = "hud.goal.flags";
  static constexpr char kScoreTerm[] = "hud.goal.score";

  // Co-op wins over capture the flag, should both flags be set.
  static const char* TermFor(bool coop, bool flags) { return coop ? kCoopTerm : flags ? kFlagsTerm : kScoreTerm; }

  Ref<UILabel> label;

 private:
  void OnEnable() override;
};

// The local player's points in this match, as a plain number.
class MatchScoreLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<MatchScoreLabel>& schema);

  Ref<UILabel> label;

 private:
  void Update() override;

  int shown = -1;
};

}  // namespace quenzo
