#pragma once

#include <optional>

#include "engine/scene/scene.h"
#include "game/progression/league/league_change.h"

namespace quenzo {

class MatchNetworkPlayer;

// The league points that a match brings a participant, beside his MatchNetworkPlayer: whether the match counts, his
// place in it, the change previewed and applied (a player who is leaving can only lose points), and the kills and
// deaths of his recent ratio.
class ParticipantLeague : public ScriptBehaviour {
 public:
  static void Describe(Schema<ParticipantLeague>& schema);

  // A player who is leaving can only lose points.
  LeagueChange ApplyLeagueChange(bool leaving);
  void ApplyLeagueChangeOnLeave();
  int PreviewLeaguePoints(bool usePreset) const;
  MatchPlacement PlaceRecord() const;
  bool IsLeagueEligible() const;
  bool LeagueCondition(bool won, bool tie) const;
  float KillDeathRatio() const;
  void CountKill();
  void CountDeath();
  void ClearRatioCounters();

 private:
  std::optional<MatchPlacement> CountedPlacement(bool usePreset) const;

  Ref<MatchNetworkPlayer> participant;
};

}  // namespace quenzo
