/*
 * Builds a made-up league list and friends list and hands them to the panel one frame after the
 * start. Both are filled out to the panel's row count, as the real lists are.
 */
#include "game/online/leaderboards/leaderboard_sample_filler.h"

#include <chrono>
#include <random>

#include "engine/base/log.h"
#include "game/online/leaderboards/leaderboard_panel.h"

namespace quenzo {

namespace {

LeaderboardEntryPtr Sample(int level, std::string nickname, int score, int rank, bool own) {
  auto entry = std::make_shared<LeaderboardEntry>();
  entry->set_Level(level);
  entry->set_Nickname(std::move(nickname));
  entry->set_Score(score);
  entry->set_Rank(rank);
  entry->set_IsOwn(own);
  return entry;
}

// Seven friends get two fillers; the 42 league entries need none.
void FillOut(LeaderboardEntries& entries) {
  while (std::ssize(entries) < LeaderboardPanel::get_RowCount())
    entries.push_back(LeaderboardEntry::get_Empty());
}

}  // namespace

QUENZO_REGISTER(LeaderboardSampleFiller);

void LeaderboardSampleFiller::Describe(Schema<LeaderboardSampleFiller>& schema) {
  schema.Field("panel", &LeaderboardSampleFiller::panel);
}

LeaderboardEntries LeaderboardSampleFiller::LeagueSample() {
  // Seeded from the clock, so names and scores differ from run to run.
  std::mt19937 random(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
  std::uniform_int_distribution<int> name(0, 99);
  std::uniform_int_distribution<int> score(0, 999);
  LeaderboardEntries entries;
  for (int i = 0; i < 42; ++i) {
    // Levels run from 12 down to 0 and start over. The own mark falls on i = 17, 24, 31 and 38,
    // that is on ranks 18, 25, 32 and 39.
    entries.push_back(Sample((1000 - i) % 13, kNamePrefix + std::to_string(name(random)), score(random), i + 1,
                             i % 7 == 3 && i > 11));
  }
  FillOut(entries);
  return entries;
}

LeaderboardEntries LeaderboardSampleFiller::FriendsSample() {
  LeaderboardEntries entries;
  for (int i = 0; i < 7; ++i) {
    // Only i = 2 is marked as own: Sample262, level 7, score 196, rank 13.
    entries.push_back(
        Sample((100 - i) % 13, kNamePrefix + std::to_string(13 * i) + "2", 3 * i + 190, 5 * i + 3, i % 6 == 2));
  }
  FillOut(entries);
  return entries;
}

Routine LeaderboardSampleFiller::FillRoutine() {
  if (!panel) {
    Log::Error("The sample filler has no leaderboard panel to fill");
    co_return;
  }
  co_await NextFrame();
  // The panel may have gone during the frame's wait.
  if (!panel) co_return;
  panel->ShowLeagueList(LeagueSample());
  panel->ShowFriendsList(FriendsSample());
}

}  // namespace quenzo
