#include "game/core/definitions/rules_of_play.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/wear/item_category_table.h"
#include "game/match/modes/capture_point.h"
#include "game/match/player/player_controller.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kFullTable[] = R"(columns: [rule, value]
rows:
  - [headShotFactor, 2]
  - [blastEdgeShare, 0.7]
  - [chainHitFactors, [1, 0.8, 0.65, 0.5, 0.4]]
  - [shieldedDamageShare, 0.5]
  - [baseArmour, 9]
  - [smallWornArmour, 5]
  - [armourPickupShare, 0.5]
  - [coopDeathPoints, 1000]
  - [leaveGraceSeconds, 90]
  - [deathDropGemPercent, 5]
  - [duelPickupSeconds, 15]
  - [duelPickups, 2]
  - [wavePickupSeconds, 9]
  - [wavePickups, 3]
  - [leagueLossLeastSeconds, 90]
  - [leagueLossLeastDuelSeconds, 60]
  - [captureSeconds, 5]
  - [capturePlayerGain, 0.1]
  - [captureMostCounted, 4]
  - [duelSeconds, 120]
  - [duelCountdownSeconds, 5]
  - [duelGraceSeconds, 30]
  - [duelTieSeconds, 30]
  - [duelLeastScore, 5]
)";

std::string ReadError(const std::string& yaml) {
  try {
    RulesOfPlay::Read(ContentNode::Parse(yaml, "rules.yaml"));
  } catch (const ContentError& error) {
    return error.what();
  }
  return "no error";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(RulesOfPlay, TheShippedTableGivesEveryRule) {
  const RulesOfPlay shipped = RulesOfPlay::Read(ContentFiles::Load(RulesOfPlay::kTable));
  const RulesOfPlay written = RulesOfPlay::Read(ContentNode::Parse(kFullTable));
  EXPECT_EQ(shipped.headShotFactor, written.headShotFactor);
  EXPECT_EQ(shipped.chainHitFactors, written.chainHitFactors);
  EXPECT_EQ(shipped.coopDeathPoints, 1000);
  EXPECT_EQ(&RulesOfPlay::Get(), &RulesOfPlay::Get());
}

TEST(RulesOfPlay, AFaultInTheTableIsReportedWhereItIsWritten) {
  const struct {
    std::string yaml, place, says;
  } cases[] = {
      {Replaced(kFullTable, "[baseArmour, 9]", "[baseArmor, 9]"), "rules.yaml:7", "there is no rule 'baseArmor'"},
      {std::string(kFullTable) + "  - [headShotFactor, 3]\n", "rules.yaml:27", "'headShotFactor' is given twice"},
      {Replaced(kFullTable, "  - [coopDeathPoints, 1000]\n", ""), "rules.yaml:1", "'coopDeathPoints' is missing"},
      {Replaced(kFullTable, "[blastEdgeShare, 0.7]", "[blastEdgeShare, most]"), "rules.yaml:4", "'most'"},
      {Replaced(kFullTable, "[coopDeathPoints, 1000]", "[coopDeathPoints, 10.5]"), "rules.yaml:10", "10.5"},
      {Replaced(kFullTable, "[baseArmour, 9]", "[baseArmour, [9]]"), "rules.yaml:7", "takes a number"},
      {Replaced(kFullTable, "[1, 0.8, 0.65, 0.5, 0.4]", "[]"), "rules.yaml:5", "takes a list of numbers"},
      {Replaced(kFullTable, "[leaveGraceSeconds, 90]", "[leaveGraceSeconds]"), "rules.yaml:11", "'value' is missing"},
  };
  for (const auto& fault : cases) {
    const std::string error = ReadError(fault.yaml);
    EXPECT_TRUE(error.starts_with(fault.place)) << error;
    EXPECT_NE(error.find(fault.says), std::string::npos) << error;
  }
}

TEST(RulesOfPlay, AChainShotsLaterHitsTakeTheLastFactor) {
  const RulesOfPlay& rules = RulesOfPlay::Get();
  const struct {
    int hit;
    float factor;
  } cases[] = {{-1, 1}, {0, 1}, {1, 0.8f}, {2, 0.65f}, {4, 0.4f}, {5, 0.4f}, {40, 0.4f}};
  for (const auto& hit : cases)
    EXPECT_FLOAT_EQ(rules.ChainHitFactor(hit.hit), hit.factor) << hit.hit;
}

// Each rule, as what applies it gives with the shipped table and with the rule changed.
TEST(RulesOfPlay, EachRuleIsTakenFromTheTable) {
  Storage::SetString(GlobalDefinitions::get_WornSlot2Key(), "");
  Storage::SetString(GlobalDefinitions::get_WornSlot4Key(), "");
  const struct {
    const char* rule;
    std::function<void(RulesOfPlay&)> change;
    std::function<float()> applied;
    float shipped, changed;
  } cases[] = {
      {"headShotFactor", [](RulesOfPlay& rules) { rules.headShotFactor = 3; },
       [] { return WeaponProjectile::HeadShotFactor(1); }, 2, 3},
      {"baseArmour", [](RulesOfPlay& rules) { rules.baseArmour = 12; },
       [] { return PlayerController::get_MaxBaseArmour(); }, 9, 12},
      {"chainHitFactors", [](RulesOfPlay& rules) { rules.chainHitFactors = {1, 0.5f}; },
       [] { return RulesOfPlay::Get().ChainHitFactor(4); }, 0.4f, 0.5f},
      {"captureSeconds", [](RulesOfPlay& rules) { rules.captureSeconds = 10; },
       [] { return CapturePoint::CaptureRate(1, 0); }, 20, 10},
      {"capturePlayerGain", [](RulesOfPlay& rules) { rules.capturePlayerGain = 0.5f; },
       [] { return CapturePoint::CaptureRate(0, 2); }, -22, -30},
      {"captureMostCounted", [](RulesOfPlay& rules) { rules.captureMostCounted = 2; },
       [] { return CapturePoint::CaptureRate(9, 0); }, 26, 22},
  };
  const RulesOfPlay shipped = RulesOfPlay::Get();
  for (const auto& rule : cases) {
    RulesOfPlay::Use(shipped);
    EXPECT_FLOAT_EQ(rule.applied(), rule.shipped) << rule.rule;
    RulesOfPlay changed = shipped;
    rule.change(changed);
    RulesOfPlay::Use(changed);
    EXPECT_FLOAT_EQ(rule.applied(), rule.changed) << rule.rule;
  }
  RulesOfPlay::Use(shipped);
}

TEST(Tiers, ALevelIsInTheLastTierWhoseFirstLevelItHasReached) {
  EXPECT_EQ(ExperienceController::tierThresholds(), (std::vector<int>{1, 7, 12, 17, 22, 27}));
  const struct {
    int level, tier;
  } cases[] = {{1, 0}, {6, 0}, {7, 1}, {11, 1}, {12, 2}, {16, 2}, {17, 3}, {22, 4}, {26, 4}, {27, 5}, {31, 5}};
  for (const auto& level : cases)
    EXPECT_EQ(ExperienceController::TierOfLevel(level.level), level.tier) << level.level;
}

}  // namespace
}  // namespace quenzo
