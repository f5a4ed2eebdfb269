#pragma once

#include "engine/scene/scene.h"
#include "game/online/leaderboards/leaderboard_entry.h"

namespace quenzo {

class LeaderboardPanel;

// Fills a leaderboard panel with made-up players, so that its layout can be looked at without a server.
class LeaderboardSampleFiller : public ScriptBehaviour {
 public:
  static void Describe(Schema<LeaderboardSampleFiller>& schema);

  static constexpr char kNamePrefix[] = "Sample";

  // The lists it shows, filled out to the panel's rows; the league's names and scores are drawn at random.
  static LeaderboardEntries LeagueSample();
  static LeaderboardEntries FriendsSample();

  Ref<LeaderboardPanel> panel;

 private:
  void Start() override { StartCoroutine(&LeaderboardSampleFiller::FillRoutine); }
  Routine FillRoutine();
};

}  // namespace quenzo
