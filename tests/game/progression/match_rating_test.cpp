#include "game/progression/rating/match_rating.h"

#include <gtest/gtest.h>

#include "game/core/definitions/progress_keys.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The shipped numbers: five matches before the first review, a low ratio below 0.5, a high one from 1.2.
constexpr char kConfig[] = R"({"rating": {"enabled": 1, "firstReviewMatches": 5, "earlyReviewMatches": 3,
  "state8Matches": 2, "state7Matches": 3, "spareFactor": 1.2, "bracketLow": 3, "bracketMid": 2, "bracketHigh": 2,
  "ratioWindow": 5, "refreshIntervalSeconds": 3600, "itemSetting": 50, "handicap9": 0.85, "handicap10": 0.7,
  "state9Matches": 2, "state10Matches": 2, "strongRatio": 1.2, "state11Matches": 1, "handicap11": 0.75,
  "levels": [{"matchesLow": 10, "matchesMid": 15, "matchesHigh": 20, "lowRatio": 0.5, "highRatio": 1.2,
              "strongBoost": 1.4, "mildBoost": 1.2, "strongBoostMatches": 2, "mildBoostMatches": 2}]}})";

MatchRating& TrainedPlayersRating() {
  Storage::SetString(MatchRating::kConfigKey, kConfig);
  Storage::SetInt(ProgressKeys::get_TutorialFinishedKey(), 1);
  return MatchRating::get_Instance();
}

void PlayMatch(MatchRating& rating, int kills, int deaths) {
  rating.BeginMatch(true, true);
  for (int kill = 0; kill < kills; ++kill)
    rating.CountKill();
  for (int death = 0; death < deaths; ++death)
    rating.CountDeath();
  rating.OnMatchEnded();
}

// A player who scores nothing in his first five rated matches is rated, and the lobby is told; a bought item then
// boosts him strongly for two matches and mildly for two more.
TEST(MatchRating, APlayerWhoScoresNothingIsRatedAndABoughtItemBoostsHim) {
  MatchRating& rating = TrainedPlayersRating();
  ASSERT_EQ(rating.state, MatchRating::State::Settling);
  for (int match = 0; match < 4; ++match)
    PlayMatch(rating, 0, 3);
  EXPECT_EQ(rating.state, MatchRating::State::Settling);
  PlayMatch(rating, 0, 3);
  EXPECT_EQ(rating.state, MatchRating::State::Rated);
  EXPECT_TRUE(rating.ratingNoticePending);
  EXPECT_EQ(rating.GetBracketValue(), 3);

  MatchRating::OnItemBought();
  for (const float factor : {1.4f, 1.4f, 1.2f, 1.2f}) {
    rating.BeginMatch(true, true);
    rating.ApplyMultipliers();
    EXPECT_FLOAT_EQ(rating.damageFactor, factor);
    PlayMatch(rating, 0, 3);
  }
  EXPECT_EQ(rating.state, MatchRating::State::Steady);
}

// A player who does well settles without a rating; short matches neither count nor move him on.
TEST(MatchRating, AGoodPlayerSettlesAndShortMatchesDoNotCount) {
  MatchRating& rating = TrainedPlayersRating();
  for (int match = 0; match < 5; ++match) {
    rating.BeginMatch(true, false);
    rating.CountKill();
    rating.OnMatchEnded();
  }
  EXPECT_EQ(rating.state, MatchRating::State::Settling);
  EXPECT_EQ(rating.ComputeRatio(), 0);
  for (int match = 0; match < 5; ++match)
    PlayMatch(rating, 3, 2);
  EXPECT_EQ(rating.state, MatchRating::State::Steady);
  EXPECT_FALSE(rating.ratingNoticePending);
  EXPECT_FLOAT_EQ(rating.ComputeRatio(), 1.5f);
}

}  // namespace
}  // namespace quenzo
