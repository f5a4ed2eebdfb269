#pragma once

#include <vector>

namespace quenzo {

class JsonValue;

// The rating's numbers for one level tier.
struct MatchRatingLevel {
  int matchesLow = 10;
  int matchesMid = 15;
  int matchesHigh = 20;
  float lowRatio = 0.5f;
  float highRatio = 1.2f;
  float strongBoost = 1.4f;
  float mildBoost = 1.2f;
  int strongBoostMatches = 2;
  int mildBoostMatches = 2;
};

// Evens out online matches. It follows the player's kills and deaths from match to match, and answers with a boost for
// one who struggles or a handicap for one who dominates. Used unless the experiment chooses `PerformanceBalancer`.
class MatchRating {
 public:
  enum class State {
    Unset = 0,
    Settling = 1,  // The first matches after the training.
    Newcomer = 2,  // The first matches ever, boosted.
    Rated = 3,     // Waiting for the player to take up an offer.
    ItemGranted = 4,
    ItemBought = 5,
    Steady = 6,
    LateBoost = 7,   // A newcomer's boost runs out mildly...
    EarlyBoost = 8,  // ...sooner for one who does well.
    MildHandicap = 9,
    StrongHandicap = 10,
    TrialHandicap = 11,
  };

  // Of `Storage`: the server's balancing document.
  static constexpr char kConfigKey[] = "balancing.config";
  static constexpr char kHistoryKey[] = "rating.history";  // Two lists: the kills and the deaths of recent matches.

  static MatchRating& get_Instance();
  void LoadConfig();
  // Throws for an entry that lacks a member.
  static MatchRatingLevel RowFromEntry(const JsonValue& entry);

  // A match.
  void BeginMatch(bool counts, bool fullLength);
  void CountKill();
  void CountDeath();
  void ReportMatchOutcome(bool won) const;
  void OnMatchEnded();

  // Events between matches.
  void OnTrainingFinished();
  void OnItemGranted();
  static void OnItemBought();
  static void OnTutorialLoadout();
  static void EndItemState();

  float ComputeRatio() const;
  int GetBracketValue() const;
  int GetMatchesForBracket(float ratio) const;
  void ApplyMultipliers();

  State state = State::Unset;
  bool boostActive = false;
  float damageFactor = 1;   // Multiplies the damage dealt.
  float defenceFactor = 1;  // Divides the damage taken.
  bool ratingNoticePending = false;
  // How long an offer lasts, and its discount in percent; the rules of play's while the settings give none.
  float refreshIntervalSeconds = 0;
  int itemSetting = 0;

 private:
  enum class Boost { None = 0, Mild = 1, Strong = 2 };
  static constexpr int kHistoryLength = 30;

  MatchRating();

  void ReadConfig(const JsonValue& section);
  void SetDefaults();
  void LoadState();
  void SaveState() const;
  void LoadHistory();
  void PushHistory();

  const MatchRatingLevel& CurrentLevel() const;
  bool CanStep() const;
  void Step(float ratio);
  void StepNewcomer(float ratio);
  void Rate(float ratio);
  void Enter(State next);
  void SaveAndApply();
  Boost ItemBoost() const;
  void UseBoost(Boost boost);
  void UseFactor(float factor);

  // The configuration. The document names the states by their numbers: `state8Matches` is the early boost's.
  bool configLoaded = false;
  bool configEnabled = false;
  std::vector<MatchRatingLevel> levels;
  int firstReviewMatches = 5;
  int earlyReviewMatches = 3;
  int earlyBoostMatches = 2;
  int lateBoostMatches = 3;
  float spareFactor = 1.2f;
  // A trial's matches by the ratio; the rules of play's while the settings give none.
  int bracketLow = 0;
  int bracketMid = 0;
  int bracketHigh = 0;
  int ratioWindow = 0;
  float mildHandicapFactor = 0.85f;
  float strongHandicapFactor = 0.7f;
  float trialHandicapFactor = 0.75f;
  int mildHandicapMatches = 2;
  int strongHandicapMatches = 2;
  int trialHandicapMatches = 1;
  float strongRatio = 1.2f;

  // What is saved. The histories have the newest match first.
  std::vector<int> killsPerMatch = std::vector<int>(kHistoryLength);
  std::vector<int> deathsPerMatch = std::vector<int>(kHistoryLength);
  int stateMatches = 0;
  int matchesPlayed = 0;
  float storedRatio = 0;
  float keptValue = 0;
  Boost boostKind = Boost::None;
  bool reportFirstMatches = false;

  // The running match.
  int matchKills = 0;
  int matchDeaths = 0;
  bool recordCounts = false;
  bool activeThisMatch = false;
  bool progressThisMatch = false;
};

}  // namespace quenzo
