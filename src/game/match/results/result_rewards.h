#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class MatchTableScreen;
class RewardWindow;
class Texture2D;
class UILabel;
enum class TeamOutcome;

// A part of the table screen (`screen->rewards`): the reward side of a match's result. The amounts in the table, the
// reward window and the result's one-time application when it closes, the league's promotion egg and the pictures of
// what a new league unlocks, and posting the result.
class ResultRewards : public ScriptBehaviour {
 public:
  static constexpr char kRewardWindowPrefab[] = "match/results/reward_window";
  static constexpr char kLeagueEggKeyPrefix[] = "league.egg.";
  static constexpr char kShareText[] = "result.share_text";
  static constexpr char kShareSource[] = "match result";

  static void Describe(Schema<ResultRewards>& schema);

  Ref<MatchTableScreen> screen;

  void ShowTableRewards(const std::string& title, int currency, int experience, bool noRewards, TeamOutcome teamResult);
  void ShowRewardWindow(const std::string& title, int currency, int experience, bool noRewards, bool hideExtra,
                        TeamOutcome teamResult);
  void OnRewardWindowClosed();
  void ApplyResultOnce();
  // A new result is on its way, to be applied once as it comes.
  void AwaitResult() { resultApplied = false; }
  void ShareResult();
  static std::string AwardLeagueEgg();
  static std::string LeagueEggKey(int league);
  static std::vector<Ref<Texture2D>> CollectLeagueRewardPrefabs(const std::string& eggId);
  static Ref<RewardWindow> CreateRewardWindow(bool hideExtra, Ref<Transform> parent);

  // What the result grants: 0 when it pays nothing.
  int currencyAward = 0;
  int experienceAward = 0;

 private:
  bool resultApplied = false;
  std::vector<Ref<UILabel>> currencyLabels;
  std::vector<Ref<UILabel>> experienceLabels;
  Ref<RewardWindow> rewardWindow;
  int socialShareKind = 0;
  int microblogShareKind = 0;
  std::string shareSource;
  std::function<std::string()> shareTextFactory;
};

}  // namespace quenzo
