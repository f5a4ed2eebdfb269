#include "game/core/definitions/rules_of_play.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "engine/device/player_prefs.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/net/multiplayer.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/collider.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/profile_mark_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/definitions/rules/premium_rules.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/core/definitions/rules/vitals_rules.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/generic/rule_table.h"
#include "game/core/json/json.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/kinds/power_gadgets.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/inventory/weapon_pickup.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_price.h"
#include "game/items/registry/item_registry.h"
#include "game/items/tables/match_reward_tables.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/items/wear/wear_tags.h"
#include "game/items/widgets/ammo_refill_button.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/legacy/enemy_controller.h"
#include "game/match/enemies/legacy/enemy_stats.h"
#include "game/match/enemies/networked_enemy_host.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/mode_access.h"
#include "game/match/matchmaking/room_requests.h"
#include "game/match/modes/capture_point.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/movement/first_person_movement.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_time_stats.h"
#include "game/match/network/network_identity.h"
#include "game/match/network/network_spawner.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/network/participant_league.h"
#include "game/match/network/pooled_bonus_pickup.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_conditions.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player_parts/player_damage_receiver.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/match/results/match_result_sequence.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/results/table_player_panel.h"
#include "game/match/setup/bonus_pickup.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/match/waves/enemy_spawn_director.h"
#include "game/match/waves/scene_kill_goals.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/match/weapons/target_tags.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/main/social_reward_popup.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/results/level_evaluation.h"
#include "game/menus/widgets/item_offer_card.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/online/friends/friends_action_panel.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/league/league_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/pets/pet_hatch_window.h"
#include "game/progression/pets/pet_kinds.h"
#include "game/progression/pets/pet_reach.h"
#include "game/progression/premium/premium_account.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/progression/rewards/link_reward_button.h"
#include "game/progression/rewards/lobby_gift.h"
#include "game/progression/rewards/reward_box.h"
#include "game/scene/training/training_goal.h"
#include "game/scene/widgets/heal_button.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "support/hit_recorder.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

using Names = std::vector<std::string_view>;

// Every rule with its declared value, as a table written from the declarations.
std::string DeclaredTable() {
  return ListRules(RulesOfPlay(), RulesOfPlay::Declarations());
}

std::string ReadError(const std::string& yaml) {
  try {
    RulesOfPlay::Read(ContentNode::Parse(yaml, "rules.yaml"));
  } catch (const ContentError& error) {
    return error.what();
  }
  return "no error";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t found = text.find(from);
  EXPECT_NE(found, std::string::npos) << from;
  if (found != std::string::npos) text.replace(found, from.size(), to);
  return text;
}

// The place of the line of `yaml` that holds `text`, as a fault names it.
std::string PlaceOf(const std::string& yaml, const std::string& text) {
  const size_t found = yaml.find(text);
  EXPECT_NE(found, std::string::npos) << text;
  return fmt::format("rules.yaml:{}", 1 + std::ranges::count(yaml.substr(0, found), '\n'));
}

// The shipped table gives each rule the value that it is declared with, and each declared value lies in its range; a
// value tuned in the table is settled in the rule's declaration.
TEST(RulesOfPlay, TheShippedTableGivesEachRuleItsDeclaredValue) {
  const RulesOfPlay shipped = RulesOfPlay::Read(ContentFiles::Load(RulesOfPlay::kTable));
  EXPECT_EQ(RulesNotAsDeclared(shipped, RulesOfPlay::Declarations()), Names{});
  EXPECT_EQ(RulesOutOfRange(RulesOfPlay(), RulesOfPlay::Declarations()), Names{});
  // The declared values pass the checks that weigh one rule against another, and a table written from them reads
  // back as them.
  const RulesOfPlay declared = RulesOfPlay::Read(ContentNode::Parse(DeclaredTable()));
  EXPECT_EQ(RulesNotAsDeclared(declared, RulesOfPlay::Declarations()), Names{});
  EXPECT_EQ(shipped.chainHitFactors, (std::vector<float>{1, 0.8f, 0.65f, 0.5f, 0.4f}));
  EXPECT_EQ(shipped.headShotFactor, 2);
  EXPECT_EQ(&RulesOfPlay::Get(), &RulesOfPlay::Get());
}

// A rule that the table leaves out keeps its declared value; the others take the table's.
TEST(RulesOfPlay, ARuleThatTheTableLeavesOutKeepsItsDeclaredValue) {
  const RulesOfPlay rules =
      RulesOfPlay::Read(ContentNode::Parse("columns: [rule, value]\nrows:\n"
                                           "  - [headShotFactor, 3]\n"
                                           "  - [pickupWeights, [40, 30, 30]]\n"));
  EXPECT_EQ(rules.headShotFactor, 3);
  EXPECT_EQ(rules.pickupWeights, (std::vector<int>{40, 30, 30}));
  EXPECT_EQ(RulesNotAsDeclared(rules, RulesOfPlay::Declarations()), (Names{"headShotFactor", "pickupWeights"}));
}

// Each fault is made in the table of every rule, and reported at the line that holds it, found by its text.
TEST(RulesOfPlay, AFaultInTheTableIsReportedWhereItIsWritten) {
  const std::string table = DeclaredTable();
  const auto fault = [](std::string yaml, const std::string& at, std::string says) {
    const std::string place = PlaceOf(yaml, at);
    return std::tuple{std::move(yaml), place, std::move(says)};
  };
  const std::string twice = table + "  - [headShotFactor, 3]\n";
  const std::tuple<std::string, std::string, std::string> cases[] = {
      fault(Replaced(table, "[baseArmour, 9]", "[baseArmor, 9]"), "[baseArmor, 9]", "there is no rule 'baseArmor'"),
      {twice, fmt::format("rules.yaml:{}", std::ranges::count(twice, '\n')), "'headShotFactor' is given twice"},
      fault(Replaced(table, "[blastEdgeShare, 0.7]", "[blastEdgeShare, most]"), "[blastEdgeShare, most]", "'most'"),
      fault(Replaced(table, "[coopDeathPoints, 1000]", "[coopDeathPoints, 10.5]"), "[coopDeathPoints, 10.5]", "10.5"),
      fault(Replaced(table, "[baseArmour, 9]", "[baseArmour, [9]]"), "[baseArmour, [9]]", "takes a number"),
      fault(Replaced(table, "[1, 0.8, 0.65, 0.5, 0.4]", "[]"), "[chainHitFactors, []]", "takes a list of numbers"),
      fault(Replaced(table, "[leaveGraceSeconds, 90]", "[leaveGraceSeconds]"), "[leaveGraceSeconds]",
            "'value' is missing"),
      fault(Replaced(table, "[duelPickupWeights, [50, 20, 20]]", "[duelPickupWeights, [50, 20]]"),
            "[duelPickupWeights, [50, 20]]", "'duelPickupWeights' takes a list of 3 numbers"),
      fault(Replaced(table, "[pickupWeights, [50, 10, 10]]", "[pickupWeights, [50, 10.5, 10]]"),
            "[pickupWeights, [50, 10.5, 10]]", "10.5"),
      // Out of its range: one number, and a number of a list.
      fault(Replaced(table, "[headShotFactor, 2]", "[headShotFactor, 20]"), "[headShotFactor, 20]",
            "the rule 'headShotFactor' takes a number from 1 to 10, not 20"),
      fault(Replaced(table, "[deathDropPercent, 50]", "[deathDropPercent, -5]"), "[deathDropPercent, -5]",
            "the rule 'deathDropPercent' takes a whole number from 0 to 100, not -5"),
      fault(Replaced(table, "[coopPickupWeights, [55, 14, 12]]", "[coopPickupWeights, [55, 14, 1200]]"),
            "[coopPickupWeights, [55, 14, 1200]]",
            "the rule 'coopPickupWeights' takes a list of 3 whole numbers from 0 to 1000, not 1200"),
      fault(Replaced(table, "[capturePointRates, [2, 1.5]]", "[capturePointRates, [2]]"), "[capturePointRates, [2]]",
            "'capturePointRates' takes a list of 2 numbers, one for each of 'capturePointMinutes'"),
      fault(Replaced(table, "[wornLargeBonuses, [0.1, 0.15, 0.25]]", "[wornLargeBonuses, [0.1, 0.15]]"),
            "[wornLargeBonuses, [0.1, 0.15]]", "'wornLargeBonuses' takes a list of 3 numbers"),
      fault(Replaced(table, "[300, 400, 500, 600, 700, 800, 900]", "[300, 400, 500, 600, 700, 800]"),
            "[balancerPackSeconds, [300, 400, 500, 600, 700, 800]]", "'balancerPackSeconds' takes a list of 7 numbers"),
      fault(Replaced(table, "[1, 1, 1.05, 1.1]", "[1.05, 1.1]"), "[premiumPurchaseFactors, [1.05, 1.1]]",
            "'premiumPurchaseFactors' takes a list of 4 numbers"),
      fault(Replaced(table, "[0.4, 0.5, 0.6]", "[0.4, 0.6]"), "[creatureTeleportSideBounds, [0.4, 0.6]]",
            "'creatureTeleportSideBounds' takes a list of 3 numbers"),
      fault(Replaced(table, "[0.4, 0.5, 0.6]", "[0.5, 0.4, 0.6]"), "[creatureTeleportSideBounds, [0.5, 0.4, 0.6]]",
            "'creatureTeleportSideBounds' takes bounds from the least to the greatest"),
      fault(Replaced(table, "[arenaExperience, [10, 35, 50, 75]]", "[arenaExperience, [10, 35, 50]]"),
            "[arenaExperience, [10, 35, 50]]",
            "'arenaExperience' takes a list of 4 numbers, one for each of 'arenaExperienceScores'"),
      fault(Replaced(table, "[15000, 50000, 100000, 150000]", "[15000, 100000, 50000, 150000]"),
            "[arenaExperienceScores, [15000, 100000, 50000, 150000]]",
            "'arenaExperienceScores' takes scores from the least to the greatest"),
  };
  for (const auto& [yaml, place, says] : cases) {
    const std::string error = ReadError(yaml);
    EXPECT_TRUE(error.starts_with(place + ":")) << place << ": " << error;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
  // A check that weighs one rule against another, failing on a rule that the table leaves out, names the table.
  EXPECT_TRUE(ReadError("columns: [rule, value]\nrows:\n  - [capturePointMinutes, [5]]\n").starts_with("rules.yaml:1"));
}

// A scratch table of rules, declared as the rules of play are; and the same with one rule added, by its declaration
// alone.
#define SCRATCH_RULES(QUENZO_RULE)                                                                     \
  QUENZO_RULE(float, riseSeconds, 2, 0.05, 60, "Seconds in which a fallen body rises out of the map.") \
  QUENZO_RULE(int[3], pickupWeights, List(50, 10, 10), 0, 1000, "The weights of ammunition, health and armour.")
#define SCRATCH_RULES_WITH_ONE_MORE(QUENZO_RULE) \
  SCRATCH_RULES(QUENZO_RULE)                     \
  QUENZO_RULE(int, countdownSeconds, 5, 1, 30, "Seconds of the countdown before a fallen player comes back.")

struct ScratchRules {
  SCRATCH_RULES(QUENZO_RULE_FIELD)
};
struct ScratchRulesWithOneMore {
  SCRATCH_RULES_WITH_ONE_MORE(QUENZO_RULE_FIELD)
};
#define SCRATCH_DECLARATION(...) QUENZO_RULE_DECLARATION(ScratchRules, __VA_ARGS__)
#define SCRATCH_DECLARATION_WITH_ONE_MORE(...) QUENZO_RULE_DECLARATION(ScratchRulesWithOneMore, __VA_ARGS__)
constexpr RuleDeclaration<ScratchRules> kScratch[] = {SCRATCH_RULES(SCRATCH_DECLARATION)};
constexpr RuleDeclaration<ScratchRulesWithOneMore> kScratchWithOneMore[] = {
    SCRATCH_RULES_WITH_ONE_MORE(SCRATCH_DECLARATION_WITH_ONE_MORE)};

template <class Rules>
std::string ScratchError(const std::string& yaml, RuleDeclarations<Rules> declarations) {
  Rules rules;
  try {
    ReadRules<Rules>(ContentNode::Parse(yaml, "scratch.yaml"), declarations, rules);
  } catch (const ContentError& error) {
    return error.what();
  }
  return "no error";
}

// The one line that declares a rule gives it a field that holds its value, a row that the loader reads and checks, a
// line of the listing and its shipped value; nothing else is written for it.
TEST(RulesOfPlay, ARuleIsAddedByItsDeclarationAlone) {
  const std::string table = "columns: [rule, value]\nrows:\n  - [countdownSeconds, 8]\n";
  EXPECT_EQ(ScratchError<ScratchRules>(table, kScratch), "scratch.yaml:3: there is no rule 'countdownSeconds'");

  // Its field, with its declared value, which a table changes and a table without it keeps.
  ScratchRulesWithOneMore rules;
  EXPECT_EQ(rules.countdownSeconds, 5);
  ReadRules(ContentNode::Parse(table), kScratchWithOneMore, rules);
  EXPECT_EQ(rules.countdownSeconds, 8);
  EXPECT_EQ(rules.riseSeconds, 2);
  EXPECT_EQ(RulesNotAsDeclared(rules, kScratchWithOneMore), Names{"countdownSeconds"});

  // Its checks: a whole number, in its range.
  EXPECT_EQ(ScratchError<ScratchRulesWithOneMore>(Replaced(table, "8]", "40]"), kScratchWithOneMore),
            "scratch.yaml:3: the rule 'countdownSeconds' takes a whole number from 1 to 30, not 40");
  EXPECT_TRUE(ScratchError<ScratchRulesWithOneMore>(Replaced(table, "8]", "2.5]"), kScratchWithOneMore)
                  .starts_with("scratch.yaml:3: expected"));
  EXPECT_EQ(ScratchError<ScratchRulesWithOneMore>(Replaced(table, "8]", "[8]]"), kScratchWithOneMore),
            "scratch.yaml:3: the rule 'countdownSeconds' takes a number");

  // Its line of the listing, after those of the other rules, which stay as they were; the listing reads back as the
  // declared rules.
  const std::string before = ListRules(ScratchRules(), kScratch);
  const std::string after = ListRules(ScratchRulesWithOneMore(), kScratchWithOneMore);
  EXPECT_EQ(before,
            "columns: [rule, value]\nrows:\n"
            "  # Seconds in which a fallen body rises out of the map. It takes a number from 0.05 to 60.\n"
            "  - [riseSeconds, 2]\n"
            "  # The weights of ammunition, health and armour. It takes a list of 3 whole numbers from 0 to 1000.\n"
            "  - [pickupWeights, [50, 10, 10]]\n");
  EXPECT_EQ(after, before +
                       "  # Seconds of the countdown before a fallen player comes back. It takes a whole number from 1 "
                       "to 30.\n"
                       "  - [countdownSeconds, 5]\n");
  ScratchRulesWithOneMore listed;
  listed.countdownSeconds = 1;
  ReadRules(ContentNode::Parse(after), kScratchWithOneMore, listed);
  EXPECT_EQ(RulesNotAsDeclared(listed, kScratchWithOneMore), Names{});
  EXPECT_EQ(RulesOutOfRange(ScratchRulesWithOneMore(), kScratchWithOneMore), Names{});
}

// Every rule is listed, in the order of the declarations, with what it means and takes; the listing is the table of the
// rules in force.
TEST(RulesOfPlay, TheListingNamesEachRuleWithWhatItMeansAndTakes) {
  const std::string listing = RulesOfPlay::Listing();
  EXPECT_TRUE(listing.starts_with("columns: [rule, value]\nrows:\n  # What a head shot multiplies a hit by"))
      << listing;
  EXPECT_NE(listing.find("the weapon's category. It takes a\n  # number from 1 to 10.\n  - [headShotFactor, 2]\n"),
            std::string::npos);
  for (const RuleDeclaration<RulesOfPlay>& rule : RulesOfPlay::Declarations())
    EXPECT_NE(listing.find(fmt::format("\n  - [{}, ", rule.name)), std::string::npos) << rule.name;
  for (const std::string& line : Text::Split(listing, '\n'))
    EXPECT_LE(line.size(), 120u) << line;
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

TEST(RulesOfPlay, ABlastDealsItsWholeDamageAtItsCentreAndItsEdgeShareAtItsReach) {
  const RulesOfPlay& rules = RulesOfPlay::Get();
  const struct {
    float distanceSquared, reach, share;
  } cases[] = {{0, 4, 1}, {4, 4, 0.925f}, {8, 4, 0.85f}, {16, 4, 0.7f}, {25, 5, 0.7f}, {1, 1, 0.7f}};
  for (const auto& blast : cases)
    EXPECT_FLOAT_EQ(rules.BlastShare(blast.distanceSquared, blast.reach), blast.share) << blast.distanceSquared;
}

TEST(RulesOfPlay, AnArmourPickupRefillsSmallArmourWholeAndLargerArmourByAShare) {
  const RulesOfPlay& rules = RulesOfPlay::Get();
  const struct {
    float limit, room, refill;
  } cases[] = {{3, 3, 3}, {5, 5, 5}, {5, 2, 2}, {6, 6, 3}, {10, 10, 5}, {10, 4, 4}, {20, 20, 10}};
  for (const auto& armour : cases)
    EXPECT_FLOAT_EQ(rules.ArmourPickupRefill(armour.limit, armour.room), armour.refill) << armour.limit;
}

TEST(RulesOfPlay, ADuelTheOtherPlayerLeftIsATieWhenItWasShortOrItsScoreLow) {
  const RulesOfPlay& rules = RulesOfPlay::Get();
  const struct {
    float elapsed;
    int score;
    bool tie;
  } cases[] = {{0, 50, true}, {29.9f, 50, true}, {30, 50, false}, {100, 5, false}, {100, 4, true}, {100, 0, true}};
  for (const auto& duel : cases)
    EXPECT_EQ(rules.IsLeftDuelATie(duel.elapsed, duel.score), duel.tie) << duel.elapsed << " s, " << duel.score;
}

// A side that has the largest team gives one player to the other; so does one that holds all the players, if it holds
// more than one.
TEST(RulesOfPlay, ASideGivesAPlayerAwayWhenItIsTheLargestTeamOrHoldsEveryone) {
  const RulesOfPlay& rules = RulesOfPlay::Get();
  const struct {
    int members, others;
    bool tooLarge;
  } cases[] = {{1, 0, false}, {2, 0, true}, {2, 1, false}, {5, 5, false}, {5, 0, true},
               {6, 6, true},  {6, 0, true}, {7, 3, true},  {0, 0, false}};
  for (const auto& side : cases)
    EXPECT_EQ(rules.IsSideTooLarge(side.members, side.others), side.tooLarge)
        << side.members << " against " << side.others;
}

// Enemies of the older kind are slower and weaker in the arena's first three waves, faster from the eighth and
// tougher from the tenth.
TEST(RulesOfPlay, TheArenasEarlyWavesAreWeakerAndItsLateOnesStronger) {
  const RulesOfPlay& rules = RulesOfPlay::Get();
  const struct {
    int wave;
    float speed, health;
  } cases[] = {{0, 0.75f, 0.7f}, {1, 0.85f, 0.8f}, {2, 0.9f, 0.9f},   {3, 1, 1},         {6, 1, 1},
               {7, 1.25f, 1},    {8, 1.25f, 1},    {9, 1.25f, 1.25f}, {30, 1.25f, 1.25f}};
  for (const auto& wave : cases) {
    EXPECT_FLOAT_EQ(rules.ArenaWaveSpeedFactor(wave.wave), wave.speed) << wave.wave;
    EXPECT_FLOAT_EQ(rules.ArenaWaveHealthFactor(wave.wave), wave.health) << wave.wave;
  }
}

// A co-op match's creatures come every 4 seconds for its first 40%, every 3 to 80%, and every 2 after.
TEST(RulesOfPlay, ACoopMatchsCreaturesComeQuickerAsItGoesOn) {
  const RulesOfPlay& rules = RulesOfPlay::Get();
  const struct {
    double elapsed;
    float seconds;
  } cases[] = {{0, 4}, {96, 4}, {97, 3}, {192, 3}, {193, 2}, {240, 2}, {300, 2}};
  for (const auto& batch : cases)
    EXPECT_FLOAT_EQ(rules.CoopBatchSeconds(batch.elapsed), batch.seconds) << batch.elapsed;
}

// A player that has not woken, as the damage receiver's tests make one.
Ref<PlayerDamageReceiver> DormantBody() {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  const auto receiver = body->GetComponent<PlayerDamageReceiver>();
  receiver->player = body->GetComponentInChildren<PlayerController>(true);
  receiver->player->networkIdentity = body->GetComponent<NetworkIdentity>();
  receiver->player->vitals->health = 100;
  receiver->player->vitals->armour.base = 0;
  receiver->player->damageIntake->spawnProtected = false;
  return receiver;
}

// A walking pet that strikes what it is pointed at, as its attack clip's hit makes it strike its target.
class StrikingPet : public GroundPetBehaviour {
 public:
  void StrikeAt(const Ref<Transform>& target) {
    targeting.set_Destination(target);
    attack.DealDamage();
  }
};
QUENZO_REGISTER(StrikingPet);

// A tiger that never strikes a critical hit, beside an owner under the pet boost.
struct BoostedPet {
  BoostedPet() {
    tiger = *DefinitionCollection::GetRecordOrOwn("tiger");
    tiger.CritChance = -1;
    tiger.AppliesEffect = false;
    owner = DormantBody()->player;
    owner->effects->Apply(EffectId::PetBoost, true, "");
    const Ref<GameObject> object = GameObject::CreateDormant("Tiger");
    GameObject::Create(PetBehaviour::kModelChild, object->transform());
    object->AddComponent<NavMeshAgent>();
    pet = object->AddComponent<StrikingPet>();
    pet->set_Definition(&tiger);
    pet->set_Owner(owner);
  }

  DefinitionRecord tiger;
  Ref<PlayerController> owner;
  Ref<StrikingPet> pet;
};

// What the pickup spawner of a duel's map, or of the survival arena, puts out: the seconds between pickups, or how many
// may lie there at once.
float SpawnerOf(bool duel, bool arena, float (*what)(const NetworkSpawner&)) {
  ModeFlags::Current().isDuel = duel;
  MatchType::Current().InOfflineArena = arena;
  NetworkSpawner::instance = nullptr;
  const Ref<NetworkSpawner> spawner = GameObject::Create("Spawner")->AddComponent<NetworkSpawner>();
  const float value = what(*spawner);
  DestroyImmediate(spawner->gameObject());
  ModeFlags::Current().isDuel = MatchType::Current().InOfflineArena = false;
  NetworkSpawner::instance = nullptr;
  return value;
}
float Interval(const NetworkSpawner& spawner) {
  return spawner.get_SpawnInterval();
}
float MostAtOnce(const NetworkSpawner& spawner) {
  return static_cast<float>(spawner.get_MaxItems());
}

// The weight of a kind of pickup in the draw of a match online or offline, in co-op or a duel, on a map.
float WeightIn(PickupKind kind, bool multiplayer, bool coop, bool duel, std::string_view scene = "Blank") {
  MatchType::Current().IsMultiplayer = multiplayer;
  ModeFlags::Current().isCoop = coop;
  ModeFlags::Current().isDuel = duel;
  const NetworkSpawner::Weights weights = NetworkSpawner::PickupWeights(scene);
  MatchType::Current().IsMultiplayer = ModeFlags::Current().isCoop = ModeFlags::Current().isDuel = false;
  const auto found = std::ranges::find(weights, kind, &std::pair<PickupKind, int>::first);
  return found == weights.end() ? 0.f : static_cast<float>(found->second);
}

// What a pickup of a kind gives a player offline who has that share of his full health, and no weapons: the share of
// his full health that he gains, or the points of the match.
struct Granted {
  float health;
  float points;
};
Granted Grant(PickupKind kind, float healthShare) {
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  ItemManager::sharedManager = items;
  const Ref<PlayerController> player = DormantBody()->player;
  const float most = player->vitals->get_MaxHealth();
  player->vitals->SetHealth(most * healthShare);
  const Ref<PooledBonusPickup> pickup = GameObject::Create("Pickup")->AddComponent<PooledBonusPickup>();
  pickup->kind = kind;
  const int before = std::max(MatchScores::Current().get_MatchScore(), 0);
  EXPECT_TRUE(pickup->GrantTo(*player)) << static_cast<int>(kind);
  ItemManager::sharedManager = nullptr;
  return {player->vitals->get_Health() / most - healthShare,
          static_cast<float>(MatchScores::Current().get_MatchScore() - before)};
}

// Whether a lost match costs league points, for a local player who has played that long, in a match or a duel.
float LossCounts(float playedSeconds, bool duel) {
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  ItemManager::sharedManager = items;
  PlayerController::SetLocal(DormantBody()->player);
  PlayerController::Local()->totalPlayTime = playedSeconds;
  const Ref<DuelController> clock = GameObject::CreateDormant("Duel")->AddComponent<DuelController>();
  clock->timeLeft = ModeRules::Get().duelSeconds - playedSeconds;
  DuelController::instance = clock;
  ModeFlags::Current().isDuel = duel;
  const Ref<MatchNetworkPlayer> record =
      InstantiateDormant(Resources::Load<GameObject>(MatchNetworkPlayer::kPrefab))->GetComponent<MatchNetworkPlayer>();
  const bool counts = record->league->LeagueCondition(false, false);
  ModeFlags::Current().isDuel = false;
  DuelController::instance = nullptr;
  ItemManager::sharedManager = nullptr;
  return static_cast<float>(counts);
}

// What `what` gives on a peaceful map.
float OnPeacefulMap(int (*what)()) {
  MatchType::Current().OnPeacefulMap = true;
  const int value = what();
  MatchType::Current().OnPeacefulMap = false;
  return static_cast<float>(value);
}

// Of that many weapons dropped one after another in the arena, how many still lie there; the last dropped must be one.
float ArenaDropsKept(int dropped) {
  const Ref<EnemySpawnDirector> director = GameObject::Create("Arena")->AddComponent<EnemySpawnDirector>();
  Ref<GameObject> last;
  for (int drop = 0; drop < dropped; ++drop) {
    last = GameObject::Create("Weapon");
    director->Keep(last);
  }
  FrameLoop::Step();
  EXPECT_EQ(director->spawnedItems.back(), last);
  return static_cast<float>(std::ranges::count_if(director->spawnedItems, [](const auto& drop) { return !!drop; }));
}

// What `read` gives with only that item worn in that slot.
float Wearing(const std::string& slot, const std::string& tag, const std::function<float()>& read) {
  const std::string slots[] = {ItemStorageKeys::get_WornCapeKey(), ItemStorageKeys::get_WornHatKey(),
                               ItemStorageKeys::get_WornBootsKey(), ItemStorageKeys::get_WornMaskKey()};
  for (const std::string& each : slots)
    Storage::SetString(each, each == slot ? tag : "");
  const float value = read();
  for (const std::string& each : slots)
    Storage::SetString(each, "");
  return value;
}

// What `read` gives with only that item worn, in the cape's, hat's, boots' or mask's slot.
std::function<float()> WithCape(std::string tag, std::function<float()> read) {
  return [=] { return Wearing(ItemStorageKeys::get_WornCapeKey(), tag, read); };
}
std::function<float()> WithHat(std::string tag, std::function<float()> read) {
  return [=] { return Wearing(ItemStorageKeys::get_WornHatKey(), tag, read); };
}
std::function<float()> WithBoots(std::string tag, std::function<float()> read) {
  return [=] { return Wearing(ItemStorageKeys::get_WornBootsKey(), tag, read); };
}
std::function<float()> WithMask(std::string tag, std::function<float()> read) {
  return [=] { return Wearing(ItemStorageKeys::get_WornMaskKey(), tag, read); };
}
float CategoryDamage(int index) {
  return EquippedItems::GetCategoryDamageBonus(index);
}
float CloakSeconds() {
  return EquippedItems::GetEffectTimeBonus(TieredItemTags::kCloak);
}

// Whether an enemy player that many metres away is stunned by a player's stun wave.
float StunnedAt(float metres) {
  const Ref<PlayerController> player = DormantBody()->player;
  const Ref<PlayerController> other = DormantBody()->player;
  other->myTransform->set_position(player->myTransform->position() + Vector3(metres, 0, 0));
  const auto kept = std::exchange(MatchSceneInitializer::players, {player, other});
  player->gadgets->AreaStun(CatalogueRecord());
  MatchSceneInitializer::players = kept;
  return static_cast<float>(other->statuses->isStunned);
}

// The burn that the player deals to that target, if any.
ShotDamageInfo BurnOn(const PlayerController& player, const Ref<GameObject>& target) {
  const Ref<IDamageable> damageable = target->GetComponent<IDamageable>();
  for (const StatusEffectHit& burn : player.damageDealer->get_StatusEffects()) {
    if (burn.target == damageable) return burn.info;
  }
  return {};
}

// The burn that a player's ground slam leaves on an enemy that many metres away; none beyond its reach.
ShotDamageInfo SlamBurn(float metres) {
  const Ref<PlayerController> player = DormantBody()->player;
  const Ref<GameObject> enemy = GameObject::Create("Enemy");
  enemy->set_tag(TargetTags::kEnemy);
  enemy->AddComponent<HitRecorder>();
  enemy->transform()->set_position(player->myTransform->position() + Vector3(metres, 0, 0));
  const auto kept = std::exchange(MatchSceneInitializer::targetObjects, {enemy});
  player->gadgets->GroundSlam(CatalogueRecord());
  MatchSceneInitializer::targetObjects = kept;
  return BurnOn(*player, enemy);
}

// The seconds from the local player's use of the pulse gadget until its first slam burns an enemy beside him, stepped
// a quarter of a second at a time after a first step of an eighth, so that no step ends on the whole seconds of an
// interval, where the clock's rounding would decide; none within 10 s is 10. Its effect lasts the settings' 15 s.
float FirstPulseSlamSeconds() {
  ItemManager::sharedManager = GameObject::Create("Items")->AddComponent<ItemManager>();
  const Ref<PlayerController> player = DormantBody()->player;
  PlayerController::SetLocal(player);
  const Ref<GameObject> enemy = GameObject::Create("Enemy");
  enemy->set_tag(TargetTags::kEnemy);
  enemy->AddComponent<HitRecorder>();
  enemy->transform()->set_position(player->myTransform->position() + Vector3(1, 0, 0));
  const auto kept = std::exchange(MatchSceneInitializer::targetObjects, {enemy});
  static const CatalogueRecord record;
  PulseGadget gadget(record);
  gadget.Use();
  float seconds = 0;
  for (float step = 0.125f; seconds < 10 && BurnOn(*player, enemy).count == 0; step = 0.25f) {
    FrameLoop::Step(step);
    gadget.Update(step);
    seconds += step;
  }
  MatchSceneInitializer::targetObjects = kept;
  ItemManager::sharedManager = nullptr;
  return seconds;
}

// The burn that the local player's fire sweep leaves on an enemy with a body a metre wide, that many metres ahead of
// him and that many to his side. The sweep strikes those that are enemies of the local player, so he is made it,
// through the item manager that holds him.
ShotDamageInfo SweepBurn(float ahead, float aside = 0) {
  ItemManager::sharedManager = GameObject::Create("Items")->AddComponent<ItemManager>();
  const Ref<PlayerController> player = DormantBody()->player;
  PlayerController::SetLocal(player);
  const Ref<GameObject> enemy = GameObject::Create("Enemy");
  enemy->set_tag(TargetTags::kEnemy);
  enemy->AddComponent<HitRecorder>();
  enemy->AddComponent<BoxCollider>();
  enemy->transform()->set_position(player->myTransform->position() + player->myTransform->forward() * ahead +
                                   player->myTransform->right() * aside);
  player->gadgets->FireSweep(CatalogueRecord());
  ItemManager::sharedManager = nullptr;
  return BurnOn(*player, enemy);
}

// The step that a player with that many league points holds after falling to `points`, from the start of the third
// step of the first league at 150.
float LeagueStepAfterFalling(int points) {
  const Ref<LeagueProgress> league = LeagueProgress::get_Instance();
  league->AddPoints(150 - LeagueProgress::get_Points());
  league->AddPoints(points - 150);
  const int step = league->step;
  league->AddPoints(-LeagueProgress::get_Points());
  league->Recompute();
  return static_cast<float>(step);
}

// A balancer of a trained player who has done neither well nor badly (five kills, five deaths), in a match that counts,
// from what it saved.
Ref<PerformanceBalancer> EvenBalancer(const std::string& saved = "") {
  Storage::SetInt(ProgressKeys::get_TutorialFinishedKey(), 1);
  Storage::SetString(PerformanceBalancer::kStateKey, saved);
  const Ref<PerformanceBalancer> balancer = GameObject::Create("Balancer")->AddComponent<PerformanceBalancer>();
  balancer->SetEnabledForMatch(true);
  for (int event = 0; event < 5; ++event) {
    balancer->RecordKill();
    balancer->RecordDeath();
  }
  EXPECT_EQ(balancer->mode, PerformanceBalancer::Mode::Balancing);
  return balancer;
}

// Seconds of online matches that the saved boost, or the boost waiting to be claimed, has left.
float SavedBoostSeconds() {
  const JsonValue saved = Json::ParseOrNull(Storage::GetString(PerformanceBalancer::kStateKey));
  return saved["boosts"].AsList().back()["endTime"].ToFloat() - MatchTimeStats::get_TotalOnlineSeconds();
}
float SavedClaimSeconds() {
  const JsonValue saved = Json::ParseOrNull(Storage::GetString(PerformanceBalancer::kStateKey));
  return saved["pendingUntil"].ToFloat() - MatchTimeStats::get_TotalSeconds();
}

// What a balancer gives once `earn` has earned it a boost: its damage factor, or the seconds saved for the boost.
float Boosted(const std::function<void(PerformanceBalancer&)>& earn, bool seconds) {
  const Ref<PerformanceBalancer> balancer = EvenBalancer();
  earn(*balancer);
  return seconds ? SavedBoostSeconds() : balancer->damageFactor;
}
void BuySecondGemPack(PerformanceBalancer& balancer) {
  balancer.SchedulePackBoost(false, 1);
  balancer.ClaimPendingBoost();
}

// The seconds that a timed item's effect lasts, off a peaceful map or on one.
std::function<float()> EffectSeconds(const char* tag, bool peaceful = false) {
  return [=] {
    MatchType::Current().OnPeacefulMap = peaceful;
    const float seconds = ItemEffectTimers::DurationOf(tag);
    MatchType::Current().OnPeacefulMap = false;
    return seconds;
  };
}

// What the speed boost makes of a player's speed outside a match, with nothing worn, or of his gravity.
float UnderSpeedBoost(bool gravity) {
  const Ref<ItemEffectTimers> timers = GameObject::Create("Timers")->AddComponent<ItemEffectTimers>();
  const Ref<PlayerController> player = DormantBody()->player;
  const Ref<FirstPersonMovement> movement = player->myTransform->GetComponent<FirstPersonMovement>();
  const float before = gravity ? movement->gravityMultiplier : EquippedItems::GetSpeedMultiplier(0);
  timers->StartWithDefault(ItemEffectTimers::speedBoostTag, player);
  const float after = gravity ? movement->gravityMultiplier : EquippedItems::GetSpeedMultiplier(0);
  timers->End(ItemEffectTimers::speedBoostTag, player);
  return after / before;
}

// The kill goal of a campaign level that the tables do not know.
float UnknownLevelsKillGoal() {
  const std::string kept = std::exchange(CampaignLevelState::currentLevelName, "Nowhere");
  const int goal = WaveSpawner::GetCampaignLevelGoal();
  CampaignLevelState::currentLevelName = kept;
  return static_cast<float>(goal);
}

// What a premium account that is running multiplies a reward by.
float PremiumRewardFactor() {
  const Ref<PremiumAccount> premium = GameObject::CreateDormant("Premium")->AddComponent<PremiumAccount>();
  premium->set_IsActive(true);
  return static_cast<float>(premium->get_RewardFactor());
}

// What the training's reward adds to the coins, the gems or the experience of a player in his first level.
float TrainingPays(const std::string& currencyKey) {
  const Ref<PlayerExperience> experience = GameObject::CreateDormant("Experience")->AddComponent<PlayerExperience>();
  experience->SetCurrentLevel(1);
  experience->set_Experience(0);
  const Ref<PlayerExperience> kept = std::exchange(PlayerExperience::Instance, experience);
  const int before = currencyKey.empty() ? 0 : Storage::GetInt(currencyKey);
  TrainingGoal::PayReward();
  PlayerExperience::Instance = kept;
  return static_cast<float>(currencyKey.empty() ? experience->get_Experience() : Storage::GetInt(currencyKey) - before);
}

// What a coin or a gem of a campaign level, lying where the local player stands in the offline arena, adds to his
// coins or gems.
float LevelPickupPays(CampaignBonus kind, const std::string& currencyKey) {
  const Ref<ItemManager> items = GameObject::CreateDormant("Items")->AddComponent<ItemManager>();
  const Ref<ItemManager> keptItems = std::exchange(ItemManager::sharedManager, items);
  const Ref<PlayerController> player = GameObject::CreateDormant("Player")->AddComponent<PlayerController>();
  player->myTransform = player->transform();
  PlayerController::SetLocal(player);
  const bool arena = std::exchange(MatchType::Current().InOfflineArena, true);
  const int before = Storage::GetInt(currencyKey);
  EXPECT_TRUE(BonusPickup::Spawn(kind, Vector3::zero));
  FrameLoop::Step(1.f / 60);
  MatchType::Current().InOfflineArena = arena;
  ItemManager::sharedManager = keptItems;
  return static_cast<float>(Storage::GetInt(currencyKey) - before);
}

// What runs with a player of that level, who is then put back.
template <class Applied>
float AtLevel(int level, const Applied& applied) {
  const Ref<PlayerExperience> experience = GameObject::CreateDormant("Experience")->AddComponent<PlayerExperience>();
  experience->SetCurrentLevel(level);
  const Ref<PlayerExperience> kept = std::exchange(PlayerExperience::Instance, experience);
  const float value = applied();
  PlayerExperience::Instance = kept;
  return value;
}

// What the daily gift claimed from its window adds to the coins.
float DailyGiftPays() {
  const Ref<PopupQueue> queue = GameObject::Create("Popups")->AddComponent<PopupQueue>();
  const int before = Storage::GetInt(CoinsCurrency::CoinsKey);
  queue->gameObject()->SendMessage("OnBonusClaim");  // As its window's button calls it.
  DestroyImmediate(queue->gameObject());
  return static_cast<float>(Storage::GetInt(CoinsCurrency::CoinsKey) - before);
}

// A match's result table, as it is shown after the match.
Ref<MatchTableScreen> ResultTable() {
  return Instantiate(Resources::Load<GameObject>(MatchTableScreen::kPrefab))->GetComponent<MatchTableScreen>();
}

// Whether the result's table lets the player ask another player in it to be his friend, after he has asked that many.
float FriendRequestOfferedAfter(int sent) {
  const Ref<OnlineServices> services = GameObject::CreateDormant("Services")->AddComponent<OnlineServices>();
  const Ref<OnlineServices> kept = std::exchange(OnlineServices::Instance, services);
  const Ref<MatchTableScreen> table = ResultTable();
  table->playerPanel->friendRequestsSent = sent;
  table->playerPanel->ShowPlayerInfo("4711", "Marble");
  const bool offered =
      table->transform()->Find("PlayerInfo/Window/Body/AddFriend")->GetComponent<UIButton>()->isEnabled();
  OnlineServices::Instance = kept;
  Destroy(table->gameObject());
  return static_cast<float>(offered);
}

// The percent that the armoury takes off an item that the server puts on sale at that percent.
float ServerSaleOf(int percent) {
  const Ref<RemoteConfig> config = GameObject::CreateDormant("Config")->AddComponent<RemoteConfig>();
  config->itemValues["ranger"] = {percent};
  const Ref<RemoteConfig> kept = std::exchange(RemoteConfig::Instance, config);
  const Ref<ItemManager> keptItems = std::exchange(ItemManager::sharedManager, nullptr);
  bool roundToFive = false;
  const int discount = ItemPrices::GetDiscountPercent("ranger", roundToFive);
  ItemManager::sharedManager = keptItems;
  RemoteConfig::Instance = kept;
  return static_cast<float>(discount);
}

// What the bank's packs are multiplied by while the promotion that the device keeps began a minute ago.
float PackFactorDuringThePromotion() {
  Storage::SetString(ProfileMarkKeys::eventWindowStartKey, std::to_string(CommonUtils::UnixNowSeconds() - 60));
  const Ref<RemoteConfig> config = GameObject::CreateDormant("Config")->AddComponent<RemoteConfig>();
  config->LoadStoredWindow();
  config->EvaluateServerEvent();
  const Ref<RemoteConfig> kept = std::exchange(RemoteConfig::Instance, config);
  const int factor = config->get_IsFeatureEnabled() ? ItemIdTable::GetPackMultiplier() : 0;
  RemoteConfig::Instance = kept;
  Storage::SetString(ProfileMarkKeys::eventWindowStartKey, "0");
  return static_cast<float>(factor);
}

// The hours left, rounded, of the promotion that the device keeps, begun a minute ago.
float DevicePromotionHoursLeft() {
  Storage::SetString(ProfileMarkKeys::eventWindowStartKey, std::to_string(CommonUtils::UnixNowSeconds() - 60));
  const Ref<RemoteConfig> config = GameObject::CreateDormant("Config")->AddComponent<RemoteConfig>();
  config->LoadStoredWindow();
  config->EvaluateServerEvent();
  Storage::SetString(ProfileMarkKeys::eventWindowStartKey, "0");
  return std::round(static_cast<float>(config->GetSecondsLeft()) / 3600);
}

// Whether the device still keeps a promotion of its own begun that many seconds ago, once it has looked.
float IsDevicePromotionKept(double secondsAgo) {
  const int64_t start = CommonUtils::UnixNowSeconds() - static_cast<int64_t>(secondsAgo);
  Storage::SetString(ProfileMarkKeys::eventWindowStartKey, std::to_string(start));
  const Ref<RemoteConfig> config = GameObject::CreateDormant("Config")->AddComponent<RemoteConfig>();
  config->LoadStoredWindow();
  config->IsLocalWindowActive();
  const bool kept = Storage::GetString(ProfileMarkKeys::eventWindowStartKey) == std::to_string(start);
  Storage::SetString(ProfileMarkKeys::eventWindowStartKey, "0");
  return static_cast<float>(kept);
}

// What a creature that hunts the player, from one that runs at 1 and sees 17 metres, runs at, plays its run at (for
// one whose speeds are its animation's) or sees from.
Ref<Creature> HuntingCreature(bool animationSpeeds) {
  const Ref<Creature> creature = GameObject::CreateDormant("Creature")->AddComponent<Creature>();
  creature->animationSpeedMode = animationSpeeds;
  creature->StartHunting();
  return creature;
}
// The same for an enemy of the older kind.
Ref<EnemyStats> HuntingEnemy() {
  const Ref<GameObject> object = GameObject::CreateDormant("Enemy");
  const Ref<EnemyController> enemy = object->AddComponent<EnemyController>();
  enemy->stats = object->AddComponent<EnemyStats>();
  enemy->StartHunting();
  return enemy->stats;
}

// Seconds until the free reward box, from a wait that began at 100 by the server's clock while its time is unknown.
float FreeBoxSecondsLeft() {
  ServerClock::serverTimeKnown = false;
  Storage::SetInt(RewardBox::kFreeBoxStartKey, 100);
  return static_cast<float>(RewardBox::GetFreeBoxTimeLeft().TotalSeconds());
}

// The gems that a first visit to the game's page pays.
float PageVisitPays() {
  Storage::SetInt(LinkRewardButton::LinkRewardDoneKey, 0, true);
  const int before = Storage::GetInt(GemsCurrency::GemsKey);
  GameObject::CreateDormant("PageVisit")->AddComponent<LinkRewardButton>()->OnClick();
  return static_cast<float>(Storage::GetInt(GemsCurrency::GemsKey) - before);
}

// The gems that the popup of the sign-in reward offers, as its line says them.
float SignInRewardOffered() {
  const Ref<GameObject> popup = InstantiateDormant(Resources::Load<GameObject>("menus/main/social_reward"));
  popup->GetComponent<SocialRewardPopup>()->RefreshTexts();
  for (const Ref<UILabel>& label : popup->GetComponentsInChildren<UILabel>(true)) {
    const std::string& text = label->text();
    const size_t digits = text.find_first_of("0123456789");
    if (text.starts_with("Sign in and get") && digits != std::string::npos) return std::stof(text.substr(digits));
  }
  ADD_FAILURE() << "The sign-in reward's popup has no line of its gems";
  return 0;
}

// What the usual discount of an offer is while the balancer's settings give that percent.
float UsualDiscountWhenSetTo(int percent) {
  ExperimentCohort::UseBalancer = true;
  const Ref<PerformanceBalancer> balancer = PerformanceBalancer::get_Instance();
  const int kept = std::exchange(balancer->itemSetting, percent);
  const int usual = PersonalDiscounts::GetDefaultDiscountPercent();
  balancer->itemSetting = kept;
  ExperimentCohort::UseBalancer = false;
  return static_cast<float>(usual);
}

// How long an offer lasts while the balancer's settings give that many seconds.
float OfferSecondsWhenSetTo(float seconds) {
  ExperimentCohort::UseBalancer = true;
  const Ref<PerformanceBalancer> balancer = PerformanceBalancer::get_Instance();
  const float kept = std::exchange(balancer->refreshIntervalSeconds, seconds);
  const float lasts = PersonalDiscounts::GetRefreshIntervalSeconds();
  balancer->refreshIntervalSeconds = kept;
  ExperimentCohort::UseBalancer = false;
  return lasts;
}

// The discount of an offer on a weapon that a rich player could buy anyway, while the settings give 90 percent.
float DiscountOfAnOffer() {
  ExperimentCohort::UseBalancer = true;
  const Ref<PerformanceBalancer> balancer = PerformanceBalancer::get_Instance();
  const int kept = std::exchange(balancer->itemSetting, 90);
  if (!RemoteConfig::Instance) RemoteConfig::Instance = GameObject::Create("Config")->AddComponent<RemoteConfig>();
  Storage::SetInt(CoinsCurrency::CoinsKey, 1000000);
  Storage::SetInt(GemsCurrency::GemsKey, 1000000);
  const Ref<PersonalDiscounts> discounts = GameObject::CreateDormant("Items")->AddComponent<PersonalDiscounts>();
  discounts->ComputeDiscount("ranger");
  balancer->itemSetting = kept;
  ExperimentCohort::UseBalancer = false;
  return static_cast<float>(discounts->GetDiscount("ranger"));
}

// The bonus factor of a player's damage once he has put on the ranger's hat, and once he has taken it off again.
float HatBonusFactor(bool kept) {
  const Ref<PlayerController> player = DormantBody()->player;
  const ItemCategoryTable::EffectPair& hat = ItemCategoryTable::hatEffects().at("ranger_hat");
  hat.putOn(player);
  if (!kept) hat.takeOff(player);
  return player->damageDealer->get_BonusFactor();
}

// The coins that reaching the second level pays beyond the level's own reward, while the server gives a level-up
// bonus of 30 coins.
float LevelTwoBonusCoins() {
  const bool enabled = std::exchange(RemoteSettings::LevelUpBonusEnabled, true);
  const int bonus = std::exchange(RemoteSettings::LevelUpBonusCoins, 30);
  const Ref<PlayerExperience> experience = GameObject::Create("Experience")->AddComponent<PlayerExperience>();
  experience->SetCurrentLevel(2);
  const int before = Storage::GetInt(CoinsCurrency::CoinsKey);
  experience->GrantLevelReward();
  const int paid = Storage::GetInt(CoinsCurrency::CoinsKey) - before - PlayerExperience::coinRewards()[1];
  RemoteSettings::LevelUpBonusEnabled = enabled;
  RemoteSettings::LevelUpBonusCoins = bonus;
  DestroyImmediate(experience->gameObject());
  return static_cast<float>(paid);
}

// Each rule, as what applies it gives with the shipped table and with the rule changed.
TEST(RulesOfPlay, EachRuleIsTakenFromTheTable) {
  Storage::SetString(ItemStorageKeys::get_WornHatKey(), "");
  Storage::SetString(ItemStorageKeys::get_WornArmourKey(), "");
  const struct {
    const char* rule;
    std::function<void(RulesOfPlay&)> change;
    std::function<float()> applied;
    float shipped, changed;
  } cases[] = {
      // What a level's coin and gem give. These step a frame, so they come first, before the other cases leave
      // objects in the scene that the frame would start.
      {"levelPickupCoins", [](RulesOfPlay& rules) { rules.levelPickupCoins = 3; },
       [] { return LevelPickupPays(CampaignBonus::Coin, CoinsCurrency::CoinsKey); }, 1, 3},
      {"levelPickupGems", [](RulesOfPlay& rules) { rules.levelPickupGems = 2; },
       [] { return LevelPickupPays(CampaignBonus::Gem, GemsCurrency::GemsKey); }, 1, 2},
      // The seconds from the pulse gadget's use to its first slam, stepped a quarter of a second at a time.
      {"groundSlamIntervalSeconds", [](RulesOfPlay& rules) { rules.groundSlamIntervalSeconds = 3; },
       FirstPulseSlamSeconds, 2.125f, 3.125f},
      {"headShotFactor", [](RulesOfPlay& rules) { rules.headShotFactor = 3; },
       [] { return DamageDealer::HeadShotFactor(1, false); }, 2, 3},
      {"baseArmour", [](RulesOfPlay& rules) { rules.baseArmour = 12; }, [] { return PlayerArmour::get_MaxBase(); }, 9,
       12},
      {"chainHitFactors", [](RulesOfPlay& rules) { rules.chainHitFactors = {1, 0.5f}; },
       [] { return CombatRules::Get().ChainHitFactor(4); }, 0.4f, 0.5f},
      {"captureSeconds", [](RulesOfPlay& rules) { rules.captureSeconds = 10; },
       [] { return CapturePoint::CaptureRate(1, 0); }, 20, 10},
      {"capturePlayerGain", [](RulesOfPlay& rules) { rules.capturePlayerGain = 0.5f; },
       [] { return CapturePoint::CaptureRate(0, 2); }, -22, -30},
      {"captureMostCounted", [](RulesOfPlay& rules) { rules.captureMostCounted = 2; },
       [] { return CapturePoint::CaptureRate(9, 0); }, 26, 22},
      // The points a second of a held capture point in matches of 5, 7 and 10 minutes, and whether 1,200 win.
      {"capturePointMinutes", [](RulesOfPlay& rules) { rules.capturePointMinutes = {5, 10}; },
       [] { return ModeRules::Get().CapturePointRate(10); }, 3, 1.5f},
      {"capturePointRates", [](RulesOfPlay& rules) { rules.capturePointRates = {2.5f, 1}; },
       [] { return ModeRules::Get().CapturePointRate(7); }, 1.5f, 1},
      {"capturePointRates", [](RulesOfPlay& rules) { rules.capturePointRates = {2.5f, 1}; },
       [] { return ModeRules::Get().CapturePointRate(5); }, 2, 2.5f},
      {"capturePointRate", [](RulesOfPlay& rules) { rules.capturePointRate = 4; },
       [] { return ModeRules::Get().CapturePointRate(10); }, 3, 4},
      {"capturePointsToWin", [](RulesOfPlay& rules) { rules.capturePointsToWin = 1500; },
       [] { return static_cast<float>(ModeRules::Get().IsCaptureWon(1200)); }, 1, 0},
      // How many of five weapons dropped in the arena still lie there, the oldest gone first.
      {"arenaWeaponDrops", [](RulesOfPlay& rules) { rules.arenaWeaponDrops = 2; }, [] { return ArenaDropsKept(5); }, 3,
       2},
      {"blastEdgeShare", [](RulesOfPlay& rules) { rules.blastEdgeShare = 0.4f; },
       [] { return CombatRules::Get().BlastShare(9, 3); }, 0.7f, 0.4f},
      {"smallWornArmour", [](RulesOfPlay& rules) { rules.smallWornArmour = 8; },
       [] { return VitalsRules::Get().ArmourPickupRefill(8, 8); }, 4, 8},
      {"armourPickupShare", [](RulesOfPlay& rules) { rules.armourPickupShare = 0.25f; },
       [] { return VitalsRules::Get().ArmourPickupRefill(12, 12); }, 6, 3},
      {"duelTieSeconds", [](RulesOfPlay& rules) { rules.duelTieSeconds = 60; },
       [] { return static_cast<float>(ModeRules::Get().IsLeftDuelATie(45, 50)); }, 0, 1},
      {"duelLeastScore", [](RulesOfPlay& rules) { rules.duelLeastScore = 20; },
       [] { return static_cast<float>(ModeRules::Get().IsLeftDuelATie(45, 10)); }, 0, 1},
      {"duelRankPoints", [](RulesOfPlay& rules) { rules.duelRankPoints = 1500; },
       [] { return static_cast<float>(ModeRules::Get().IsDuelOpen(1200)); }, 1, 0},
      // A creature's head, hit for 10 by a shot that its weapon has already counted as a head shot.
      {"creatureHeadHitFactor", [](RulesOfPlay& rules) { rules.creatureHeadHitFactor = 3; },
       [] {
         const auto creature = GameObject::Create("Creature")->AddComponent<Creature>();
         creature->set_Health(100);
         creature->ChangeHealth(nullptr, false, HitKind::HeadShot, -10);
         return 100 - creature->health;
       },
       20, 30},
      // A player under the reflecting effect, hit for 40: what he takes, and what goes back.
      {"reflectedShare", [](RulesOfPlay& rules) { rules.reflectedShare = 0.25f; },
       [] {
         const auto victim = DormantBody();
         victim->player->effects->Apply(EffectId::Reflect, true, "");
         victim->ApplyDamage(GameObject::Create("Attacker")->AddComponent<HitRecorder>(), HitKind::Normal, 40);
         return 100 - victim->player->vitals->health;
       },
       20, 30},
      // A player under a shield, hit for 40.
      {"shieldedDamageShare", [](RulesOfPlay& rules) { rules.shieldedDamageShare = 0.25f; },
       [] {
         const auto victim = DormantBody();
         victim->player->statuses->ApplyStatusLocal(StatusKind::Shielded, 10);
         victim->ApplyDamage(GameObject::Create("Attacker")->AddComponent<HitRecorder>(), HitKind::Normal, 40);
         return 100 - victim->player->vitals->health;
       },
       20, 10},
      // A pet whose owner is under the pet boost: what its strike deals, over its attack damage.
      {"petBoostDamageFactor", [](RulesOfPlay& rules) { rules.petBoostDamageFactor = 3; },
       [] {
         const BoostedPet boosted;
         const Ref<HitRecorder> target = GameObject::Create("Target")->AddComponent<HitRecorder>();
         boosted.pet->StrikeAt(target->transform());
         return target->total / boosted.tiger.get_AttackDamage();
       },
       2, 3},
      // The same pet, hit for 40 offline.
      {"petBoostDamageTakenShare", [](RulesOfPlay& rules) { rules.petBoostDamageTakenShare = 0.25f; },
       [] {
         const BoostedPet boosted;
         boosted.pet->set_Health(100);
         boosted.pet->ApplyDamage(nullptr, HitKind::Normal, 0, "", 0, 40);
         return 100 - boosted.pet->get_Health();
       },
       20, 10},
      // How near a weapon lying in a level a player must come to take it, however small its model.
      {"weaponPickupReach", [](RulesOfPlay& rules) { rules.weaponPickupReach = 2; }, WeaponPickup::LeastReach, 1.5f, 2},
      // How far every pet sees, and how long its attack lasts.
      {"petSightDistance", [](RulesOfPlay& rules) { rules.petSightDistance = 150; }, PetReach::SightDistance, 200, 150},
      {"petAttackSeconds", [](RulesOfPlay& rules) { rules.petAttackSeconds = 2; }, PetReach::AttackSeconds, 1.2f, 2},
      {"duelPickupSeconds", [](RulesOfPlay& rules) { rules.duelPickupSeconds = 20; },
       [] { return SpawnerOf(true, false, Interval); }, 15, 20},
      {"duelPickups", [](RulesOfPlay& rules) { rules.duelPickups = 4; },
       [] { return SpawnerOf(true, false, MostAtOnce); }, 2, 4},
      {"wavePickupSeconds", [](RulesOfPlay& rules) { rules.wavePickupSeconds = 6; },
       [] { return SpawnerOf(false, true, Interval); }, 9, 6},
      {"wavePickups", [](RulesOfPlay& rules) { rules.wavePickups = 1; },
       [] { return SpawnerOf(false, true, MostAtOnce); }, 3, 1},
      // A match lost after 75 seconds, and a duel lost 45 seconds in.
      {"leagueLossLeastSeconds", [](RulesOfPlay& rules) { rules.leagueLossLeastSeconds = 60; },
       [] { return LossCounts(75, false); }, 0, 1},
      {"leagueLossLeastDuelSeconds", [](RulesOfPlay& rules) { rules.leagueLossLeastDuelSeconds = 30; },
       [] { return LossCounts(45, true); }, 0, 1},
      {"doubleHeadShotSeconds", [](RulesOfPlay& rules) { rules.doubleHeadShotSeconds = 0.5f; },
       [] { return static_cast<float>(ScoringRules::Get().IsDoubleHeadShot(1)); }, 1, 0},
      // What a hit of 10 that leaves a creature alive adds to the match's score.
      {"creatureHitPoints", [](RulesOfPlay& rules) { rules.creatureHitPoints = 8; },
       [] {
         const auto creature = GameObject::Create("Creature")->AddComponent<Creature>();
         creature->set_Health(100);
         const int before = MatchScores::Current().get_MatchScore();
         creature->ChangeHealth(nullptr, true, HitKind::Normal, -10);
         return static_cast<float>(MatchScores::Current().get_MatchScore() - before);
       },
       5, 8},
      // The length of a co-op match, and of a local game whose host gave it none.
      {"coopMatchMinutes", [](RulesOfPlay& rules) { rules.coopMatchMinutes = 6; },
       [] {
         ModeFlags::Current().isCoop = true;
         const int minutes = NetworkTimeSync::RoomMatchMinutes();
         ModeFlags::Current().isCoop = false;
         return static_cast<float>(minutes);
       },
       4, 6},
      {"localMatchMinutes", [](RulesOfPlay& rules) { rules.localMatchMinutes = 8; },
       [] {
         PlayerPrefs::DeleteKey(ConnectScreenController::kLocalMinutesPrefKey);
         return static_cast<float>(NetworkTimeSync::MatchMinutes());
       },
       5, 8},
      // The length of a room's match and the players it holds, by its mode.
      {"coopMatchMinutes", [](RulesOfPlay& rules) { rules.coopMatchMinutes = 6; },
       [] { return static_cast<float>(RoomRequests::DefaultMatchMinutes(GameMode::kCoop)); }, 4, 6},
      {"lastStandingMinutes", [](RulesOfPlay& rules) { rules.lastStandingMinutes = 12; },
       [] { return static_cast<float>(RoomRequests::DefaultMatchMinutes(GameMode::kLastStanding)); }, 10, 12},
      {"roomMatchMinutes", [](RulesOfPlay& rules) { rules.roomMatchMinutes = 3; },
       [] { return static_cast<float>(RoomRequests::DefaultMatchMinutes(GameMode::kTeamFight)); }, 4, 3},
      {"peacefulMinutes", [](RulesOfPlay& rules) { rules.peacefulMinutes = 8; },
       [] { return OnPeacefulMap([] { return RoomRequests::DefaultMatchMinutes(GameMode::kFreeForAll); }); }, 5, 8},
      {"coopRoomPlayers", [](RulesOfPlay& rules) { rules.coopRoomPlayers = 3; },
       [] { return static_cast<float>(RoomRequests::DefaultRoomSize(GameMode::kCoop)); }, 4, 3},
      {"lastStandingRoomPlayers", [](RulesOfPlay& rules) { rules.lastStandingRoomPlayers = 8; },
       [] { return static_cast<float>(RoomRequests::DefaultRoomSize(GameMode::kLastStanding)); }, 6, 8},
      {"duelRoomPlayers", [](RulesOfPlay& rules) { rules.duelRoomPlayers = 3; },
       [] { return static_cast<float>(RoomRequests::DefaultRoomSize(GameMode::kDuel)); }, 2, 3},
      {"roomPlayers", [](RulesOfPlay& rules) { rules.roomPlayers = 8; },
       [] { return static_cast<float>(RoomRequests::DefaultRoomSize(GameMode::kTeamFight)); }, 10, 8},
      {"largestTeam", [](RulesOfPlay& rules) { rules.largestTeam = 4; },
       [] { return static_cast<float>(ModeRules::Get().IsSideTooLarge(4, 3)); }, 0, 1},
      // The weight of health in each match's draw, and of armour on the healing map.
      {"pickupWeights", [](RulesOfPlay& rules) { rules.pickupWeights = {50, 30, 10}; },
       [] { return WeightIn(PickupKind::Health, true, false, false); }, 10, 30},
      {"coopPickupWeights", [](RulesOfPlay& rules) { rules.coopPickupWeights = {55, 20, 12}; },
       [] { return WeightIn(PickupKind::Health, true, true, false); }, 14, 20},
      {"duelPickupWeights", [](RulesOfPlay& rules) { rules.duelPickupWeights = {50, 5, 20}; },
       [] { return WeightIn(PickupKind::Health, true, false, true); }, 20, 5},
      {"healingMapPickupWeights", [](RulesOfPlay& rules) { rules.healingMapPickupWeights = {0, 75, 40}; },
       [] { return WeightIn(PickupKind::Armour, true, false, false, "SunnyCommons"); }, 25, 40},
      {"sparseMapPickupWeights", [](RulesOfPlay& rules) { rules.sparseMapPickupWeights = {50, 2, 5}; },
       [] { return WeightIn(PickupKind::Health, true, false, false, "LastIsle"); }, 10, 2},
      {"offlinePickupWeights", [](RulesOfPlay& rules) { rules.offlinePickupWeights = {55, 14, 0}; },
       [] { return WeightIn(PickupKind::Armour, false, false, false); }, 12, 0},
      {"pickupSeconds", [](RulesOfPlay& rules) { rules.pickupSeconds = 10; },
       [] { return SpawnerOf(false, false, Interval); }, 7, 10},
      {"zonePickups", [](RulesOfPlay& rules) { rules.zonePickups = 3; },
       [] { return SpawnerOf(false, false, MostAtOnce); }, 5, 3},
      {"dropSeconds", [](RulesOfPlay& rules) { rules.dropSeconds = 20; },
       [] { return static_cast<float>(NetworkSpawner::DropExpiryTime() - Multiplayer::time()); }, 15, 20},
      {"gemSeconds", [](RulesOfPlay& rules) { rules.gemSeconds = 600; },
       [] { return static_cast<float>(NetworkSpawner::NextGemTime() - RoomNetwork::time()); }, 480, 600},
      // A health pickup taken at a fifth of full health, or at full health.
      {"healthPickupShare", [](RulesOfPlay& rules) { rules.healthPickupShare = 0.25f; },
       [] { return Grant(PickupKind::Health, 0.2f).health; }, 0.5f, 0.25f},
      {"fullPickupPoints", [](RulesOfPlay& rules) { rules.fullPickupPoints = 60; },
       [] { return Grant(PickupKind::Health, 1).points; }, 100, 60},
      {"fullAmmunitionPoints", [](RulesOfPlay& rules) { rules.fullAmmunitionPoints = 20; },
       [] { return Grant(PickupKind::Ammunition, 1).points; }, 50, 20},
      // Seconds before the next batch of an arena wave, when none or three of its batches have come.
      {"arenaBatchSeconds", [](RulesOfPlay& rules) { rules.arenaBatchSeconds = 8; },
       [] { return WaveRules::Get().ArenaBatchSeconds(0); }, 6, 8},
      {"arenaQuickBatchSeconds", [](RulesOfPlay& rules) { rules.arenaQuickBatchSeconds = 2; },
       [] { return WaveRules::Get().ArenaBatchSeconds(3); }, 4, 2},
      {"arenaQuickAfterBatches", [](RulesOfPlay& rules) { rules.arenaQuickAfterBatches = 5; },
       [] { return WaveRules::Get().ArenaBatchSeconds(3); }, 4, 6},
      // A campaign level's batches 10 seconds apart, after 12 kills.
      {"levelSpeedUpKills", [](RulesOfPlay& rules) { rules.levelSpeedUpKills = 8; },
       [] { return WaveRules::Get().LevelBatchSeconds(10, 12); }, 5, 10},
      {"levelSpeedUpSeconds", [](RulesOfPlay& rules) { rules.levelSpeedUpSeconds = 3; },
       [] { return WaveRules::Get().LevelBatchSeconds(10, 12); }, 5, 7},
      // An enemy's pause of 2 seconds between attacks, and his running speed of 2, at the second level of strength.
      {"enemyAttackIntervalStep", [](RulesOfPlay& rules) { rules.enemyAttackIntervalStep = 0.5f; },
       [] { return WaveRules::Get().EnemyAttackInterval(2, 2); }, 1.805f, 0.5f},
      {"enemyRunSpeedStep", [](RulesOfPlay& rules) { rules.enemyRunSpeedStep = 2; },
       [] { return WaveRules::Get().EnemyRunSpeed(2, 2); }, 2.205f, 8},
      // The arena's second wave, its eighth and its tenth, from 0.
      {"arenaEarlyWaveSpeedFactors", [](RulesOfPlay& rules) { rules.arenaEarlyWaveSpeedFactors = {0.5f, 0.6f}; },
       [] { return WaveRules::Get().ArenaWaveSpeedFactor(1); }, 0.85f, 0.6f},
      {"arenaEarlyWaveHealthFactors", [](RulesOfPlay& rules) { rules.arenaEarlyWaveHealthFactors = {0.5f}; },
       [] { return WaveRules::Get().ArenaWaveHealthFactor(1); }, 0.8f, 1},
      {"arenaFasterAfterWaves", [](RulesOfPlay& rules) { rules.arenaFasterAfterWaves = 8; },
       [] { return WaveRules::Get().ArenaWaveSpeedFactor(7); }, 1.25f, 1},
      {"arenaLateSpeedFactor", [](RulesOfPlay& rules) { rules.arenaLateSpeedFactor = 1.5f; },
       [] { return WaveRules::Get().ArenaWaveSpeedFactor(7); }, 1.25f, 1.5f},
      {"arenaTougherAfterWaves", [](RulesOfPlay& rules) { rules.arenaTougherAfterWaves = 7; },
       [] { return WaveRules::Get().ArenaWaveHealthFactor(8); }, 1, 1.25f},
      {"arenaLateHealthFactor", [](RulesOfPlay& rules) { rules.arenaLateHealthFactor = 2; },
       [] { return WaveRules::Get().ArenaWaveHealthFactor(9); }, 1.25f, 2},
      // A creature's health and walking speed in a networked match or the arena, for a player in the first tier, the
      // second and the fourth.
      {"creatureTierStep", [](RulesOfPlay& rules) { rules.creatureTierStep = 0.2f; },
       [] { return WaveRules::Get().CreatureTierFactor(0); }, 0.9f, 0.8f},
      {"creatureTierStep", [](RulesOfPlay& rules) { rules.creatureTierStep = 0.2f; },
       [] { return WaveRules::Get().CreatureTierFactor(1); }, 1, 1},
      {"creatureTierStep", [](RulesOfPlay& rules) { rules.creatureTierStep = 0.2f; },
       [] { return WaveRules::Get().CreatureTierFactor(3); }, 1.2f, 1.4f},
      // What a creature's health takes besides, for a player in the fourth tier and for one past the last.
      {"creatureTierHealthFactors",
       [](RulesOfPlay& rules) { rules.creatureTierHealthFactors = {1, 1.1f, 1.25f, 1.5f, 1.6f, 1.8f}; },
       [] { return WaveRules::Get().CreatureTierHealthFactor(3); }, 1.4f, 1.5f},
      {"creatureTierHealthFactors",
       [](RulesOfPlay& rules) { rules.creatureTierHealthFactors = {1, 1.1f, 1.25f, 1.4f, 1.6f, 2}; },
       [] { return WaveRules::Get().CreatureTierHealthFactor(8); }, 1.8f, 2},
      // The creatures of a co-op match: the batches 100 seconds in, and whether twelve out are too many; the timeline
      // that they follow is the match's length.
      {"coopBatchSeconds", [](RulesOfPlay& rules) { rules.coopBatchSeconds = {4, 2.5f, 2}; },
       [] { return ModeRules::Get().CoopBatchSeconds(100); }, 3, 2.5f},
      {"coopBatchPaceShares", [](RulesOfPlay& rules) { rules.coopBatchPaceShares = {0.5f, 0.8f}; },
       [] { return ModeRules::Get().CoopBatchSeconds(100); }, 3, 4},
      {"coopMostCreatures", [](RulesOfPlay& rules) { rules.coopMostCreatures = 12; },
       [] { return static_cast<float>(ModeRules::Get().IsCoopFull(12)); }, 0, 1},
      {"coopMatchMinutes", [](RulesOfPlay& rules) { rules.coopMatchMinutes = 6; },
       [] { return static_cast<float>(NetworkedEnemyHost::TimelineSeconds()); }, 240, 360},
      // A batch for four players on the cellar's map, which is one fewer than on another.
      {"coopSparseLevel", [](RulesOfPlay& rules) { rules.coopSparseLevel = 11; },
       [] { return static_cast<float>(NetworkedEnemyHost::BatchCreatures("Cellar", 4)); }, 2, 3},
      // The worn items, each at one of its levels: the jump with the trooper's boots of the second, what the brawler's
      // cape of the third multiplies, the armour of the medic's boots of the first, the seconds that the tinker's boots
      // of the third add to the turret, and the quartermaster's beret's ammunition.
      {"wornSmallBonuses", [](RulesOfPlay& rules) { rules.wornSmallBonuses = {0.05f, 0.2f, 0.15f}; },
       [] {
         return Wearing(ItemStorageKeys::get_WornBootsKey(), WearTags::TrooperBoots[1],
                        EquippedItems::GetJumpMultiplier);
       },
       1.1f, 1.2f},
      {"wornLargeBonuses", [](RulesOfPlay& rules) { rules.wornLargeBonuses = {0.1f, 0.15f, 0.4f}; },
       [] {
         return Wearing(ItemStorageKeys::get_WornCapeKey(), WearTags::BrawlerCape[2], EquippedItems::GetCapeMultiplier);
       },
       1.25f, 1.4f},
      {"wornArmourPoints", [](RulesOfPlay& rules) { rules.wornArmourPoints = {4, 2, 3}; },
       [] {
         return Wearing(ItemStorageKeys::get_WornBootsKey(), WearTags::MedicBoots[0], EquippedItems::GetSlotBonus);
       },
       1, 4},
      {"wornEffectSeconds", [](RulesOfPlay& rules) { rules.wornEffectSeconds = {10, 15, 30}; },
       [] {
         return Wearing(ItemStorageKeys::get_WornBootsKey(), WearTags::TinkerBoots[2],
                        [] { return EquippedItems::GetEffectTimeBonus(TieredItemTags::kTurret); });
       },
       20, 30},
      {"wornAllRoundBonus", [](RulesOfPlay& rules) { rules.wornAllRoundBonus = 0.2f; },
       [] {
         return Wearing(ItemStorageKeys::get_WornHatKey(), WearTags::QuartermasterBeret,
                        [] { return EquippedItems::GetItemValueMultiplier(0); });
       },
       1.13f, 1.2f},
      // Each single worn item, on the reading it changes.
      {"pirateHatAgility", [](RulesOfPlay& rules) { rules.pirateHatAgility = 0.2f; },
       WithHat(WearTags::PirateHat, EquippedItems::GetJumpMultiplier), 1.05f, 1.2f},
      {"aviatorCapAgility", [](RulesOfPlay& rules) { rules.aviatorCapAgility = 0.2f; },
       WithHat(WearTags::AviatorCap, EquippedItems::GetJumpMultiplier), 1.08f, 1.2f},
      {"championCrownAgility", [](RulesOfPlay& rules) { rules.championCrownAgility = 0.2f; },
       WithHat(WearTags::ChampionCrown, [] { return EquippedItems::GetSpeedMultiplier(1); }), 1.08f, 1.2f},
      {"customCapeAgility", [](RulesOfPlay& rules) { rules.customCapeAgility = 0.2f; },
       WithCape(WearTags::CustomCapeTag, EquippedItems::GetJumpMultiplier), 1.05f, 1.2f},
      {"customCapeAgility", [](RulesOfPlay& rules) { rules.customCapeAgility = 0.2f; },
       WithCape(WearTags::CustomCapeTag, [] { return EquippedItems::GetSpeedMultiplier(3); }), 1.05f, 1.2f},
      {"hardHatSpeedBonus", [](RulesOfPlay& rules) { rules.hardHatSpeedBonus = 0.2f; },
       WithHat(WearTags::HardHat, [] { return EquippedItems::GetSpeedMultiplier(0); }), 1.05f, 1.2f},
      {"championCrownArmour", [](RulesOfPlay& rules) { rules.championCrownArmour = 5; },
       WithHat(WearTags::ChampionCrown, EquippedItems::GetSlotBonus), 3, 5},
      {"medicCapeRegainSeconds", [](RulesOfPlay& rules) { rules.medicCapeRegainSeconds = {12, 7, 8}; },
       WithCape(WearTags::MedicCape[1], EquippedItems::GetArmorRegenInterval), 10, 7},
      {"stagCrownRegainSeconds", [](RulesOfPlay& rules) { rules.stagCrownRegainSeconds = 6; },
       WithHat(WearTags::StagCrown, EquippedItems::GetArmorRegenInterval), 9, 6},
      {"hardHatBlastShare", [](RulesOfPlay& rules) { rules.hardHatBlastShare = 0.4f; },
       WithHat(WearTags::HardHat, EquippedItems::GetBlastDamageFactor), 0.8f, 0.6f},
      {"hornedHelmBlastShare", [](RulesOfPlay& rules) { rules.hornedHelmBlastShare = 0.4f; },
       WithHat(WearTags::HornedHelm, EquippedItems::GetBlastDamageFactor), 0.8f, 0.6f},
      {"shadowHoodBlastShare", [](RulesOfPlay& rules) { rules.shadowHoodBlastShare = 0.25f; },
       WithHat(WearTags::ShadowHood, EquippedItems::GetBlastDamageFactor), 0.5f, 0.75f},
      {"blasterCapeShares", [](RulesOfPlay& rules) { rules.blasterCapeShares = {0.2f, 0.4f, 0.5f}; },
       WithCape(WearTags::BlasterCape[1], EquippedItems::GetBlastDamageFactor), 0.7f, 0.6f},
      {"blasterCapeShares", [](RulesOfPlay& rules) { rules.blasterCapeShares = {0.2f, 0.4f, 0.5f}; },
       WithCape(WearTags::BlasterCape[1], EquippedItems::GetBlasterCapeMultiplier), 1.3f, 1.4f},
      {"rangerHatDamageBonus", [](RulesOfPlay& rules) { rules.rangerHatDamageBonus = 0.3f; },
       WithHat(WearTags::RangerHat, [] { return CategoryDamage(0); }), 0.1f, 0.3f},
      {"topHatDamageBonus", [](RulesOfPlay& rules) { rules.topHatDamageBonus = 0.3f; },
       WithHat(WearTags::TopHat, [] { return CategoryDamage(1); }), 0.1f, 0.3f},
      {"pirateHatDamageBonus", [](RulesOfPlay& rules) { rules.pirateHatDamageBonus = 0.3f; },
       WithHat(WearTags::PirateHat, [] { return CategoryDamage(2); }), 0.1f, 0.3f},
      {"pumpkinMaskDamageBonus", [](RulesOfPlay& rules) { rules.pumpkinMaskDamageBonus = 0.3f; },
       WithMask(WearTags::PumpkinMask, [] { return CategoryDamage(2); }), 0.1f, 0.3f},
      {"bombardierCapDamageBonus", [](RulesOfPlay& rules) { rules.bombardierCapDamageBonus = 0.3f; },
       WithHat(WearTags::BombardierCap, [] { return CategoryDamage(5); }), 0.15f, 0.3f},
      {"aviatorCapProjectileBonus", [](RulesOfPlay& rules) { rules.aviatorCapProjectileBonus = 0.3f; },
       WithHat(WearTags::AviatorCap, EquippedItems::GetProjectileBonus), 0.08f, 0.3f},
      {"hunterBootsCloakSeconds", [](RulesOfPlay& rules) { rules.hunterBootsCloakSeconds = {5, 12, 15}; },
       WithBoots(WearTags::HunterBoots[1], CloakSeconds), 10, 12},
      {"stagCrownEffectSeconds", [](RulesOfPlay& rules) { rules.stagCrownEffectSeconds = 20; },
       WithHat(WearTags::StagCrown, CloakSeconds), 13, 20},
      // An enemy player 30 metres from a stun wave; an enemy 5 metres from a ground slam, and the burn it leaves on
      // one beside it, of the gadget's damage of 3.
      {"stunWaveRadius", [](RulesOfPlay& rules) { rules.stunWaveRadius = 20; }, [] { return StunnedAt(30); }, 1, 0},
      {"groundSlamRadius", [](RulesOfPlay& rules) { rules.groundSlamRadius = 4; },
       [] { return static_cast<float>(SlamBurn(5).count); }, 6, 0},
      {"groundSlamTickShare", [](RulesOfPlay& rules) { rules.groundSlamTickShare = 0.1f; },
       [] { return SlamBurn(1).amount; }, 0.12f, 0.3f},
      {"groundSlamTickSeconds", [](RulesOfPlay& rules) { rules.groundSlamTickSeconds = 1; },
       [] { return SlamBurn(1).interval; }, 0.5f, 1},
      {"groundSlamTicks", [](RulesOfPlay& rules) { rules.groundSlamTicks = 3; },
       [] { return static_cast<float>(SlamBurn(1).count); }, 6, 3},
      // Whether the fire sweep burns an enemy 36 metres ahead, near the far end of its box, or 2 metres to the side.
      {"fireSweepAhead", [](RulesOfPlay& rules) { rules.fireSweepAhead = 10; },
       [] { return static_cast<float>(SweepBurn(36).count); }, 6, 0},
      {"fireSweepHalfSize", [](RulesOfPlay& rules) { rules.fireSweepHalfSize = {2, 2, 20}; },
       [] { return static_cast<float>(SweepBurn(36).count); }, 6, 0},
      {"fireSweepHalfSize", [](RulesOfPlay& rules) { rules.fireSweepHalfSize = {1, 2, 23}; },
       [] { return static_cast<float>(SweepBurn(10, 2).count); }, 6, 0},
      // The fire sweep's burn on an enemy 10 metres ahead, of the gadget's damage of 3.
      {"fireSweepTickShare", [](RulesOfPlay& rules) { rules.fireSweepTickShare = 0.05f; },
       [] { return SweepBurn(10).amount; }, 0.06f, 0.15f},
      {"fireSweepTickSeconds", [](RulesOfPlay& rules) { rules.fireSweepTickSeconds = 0.5f; },
       [] { return SweepBurn(10).interval; }, 1, 0.5f},
      {"fireSweepTicks", [](RulesOfPlay& rules) { rules.fireSweepTicks = 4; },
       [] { return static_cast<float>(SweepBurn(10).count); }, 6, 4},
      // A player at the third step of the first league, from 150 points, who falls to 51.
      {"leagueDemotionGrace", [](RulesOfPlay& rules) { rules.leagueDemotionGrace = 50; },
       [] { return LeagueStepAfterFalling(51); }, 2, 1},
      // The boosts of a player who has done neither well nor badly: what they multiply his damage by, and for how many
      // seconds of online matches they are saved.
      {"balancerBoostFactor", [](RulesOfPlay& rules) { rules.balancerBoostFactor = 1.5f; },
       [] { return Boosted(BuySecondGemPack, false); }, 1.25f, 1.5f},
      {"balancerBoostFactor", [](RulesOfPlay& rules) { rules.balancerBoostFactor = 1.5f; },
       [] {
         const Ref<PerformanceBalancer> balancer = EvenBalancer();
         balancer->OnItemBought("ranger");
         return balancer->GetItemBoostFactor();
       },
       1.25f, 1.5f},
      {"balancerPackSeconds",
       [](RulesOfPlay& rules) { rules.balancerPackSeconds = {300, 450, 500, 600, 700, 800, 900}; },
       [] { return Boosted(BuySecondGemPack, true); }, 400, 450},
      {"balancerPackSeconds",
       [](RulesOfPlay& rules) { rules.balancerPackSeconds = {300, 400, 500, 600, 700, 800, 1000}; },
       [] {
         return Boosted(
             [](PerformanceBalancer& balancer) {
               balancer.SchedulePackBoost(true, 6);
               balancer.ClaimPendingBoost();
             },
             true);
       },
       900, 1000},
      {"balancerClaimSeconds", [](RulesOfPlay& rules) { rules.balancerClaimSeconds = 600; },
       [] {
         EvenBalancer()->SchedulePackBoost(false, 0);
         return SavedClaimSeconds();
       },
       1800, 600},
      {"balancerBoughtItemSeconds", [](RulesOfPlay& rules) { rules.balancerBoughtItemSeconds = 300; },
       [] { return Boosted([](PerformanceBalancer& balancer) { balancer.OnItemBought("ranger"); }, true); }, 600, 300},
      // A handicap saved from the settings' schedule, with the settings gone.
      {"balancerHandicapFactor", [](RulesOfPlay& rules) { rules.balancerHandicapFactor = 0.6f; },
       [] { return EvenBalancer(R"({"state": 3, "boosts": [{"kind": 0, "endTime": 1e9}]})")->damageFactor; }, 0.5f,
       0.6f},
      {"balancerEventFactor", [](RulesOfPlay& rules) { rules.balancerEventFactor = 0.9f; },
       [] { return Boosted([](PerformanceBalancer& balancer) { balancer.AddEventBoost(); }, false); }, 0.7f, 0.9f},
      {"balancerEventSeconds", [](RulesOfPlay& rules) { rules.balancerEventSeconds = 120; },
       [] { return Boosted([](PerformanceBalancer& balancer) { balancer.AddEventBoost(); }, true); }, 240, 120},
      {"balancerLoadoutFactor", [](RulesOfPlay& rules) { rules.balancerLoadoutFactor = 0.8f; },
       [] { return Boosted([](PerformanceBalancer& balancer) { balancer.OnTutorialLoadout(); }, false); }, 0.5f, 0.8f},
      {"balancerLoadoutSeconds", [](RulesOfPlay& rules) { rules.balancerLoadoutSeconds = 60; },
       [] { return Boosted([](PerformanceBalancer& balancer) { balancer.OnTutorialLoadout(); }, true); }, 180, 60},
      // The balancer's event handicap and a pack's boost, for a player whom the ratios count as weak or strong.
      {"balancerWeakRatio", [](RulesOfPlay& rules) { rules.balancerWeakRatio = 1.5f; },
       [] { return Boosted([](PerformanceBalancer& balancer) { balancer.AddEventBoost(); }, false); }, 0.7f, 1},
      {"balancerStrongRatio", [](RulesOfPlay& rules) { rules.balancerStrongRatio = 0.9f; },
       [] { return Boosted(BuySecondGemPack, false); }, 1.25f, 1},
      // The kill goals of the training, of a level that names none and of an arena wave.
      {"trainingKillGoal", [](RulesOfPlay& rules) { rules.trainingKillGoal = 5; },
       [] { return static_cast<float>(SceneKillGoals::GetSceneValue(SceneNames::kTraining)); }, 3, 5},
      {"levelKillGoal", [](RulesOfPlay& rules) { rules.levelKillGoal = 6; }, UnknownLevelsKillGoal, 4, 6},
      {"arenaWaveKills", [](RulesOfPlay& rules) { rules.arenaWaveKills = 30; },
       [] { return static_cast<float>(WaveSpawner::GetArenaGoal()); }, 45, 30},
      // A wave's next batch with none alive and many to come, and with 18 alive.
      {"waveBatchSize", [](RulesOfPlay& rules) { rules.waveBatchSize = 6; },
       [] { return static_cast<float>(WaveRules::Get().WaveBatch(0, 40)); }, 4, 6},
      {"waveMostAlive", [](RulesOfPlay& rules) { rules.waveMostAlive = 21; },
       [] { return static_cast<float>(WaveRules::Get().WaveBatch(18, 40)); }, 2, 3},
      // The clock of a level whose boss waits for ten kills, and of one that names no goal.
      {"levelClockSeconds", [](RulesOfPlay& rules) { rules.levelClockSeconds = 90; },
       [] { return WaveRules::Get().LevelClockSeconds(10); }, 180, 210},
      {"levelClockSecondsPerKill", [](RulesOfPlay& rules) { rules.levelClockSecondsPerKill = 15; },
       [] { return WaveRules::Get().LevelClockSeconds(10); }, 180, 210},
      {"levelKillGoal", [](RulesOfPlay& rules) { rules.levelKillGoal = 6; },
       [] { return WaveRules::Get().LevelClockSeconds(0); }, 108, 132},
      // The timed items' effects.
      {"speedBoostSeconds", [](RulesOfPlay& rules) { rules.speedBoostSeconds = 200; },
       EffectSeconds(ItemEffectTimers::speedBoostTag), 180, 200},
      {"regenerationSeconds", [](RulesOfPlay& rules) { rules.regenerationSeconds = 90; },
       EffectSeconds(ItemEffectTimers::regenerationTag), 60, 90},
      {"mightSeconds", [](RulesOfPlay& rules) { rules.mightSeconds = 240; }, EffectSeconds(ItemEffectTimers::mightTag),
       300, 240},
      {"cloakSeconds", [](RulesOfPlay& rules) { rules.cloakSeconds = 45; }, EffectSeconds(TieredItemTags::kCloak), 30,
       45},
      {"jetpackSeconds", [](RulesOfPlay& rules) { rules.jetpackSeconds = 40; }, EffectSeconds(TieredItemTags::kJetpack),
       60, 40},
      {"turretSeconds", [](RulesOfPlay& rules) { rules.turretSeconds = 75; }, EffectSeconds(TieredItemTags::kTurret),
       60, 75},
      {"mechSeconds", [](RulesOfPlay& rules) { rules.mechSeconds = 20; }, EffectSeconds(TieredItemTags::kMech), 30, 20},
      {"peacefulEffectSeconds", [](RulesOfPlay& rules) { rules.peacefulEffectSeconds = 120; },
       EffectSeconds(TieredItemTags::kTeddy, true), 180, 120},
      {"peacefulEffectSeconds", [](RulesOfPlay& rules) { rules.peacefulEffectSeconds = 120; },
       EffectSeconds(TieredItemTags::kCloak, true), 180, 120},
      {"speedBoostFactor", [](RulesOfPlay& rules) { rules.speedBoostFactor = 1.5f; },
       [] { return UnderSpeedBoost(false); }, 1.25f, 1.5f},
      {"speedBoostGravityFactor", [](RulesOfPlay& rules) { rules.speedBoostGravityFactor = 0.5f; },
       [] { return UnderSpeedBoost(true); }, 0.75f, 0.5f},
      // The premium account: its rewards while it runs, and a bought pack in a week's period and in a month's.
      {"premiumRewardFactor", [](RulesOfPlay& rules) { rules.premiumRewardFactor = 3; }, PremiumRewardFactor, 2, 3},
      {"premiumPurchaseFactors", [](RulesOfPlay& rules) { rules.premiumPurchaseFactors = {1, 1, 1.2f, 1.1f}; },
       [] { return PremiumAccount::PurchaseBonusFactorOf(PremiumAccount::kWeek); }, 1.05f, 1.2f},
      {"premiumPurchaseFactors", [](RulesOfPlay& rules) { rules.premiumPurchaseFactors = {1, 1, 1.05f, 1.3f}; },
       [] { return PremiumAccount::PurchaseBonusFactorOf(PremiumAccount::kMonth); }, 1.1f, 1.3f},
      {"premiumPurchaseFactors", [](RulesOfPlay& rules) { rules.premiumPurchaseFactors = {1.5f, 1, 1.05f, 1.1f}; },
       [] { return PremiumAccount::PurchaseBonusFactorOf(PremiumAccount::kOneDay); }, 1, 1.5f},
      // The training's reward, and the prices of a refill, of healing and of opening a mode.
      {"trainingRewardCoins", [](RulesOfPlay& rules) { rules.trainingRewardCoins = 20; },
       [] { return TrainingPays(CoinsCurrency::CoinsKey); }, 18, 20},
      {"trainingRewardGems", [](RulesOfPlay& rules) { rules.trainingRewardGems = 4; },
       [] { return TrainingPays(GemsCurrency::GemsKey); }, 10, 4},
      {"trainingRewardExperience", [](RulesOfPlay& rules) { rules.trainingRewardExperience = 12; },
       [] { return TrainingPays(""); }, 10, 12},
      {"ammoRefillPrice", [](RulesOfPlay& rules) { rules.ammoRefillPrice = 4; },
       [] { return static_cast<float>(AmmoRefillButton::PriceInCoins()); }, 3, 4},
      {"healPrice", [](RulesOfPlay& rules) { rules.healPrice = 7; },
       [] { return static_cast<float>(HealButton::PriceInCoins()); }, 5, 7},
      {"lastStandingAccessPrice", [](RulesOfPlay& rules) { rules.lastStandingAccessPrice = 90; },
       [] { return static_cast<float>(ModeAccess::ModeAccessPrice(GameMode::kLastStanding)); }, 75, 90},
      {"captureTheFlagAccessPrice", [](RulesOfPlay& rules) { rules.captureTheFlagAccessPrice = 120; },
       [] { return static_cast<float>(ModeAccess::ModeAccessPrice(GameMode::kCaptureTheFlag)); }, 100, 120},
      // The least score of a beginner's team fight, and the experience of three stars won for the first time (and
      // none for a level that had them).
      {"beginnerLeastScore", [](RulesOfPlay& rules) { rules.beginnerLeastScore = 8; },
       [] {
         return AtLevel(1, [] { return static_cast<float>(MatchRewardTables::MinScoreOf(GameMode::kTeamFight)); });
       },
       5, 8},
      // The least score of a team fight at the first and the second level: a beginner's below the rule's level, the
      // table's from it on.
      {"beginnerBelowLevel", [](RulesOfPlay& rules) { rules.beginnerBelowLevel = 1; },
       [] {
         return AtLevel(1, [] { return static_cast<float>(MatchRewardTables::MinScoreOf(GameMode::kTeamFight)); });
       },
       5, 50},
      {"beginnerBelowLevel", [](RulesOfPlay& rules) { rules.beginnerBelowLevel = 3; },
       [] {
         return AtLevel(2, [] { return static_cast<float>(MatchRewardTables::MinScoreOf(GameMode::kTeamFight)); });
       },
       50, 5},
      {"threeStarExperience", [](RulesOfPlay& rules) { rules.threeStarExperience = 9; },
       [] { return AtLevel(1, [] { return static_cast<float>(LevelEvaluation::ThreeStarExperience(3, 2)); }); }, 5, 9},
      {"threeStarExperience", [](RulesOfPlay& rules) { rules.threeStarExperience = 9; },
       [] { return AtLevel(1, [] { return static_cast<float>(LevelEvaluation::ThreeStarExperience(3, 3)); }); }, 0, 0},
      // The arena's scores that earn experience, the least of them that its end names, and what each earns.
      {"arenaExperienceScores",
       [](RulesOfPlay& rules) { rules.arenaExperienceScores = {20000, 50000, 100000, 150000}; },
       [] { return static_cast<float>(LevelEvaluation::GetArenaExperience(15000)); }, 10, 0},
      {"arenaExperienceScores",
       [](RulesOfPlay& rules) { rules.arenaExperienceScores = {20000, 50000, 100000, 150000}; },
       [] { return static_cast<float>(LevelEvaluation::GetArenaExperienceThreshold()); }, 15000, 20000},
      {"arenaExperience", [](RulesOfPlay& rules) { rules.arenaExperience = {10, 35, 50, 80}; },
       [] { return static_cast<float>(LevelEvaluation::GetArenaExperience(150000)); }, 75, 80},
      // The daily gift's coins, the level that opens the menu's gift, and the packs during a promotion.
      {"dailyGiftCoins", [](RulesOfPlay& rules) { rules.dailyGiftCoins = 6; }, DailyGiftPays, 3, 6},
      {"lobbyGiftLeastLevel", [](RulesOfPlay& rules) { rules.lobbyGiftLeastLevel = 3; },
       [] { return static_cast<float>(LobbyGift::IsOpenAtLevel(2)); }, 1, 0},
      {"promotionPackFactor", [](RulesOfPlay& rules) { rules.promotionPackFactor = 2; }, PackFactorDuringThePromotion,
       3, 2},
      // The hours left of a promotion that the device keeps, begun a minute ago; and whether the device still keeps
      // one begun 5.9 days ago, and one begun 6 days and a second ago.
      {"devicePromotionDays", [](RulesOfPlay& rules) { rules.devicePromotionDays = 5; },
       [] { return DevicePromotionHoursLeft(); }, 72, 120},
      {"devicePromotionHoldOffDays", [](RulesOfPlay& rules) { rules.devicePromotionHoldOffDays = 5; },
       [] { return IsDevicePromotionKept(5.9 * 86400); }, 1, 0},
      {"devicePromotionHoldOffDays", [](RulesOfPlay& rules) { rules.devicePromotionHoldOffDays = 7; },
       [] { return IsDevicePromotionKept(6 * 86400 + 1); }, 0, 1},
      // Whether 12 seconds alone in a round of last player standing win it.
      {"lastStandingSoloWinSeconds", [](RulesOfPlay& rules) { rules.lastStandingSoloWinSeconds = 15; },
       [] { return static_cast<float>(ModeRules::Get().IsLastStandingSoloWin(12)); }, 1, 0},
      // Whether a player who comes into a rated match with 30.5 seconds, and with 30, left on its clock plays it whole.
      {"ratedMatchLeastSecondsLeft", [](RulesOfPlay& rules) { rules.ratedMatchLeastSecondsLeft = 45; },
       [] { return static_cast<float>(ScoringRules::Get().IsRatedClockFull(30.5f)); }, 1, 0},
      {"ratedMatchLeastSecondsLeft", [](RulesOfPlay& rules) { rules.ratedMatchLeastSecondsLeft = 20; },
       [] { return static_cast<float>(ScoringRules::Get().IsRatedClockFull(30)); }, 0, 1},
      // The countdown before another room of the map is asked for, once the lost room could not be joined again.
      {"rejoinCountdownSeconds", [](RulesOfPlay& rules) { rules.rejoinCountdownSeconds = 5; },
       [] { return MatchSceneInitializer::RejoinCountdownSeconds(); }, 3, 5},
      // The coins of the server's level-up bonus that reaching the second level pays beside the level's own.
      {"levelUpBonusLevel", [](RulesOfPlay& rules) { rules.levelUpBonusLevel = 3; }, LevelTwoBonusCoins, 30, 0},
      // Whether the multiplier's popup may show on a player's third visit to the main menu.
      {"multiplierPopupMenuVisits", [](RulesOfPlay& rules) { rules.multiplierPopupMenuVisits = 3; },
       [] { return static_cast<float>(PremiumRules::Get().IsMultiplierPopupDue(3)); }, 1, 0},
      // The seconds that the common egg takes with no rule of the server's to hatch by.
      {"eggFallbackHatchSeconds", [](RulesOfPlay& rules) { rules.eggFallbackHatchSeconds = 1800; },
       [] {
         ExpectedErrors errors("has no rule to hatch by");
         const EggDefinition egg{.id = EggsManager::kRuleRequiredEggId};
         EXPECT_EQ(egg.get_HatchKind(), EggHatchKind::Timed);
         return static_cast<float>(egg.GetHatchSeconds());
       },
       3600, 1800},
      // What a surplus copy of a pet's stage that the settings do not price pays.
      {"surplusPetCopyCoins", [](RulesOfPlay& rules) { rules.surplusPetCopyCoins = 8; },
       [] { return static_cast<float>(PetHatchWindow::GetMaxLevelCoins("")); }, 5, 8},
      // The gems that a gem and a health pickup taken in a match give.
      {"matchPickupGems", [](RulesOfPlay& rules) { rules.matchPickupGems = 2; },
       [] { return static_cast<float>(NetworkSpawner::PickupGems(PickupKind::Gem)); }, 1, 2},
      {"matchPickupGems", [](RulesOfPlay& rules) { rules.matchPickupGems = 2; },
       [] { return static_cast<float>(NetworkSpawner::PickupGems(PickupKind::Health)); }, 0, 0},
      // Where a teleporting creature comes out for draws between the bounds: ahead turned one way, mirrored turned
      // that way, mirrored turned the other, ahead turned the other.
      {"creatureTeleportSideBounds", [](RulesOfPlay& rules) { rules.creatureTeleportSideBounds = {0.5f, 0.5f, 0.6f}; },
       [] { return static_cast<float>(WaveRules::Get().CreatureTeleportSide(0.45f)); }, 1, 0},
      {"creatureTeleportSideBounds", [](RulesOfPlay& rules) { rules.creatureTeleportSideBounds = {0.4f, 0.6f, 0.6f}; },
       [] { return static_cast<float>(WaveRules::Get().CreatureTeleportSide(0.55f)); }, 2, 1},
      {"creatureTeleportSideBounds", [](RulesOfPlay& rules) { rules.creatureTeleportSideBounds = {0.4f, 0.5f, 0.7f}; },
       [] { return static_cast<float>(WaveRules::Get().CreatureTeleportSide(0.65f)); }, 3, 2},
      // The jump in the air of a player with nothing worn, whose jump from the ground starts at 16 metres a second;
      // the throw of a booster that a belt of 5 metres a second carried him onto.
      {"airJumpFactor", [](RulesOfPlay& rules) { rules.airJumpFactor = 1.3f; },
       [] { return DormantBody()->player->myTransform->GetComponent<FirstPersonMovement>()->AirJumpSpeed(); }, 17.6f,
       20.8f},
      {"boosterFactor", [](RulesOfPlay& rules) { rules.boosterFactor = 2; },
       [] {
         const Ref<PlayerAppearance> appearance = DormantBody()->player->appearance;
         appearance->beltVelocity = {0, 0, 5};
         return appearance->BoosterThrowSpeed();
       },
       7, 10},
      // Whether the arrow points at the last creatures of a level with five kills left.
      {"pointerKillsLeft", [](RulesOfPlay& rules) { rules.pointerKillsLeft = 3; },
       [] { return static_cast<float>(WaveRules::Get().PointsAtLastEnemies(5)); }, 1, 0},
      // The creatures that hunt the player, and an enemy of the older kind.
      {"huntingRunSpeed", [](RulesOfPlay& rules) { rules.huntingRunSpeed = 4; },
       [] { return HuntingCreature(false)->runSpeed; }, 3, 4},
      {"huntingRunSpeed", [](RulesOfPlay& rules) { rules.huntingRunSpeed = 4; },
       [] { return HuntingEnemy()->runSpeed; }, 3, 4},
      {"huntingRunAnimationSpeed", [](RulesOfPlay& rules) { rules.huntingRunAnimationSpeed = 2; },
       [] { return HuntingCreature(true)->runAnimationSpeed; }, 1.5f, 2},
      {"huntingSightRange", [](RulesOfPlay& rules) { rules.huntingSightRange = 100; },
       [] { return HuntingCreature(false)->detectionRange; }, 150, 100},
      {"huntingSightRange", [](RulesOfPlay& rules) { rules.huntingSightRange = 100; },
       [] { return HuntingEnemy()->sightRange; }, 150, 100},
      // The economy: the free box's wait, the one-time rewards, a gem against coins (10 gems are worth 17 coins) and
      // the offers' discounts and seconds.
      {"freeRewardBoxSeconds", [](RulesOfPlay& rules) { rules.freeRewardBoxSeconds = 7200; }, FreeBoxSecondsLeft, 14501,
       7301},
      {"pageVisitRewardGems", [](RulesOfPlay& rules) { rules.pageVisitRewardGems = 15; }, PageVisitPays, 10, 15},
      {"signInRewardGems", [](RulesOfPlay& rules) { rules.signInRewardGems = 20; }, SignInRewardOffered, 10, 20},
      // Whether a player who has asked two and three others in the result's table may ask one more.
      {"resultFriendRequests", [](RulesOfPlay& rules) { rules.resultFriendRequests = 2; },
       [] { return FriendRequestOfferedAfter(2); }, 1, 0},
      {"resultFriendRequests", [](RulesOfPlay& rules) { rules.resultFriendRequests = 4; },
       [] { return FriendRequestOfferedAfter(3); }, 0, 1},
      // A shop egg, which the server prices, while it has sent no price; and the server's sales of 95 and 85
      // percent, the first cut to the most (a sale is shown in steps of five).
      {"unlistedItemPrice", [](RulesOfPlay& rules) { rules.unlistedItemPrice = 150; },
       [] { return static_cast<float>(ItemIdTable::GetPriceOfTag(ItemIdTable::kShopEggId)->get_Amount()); }, 200, 150},
      {"serverSaleMostPercent", [](RulesOfPlay& rules) { rules.serverSaleMostPercent = 80; },
       [] { return ServerSaleOf(95); }, 90, 80},
      // What a card of an item that nothing prices charges, and what the armoury asks for such an item.
      {"unpricedItemPrice", [](RulesOfPlay& rules) { rules.unpricedItemPrice = 12; },
       [] {
         return static_cast<float>(GameObject::CreateDormant("Card")->AddComponent<ItemOfferCard>()->GetOptionPrice(0));
       },
       10, 12},
      {"unpricedItemPrice", [](RulesOfPlay& rules) { rules.unpricedItemPrice = 12; },
       [] {
         return static_cast<float>(
             ItemPrices::GetItemPrice("priced_by_nothing", ItemCategory::kHat, false, false, false).get_Amount());
       },
       10, 12},
      // What the ranger's hat, worn, adds to its wearer's damage, and what taking it off leaves.
      {"wornDamageBonus", [](RulesOfPlay& rules) { rules.wornDamageBonus = 0.1f; }, [] { return HatBonusFactor(true); },
       0.05f, 0.1f},
      {"wornDamageBonus", [](RulesOfPlay& rules) { rules.wornDamageBonus = 0.1f; },
       [] { return HatBonusFactor(false); }, 0, 0},
      {"serverSaleMostPercent", [](RulesOfPlay& rules) { rules.serverSaleMostPercent = 80; },
       [] { return ServerSaleOf(85); }, 85, 80},
      {"coinsPerGem", [](RulesOfPlay& rules) { rules.coinsPerGem = 1.5f; },
       [] { return static_cast<float>(ItemPrice::Gems(10).CompareTo(ItemPrice::Coins(17))); }, 0, -1},
      {"offerDiscountPercent", [](RulesOfPlay& rules) { rules.offerDiscountPercent = 40; },
       [] {
         return static_cast<float>(GameObject::Create("Balancer")->AddComponent<PerformanceBalancer>()->itemSetting);
       },
       50, 40},
      {"offerMostUsualDiscountPercent", [](RulesOfPlay& rules) { rules.offerMostUsualDiscountPercent = 80; },
       [] { return UsualDiscountWhenSetTo(90); }, 75, 80},
      {"offerMostDiscountPercent", [](RulesOfPlay& rules) { rules.offerMostDiscountPercent = 72; }, DiscountOfAnOffer,
       70, 72},
      {"offerSeconds", [](RulesOfPlay& rules) { rules.offerSeconds = 1800; },
       [] { return GameObject::Create("Balancer")->AddComponent<PerformanceBalancer>()->refreshIntervalSeconds; }, 3600,
       1800},
      {"offerLeastSeconds", [](RulesOfPlay& rules) { rules.offerLeastSeconds = 120; },
       [] { return OfferSecondsWhenSetTo(30); }, 60, 120},
      // Whether the fifteenth and the sixteenth kills are stored among the first, and whether fifteen are all of them.
      {"firstKillsGoal", [](RulesOfPlay& rules) { rules.firstKillsGoal = 14; },
       [] { return static_cast<float>(EconomyRules::Get().IsAFirstKill(15)); }, 1, 0},
      {"firstKillsGoal", [](RulesOfPlay& rules) { rules.firstKillsGoal = 16; },
       [] { return static_cast<float>(EconomyRules::Get().IsAFirstKill(16)); }, 0, 1},
      {"firstKillsGoal", [](RulesOfPlay& rules) { rules.firstKillsGoal = 16; },
       [] { return static_cast<float>(EconomyRules::Get().HasAllFirstKills(15)); }, 1, 0},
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

// A rule that is read once, when what applies it is first used (a table of prices built, the weapons designed, the
// balancer made, a new player's first box stored), is seen changed only by a process that has not used it yet, and
// the cases above use most of them: `body` runs in a process of its own, started afresh for this test alone, and the
// test fails with the failures that process reports.
void InAProcessOfItsOwn(void (*body)()) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto runAndReport = [body] {
    testing::TestPartResultArray failures;
    {
      const testing::ScopedFakeTestPartResultReporter reporter(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      body();
    }
    for (int i = 0; i < failures.size(); ++i) {
      const testing::TestPartResult& failure = failures.GetTestPartResult(i);
      fmt::print(stderr, "{}:{}: {}\n", failure.file_name() ? failure.file_name() : "?", failure.line_number(),
                 failure.message());
    }
    std::exit(failures.size() == 0 ? 0 : 1);
  };
  EXPECT_EXIT(runAndReport(), testing::ExitedWithCode(0), "");
}

// The armoury's slot for a skin of the player's own is priced by the rule when the prices are first read (the test
// runs in a process of its own), and the server may price it otherwise later.
TEST(RulesOfPlay, TheNewSkinSlotIsSoldAtTheRulesPrice) {
  InAProcessOfItsOwn([] {
    const RulesOfPlay shipped = RulesOfPlay::Get();
    EXPECT_EQ(shipped.skinPainterPrice, 50);
    RulesOfPlay changed = shipped;
    changed.skinPainterPrice = 65;
    RulesOfPlay::Use(changed);
    EXPECT_EQ(ItemIdTable::GetPriceOfTag(ItemRegistry::kDefaultSkinTag), ItemPrice::Coins(65));
    RulesOfPlay::Use(shipped);
  });
}

// Every weapon's price and upgrade price are multiples of the rule's step, and at least one step (the weapons are
// designed on first use, after the changed rules).
TEST(RulesOfPlay, AWeaponsPricesAreRoundedToTheRulesStep) {
  InAProcessOfItsOwn([] {
    const RulesOfPlay shipped = RulesOfPlay::Get();
    EXPECT_EQ(shipped.weaponPriceStep, 5);
    RulesOfPlay changed = shipped;
    changed.weaponPriceStep = 7;
    RulesOfPlay::Use(changed);
    for (const WeaponDesign& weapon : Arsenal::Weapons()) {
      EXPECT_EQ(weapon.price.get_Amount() % 7, 0) << weapon.tag;
      EXPECT_EQ(weapon.upgradePrice.get_Amount() % 7, 0) << weapon.tag;
      EXPECT_GE(weapon.upgradePrice.get_Amount(), 7) << weapon.tag;
    }
    RulesOfPlay::Use(shipped);
  });
}

// A weapon on trial lasts, for a new player, the matches that the rules give a low ratio of kills to deaths, with the
// match rating and with the balancer, while their settings give none (each reads the rules when it is first made,
// here after the changed rules).
TEST(RulesOfPlay, ANewPlayersTrialLastsTheRulesMatches) {
  InAProcessOfItsOwn([] {
    const RulesOfPlay shipped = RulesOfPlay::Get();
    EXPECT_EQ(shipped.trialMatchesByRatio, (std::vector<int>{3, 2, 2}));
    RulesOfPlay changed = shipped;
    changed.trialMatchesByRatio = {4, 6, 8};
    RulesOfPlay::Use(changed);
    const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
    const Ref<WeaponTrials> trials = items->gameObject()->AddComponent<WeaponTrials>();
    for (const bool balancer : {false, true}) {
      ExperimentCohort::UseBalancer = balancer;
      trials->GrantTrialItem("ranger");
      ASSERT_TRUE(trials->trialItems.contains("ranger")) << balancer;
      EXPECT_EQ(trials->trialItems.at("ranger").remainingMatches, 4) << balancer;
    }
    ExperimentCohort::UseBalancer = false;
    RulesOfPlay::Use(shipped);
  });
}

// A new player's first boxes are the rule's starter openings, set when his first box is made (each test runs in a
// process of its own, and the first box is made here, after the changed rules).
TEST(RulesOfPlay, ANewPlayersFirstBoxesAreTheRulesStarterOpenings) {
  InAProcessOfItsOwn([] {
    const RulesOfPlay shipped = RulesOfPlay::Get();
    EXPECT_EQ(shipped.starterBoxOpenings, 2);
    RulesOfPlay changed = shipped;
    changed.starterBoxOpenings = 4;
    RulesOfPlay::Use(changed);
    GameObject::Create("RewardBox")->AddComponent<RewardBox>();
    EXPECT_EQ(RewardBox::GetStarterOpeningsLeft(), 4);
    RulesOfPlay::Use(shipped);
  });
}

// Each potion is sold at its rule's price, in coins (the tables are built on first use, after the changed rules).
TEST(RulesOfPlay, ThePotionsAreSoldAtTheRulesPrices) {
  InAProcessOfItsOwn([] {
    const RulesOfPlay shipped = RulesOfPlay::Get();
    EXPECT_EQ(shipped.speedBoostPrice, 2);
    EXPECT_EQ(shipped.mightPrice, 5);
    EXPECT_EQ(shipped.regenerationPrice, 2);
    RulesOfPlay changed = shipped;
    changed.speedBoostPrice = 7;
    changed.mightPrice = 11;
    changed.regenerationPrice = 13;
    RulesOfPlay::Use(changed);
    EXPECT_EQ(ItemIdTable::GetPriceOfTag(ItemEffectTimers::speedBoostTag), ItemPrice::Coins(7));
    EXPECT_EQ(ItemIdTable::GetPriceOfTag(ItemEffectTimers::mightTag), ItemPrice::Coins(11));
    EXPECT_EQ(ItemIdTable::GetPriceOfTag(ItemEffectTimers::regenerationTag), ItemPrice::Coins(13));
    RulesOfPlay::Use(shipped);
  });
}

// Each upgrade of a consumable of the fighting gear, at every tier, is sold at the rule's price in coins (the tables
// are built on first use, after the changed rules).
TEST(RulesOfPlay, AConsumablesUpgradeIsSoldAtTheRulesPrice) {
  InAProcessOfItsOwn([] {
    const RulesOfPlay shipped = RulesOfPlay::Get();
    EXPECT_EQ(shipped.consumableUpgradePrice, 1);
    RulesOfPlay changed = shipped;
    changed.consumableUpgradePrice = 4;
    RulesOfPlay::Use(changed);
    for (const char* tag : TieredItemTags::kFightingGear) {
      for (const int tier : {1, 5})
        EXPECT_EQ(ItemIdTable::GetPriceOfTag(TieredItemTags::UpgradeTagToTier(tag, tier)), ItemPrice::Coins(4))
            << tag << " " << tier;
    }
    RulesOfPlay::Use(shipped);
  });
}

// The result of a match carries on by itself after the rule's seconds, where the player has not: its continue button
// is there a second before and gone a second after, with the shipped rules and with a shorter wait.
TEST(RulesOfPlay, AMatchsResultCarriesOnByItselfAfterTheRulesSeconds) {
  const RulesOfPlay shipped = RulesOfPlay::Get();
  for (const float seconds : {60.f, 20.f}) {
    RulesOfPlay changed = shipped;
    if (seconds != 60) changed.resultContinueSeconds = seconds;
    RulesOfPlay::Use(changed);
    const Ref<MatchTableScreen> table = ResultTable();
    const Ref<GameObject> continueButton = table->transform()->Find("Result/Continue")->gameObject();
    table->result->OfferContinue();
    FrameLoop::StepFor(seconds - 1);
    EXPECT_TRUE(continueButton->activeSelf()) << seconds;
    FrameLoop::StepFor(2);
    EXPECT_FALSE(continueButton->activeSelf()) << seconds;
    Destroy(table->gameObject());
  }
  RulesOfPlay::Use(shipped);
}

// A player who has just come in, or come back after a death, cannot be hurt for the rule's seconds: whether each is
// still protected 2.5 seconds later.
TEST(RulesOfPlay, SpawnProtectionLastsTheRulesSeconds) {
  const RulesOfPlay shipped = RulesOfPlay::Get();
  FrameLoop::Step(1.f / 60);
  for (const float seconds : {3.f, 2.f}) {
    RulesOfPlay changed = shipped;
    changed.spawnProtectionSeconds = seconds;
    RulesOfPlay::Use(changed);
    const auto comeIn = DormantBody()->player->damageIntake;
    const auto comeBack = DormantBody()->player->damageIntake;
    comeIn->spawnProtected = true;
    comeBack->StartSpawnProtection();
    for (int frame = 0; frame < 150; ++frame) {
      comeIn->RunDownSpawnProtection();
      comeBack->RunDownSpawnProtection();
    }
    EXPECT_EQ(comeIn->get_SpawnProtected(), seconds > 2.5f) << seconds;
    EXPECT_EQ(comeBack->get_SpawnProtected(), seconds > 2.5f) << seconds;
  }
  RulesOfPlay::Use(shipped);
}

// The Friends screen offers the gems of signing in to the social network, the same that the sign-in pays.
TEST(RulesOfPlay, TheFriendsScreenOffersTheSignInsGems) {
  SceneManager::LoadScene("Friends");
  FrameLoop::Step();
  const Ref<FriendsActionPanel> panel = FindObjectOfType<FriendsActionPanel>();
  ASSERT_TRUE(panel);
  const Ref<GameObject> reward = GameObject::Find("Social/Reward/RewardText");
  ASSERT_TRUE(reward);
  const Ref<UILabel> label = reward->GetComponent<UILabel>();
  const RulesOfPlay shipped = RulesOfPlay::Get();
  panel->ShowFriendsLayout(false);
  EXPECT_EQ(label->text(), "+10 for connecting");
  RulesOfPlay changed = shipped;
  changed.signInRewardGems = 25;
  RulesOfPlay::Use(changed);
  panel->ShowFriendsLayout(false);
  EXPECT_EQ(label->text(), "+25 for connecting");
  RulesOfPlay::Use(shipped);
}

// In the arena, the kills that the scene asks for are those of its wave, as the wave spawner counts them.
TEST(RulesOfPlay, TheArenasSceneNeedsTheKillsOfAWave) {
  TrainingState::MarkTrainingFinished();
  MatchType::Current().InOfflineArena = true;
  const RulesOfPlay shipped = RulesOfPlay::Get();
  EXPECT_EQ(SceneKillGoals::GetSceneValue(WaveSpawner::kSpecialArena), 45);
  RulesOfPlay changed = shipped;
  changed.arenaWaveKills = 30;
  RulesOfPlay::Use(changed);
  EXPECT_EQ(SceneKillGoals::GetSceneValue(WaveSpawner::kSpecialArena), 30);
  EXPECT_EQ(SceneKillGoals::GetSceneValue(WaveSpawner::kSpecialArena), WaveSpawner::GetKillGoalForScene(""));
  RulesOfPlay::Use(shipped);
  MatchType::Current().InOfflineArena = false;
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
