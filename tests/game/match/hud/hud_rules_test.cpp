/*
 * Checks the rules behind the match HUD, the result table and the settings screens by building
 * only the widgets a rule touches and reading their state back. Pure calculations, such as the
 * carousel index or the slider's range, run through tables of input and expected output. The other
 * tests fill in objects by hand, call one method and look at what it left in labels, badges,
 * positions or stored preferences. Several depend on global state such as mode flags, scores,
 * shared instances and player options, which has to be set before the call that reads it.
 */
#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/control_options.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/hud/hud_feed_rows.h"
#include "game/match/hud/hud_icon_bars.h"
#include "game/match/hud/hud_weapon_slots.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/capture_score_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/result_table.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_messages.h"
#include "game/match/results/match_result_table.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/mode_flags.h"
#include "game/match/touch/look_filter.h"
#include "game/menus/settings/controls_layout_window.h"
#include "game/menus/settings/layout_side_edge_placer.h"
#include "game/menus/settings/settings_window.h"
#include "game/menus/settings/tri_state_option_panel.h"
#include "game/scene/widgets/count_badge.h"

namespace quenzo {
namespace {

// Nine hearts in a row, as the HUD has them.
std::vector<Ref<CountBadge>> Hearts() {
  const Ref<GameObject> row = GameObject::Create("Hearts");
  std::vector<Ref<CountBadge>> hearts;
  for (int i = 0; i < 9; ++i) {
    const Ref<GameObject> heart = GameObject::Create("Heart");
    heart->transform()->SetParent(row->transform());
    // Added before the badge, so that the sprite is already on the object when the badge is made.
    heart->AddComponent<UISprite>();
    hearts.push_back(heart->AddComponent<CountBadge>());
  }
  return hearts;
}

// The layer count of each icon in row order, so that a whole row can be compared at once.
std::vector<int> Layers(const std::vector<Ref<CountBadge>>& icons) {
  std::vector<int> layers;
  for (const Ref<CountBadge>& icon : icons)
    layers.push_back(icon->count);
  return layers;
}

TEST(IconRow, EachIconShowsTheLayersOfNineThatReachIt) {
  // 20 is two full layers of nine and two units more, hence 3, 3 and then 2s. A part of a unit
  // fills a whole icon: 2.5 lights three. A value below zero lights none.
  const struct {
    float value;
    std::vector<int> layers;
  } cases[] = {{20, {3, 3, 2, 2, 2, 2, 2, 2, 2}},
               {9, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
               {10, {2, 1, 1, 1, 1, 1, 1, 1, 1}},
               {2.5f, {1, 1, 1, 0, 0, 0, 0, 0, 0}},
               {-4, {0, 0, 0, 0, 0, 0, 0, 0, 0}}};
  // One row serves all the cases, so each draw must also take away layers that the case before it
  // left.
  const std::vector<Ref<CountBadge>> hearts = Hearts();
  for (const auto& [value, layers] : cases) {
    HudIconBars::DrawIconRow(hearts, value, HudIconBars::kHealthUnits, CountBadge::kNumbered);
    EXPECT_EQ(Layers(hearts), layers) << value;
  }
}

// From 20 to 12 in eight steps, the icons change from the last one filled backwards: 1, 0, 8, 7, 6, 5, 4, 3.
TEST(IconRow, ALossCountsDownOneUnitAStepFromTheLastIconFilled) {
  const std::vector<Ref<CountBadge>> hearts = Hearts();
  // DrawIconRow returns the count the row now shows. StepIconRow starts from that count and
  // returns the new one, so the result has to be carried from call to call.
  int count = HudIconBars::DrawIconRow(hearts, 20, HudIconBars::kHealthUnits, CountBadge::kNumbered);
  std::vector<int> changed;
  while (count != 12) {
    const std::vector<int> before = Layers(hearts);
    count = HudIconBars::StepIconRow(hearts, count, 12, HudIconBars::kHealthUnits, CountBadge::kNumbered);
    // Comparing with the row as it was before the step records which icon changed, and so the
    // order in which they change.
    for (size_t i = 0; i < hearts.size(); ++i) {
      if (Layers(hearts)[i] != before[i]) changed.push_back(static_cast<int>(i));
    }
    // Ends the test once more icons have changed than the eight units between 20 and 12.
    ASSERT_LE(changed.size(), 8u);
  }
  // Unit n sits on icon (n - 1) mod 9: unit 20 on icon 1, unit 19 on 0, unit 18 on 8, and so on
  // down to unit 13 on icon 3.
  EXPECT_EQ(changed, (std::vector<int>{1, 0, 8, 7, 6, 5, 4, 3}));
  // 12 is one full layer and three units more, so the first three icons hold two layers.
  EXPECT_EQ(Layers(hearts), (std::vector<int>{2, 2, 2, 1, 1, 1, 1, 1, 1}));
  // And back up, the same icons the other way round.
  while (count != 20)
    count = HudIconBars::StepIconRow(hearts, count, 20, HudIconBars::kHealthUnits, CountBadge::kNumbered);
  // Climbing step by step must end in the same row as drawing 20 at once.
  EXPECT_EQ(Layers(hearts), (std::vector<int>{3, 3, 2, 2, 2, 2, 2, 2, 2}));
}

// A value below nothing counts down to nothing and rests, where it would otherwise go up and down for ever.
TEST(IconRow, ANegativeValueRestsAtNothing) {
  const std::vector<Ref<CountBadge>> hearts = Hearts();
  int count = HudIconBars::DrawIconRow(hearts, 3, HudIconBars::kHealthUnits, CountBadge::kNumbered);
  // Three steps bring 3 down to 0; the remaining 17 must leave the row as it is.
  for (int step = 0; step < 20; ++step)
    count = HudIconBars::StepIconRow(hearts, count, -5, HudIconBars::kHealthUnits, CountBadge::kNumbered);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Layers(hearts), (std::vector<int>(9, 0)));
}

// Four buttons 110 units apart: the panel moves left to bring up the later ones, and a whole turn either way is where
// it began.
// The row of consumables sells one unit at the player's tier: every tier of every fighting consumable has a price,
// the same as its first.
TEST(MatchHud, EachTierSellsTheFightingConsumablesAtTheirOnePrice) {
  for (const char* tag : TieredItemTags::kFightingGear) {
    const std::optional<ItemPrice> first =
        ItemRegistry::GetPrice(TieredItemTags::UnitTagAtTier(tag, 0), ItemCategory::kTiered);
    // Stops here when there is no price, because the lines below read through `first`.
    ASSERT_TRUE(first) << tag;
    EXPECT_GT(first->get_Amount(), 0) << tag;
    // Tier 0 gave the price to compare with, and the loop runs up to and including TierCount().
    for (int tier = 1; tier <= TieredItemTags::TierCount(); ++tier) {
      const std::optional<ItemPrice> price =
          ItemRegistry::GetPrice(TieredItemTags::UnitTagAtTier(tag, tier), ItemCategory::kTiered);
      ASSERT_TRUE(price) << tag << " at tier " << tier;
      EXPECT_EQ(price->get_Amount(), first->get_Amount()) << tag << " at tier " << tier;
      EXPECT_EQ(price->get_Currency(), first->get_Currency()) << tag << " at tier " << tier;
    }
  }
}

// 30 units inside the edge of a screen 768 high, on the stick's side.
// A row of the feed shows the icon of the weapon of each line it is given in turn, and none for a line without one.
TEST(MatchHud, AFeedRowShowsTheWeaponOfEachLineItShows) {
  std::vector<std::pair<std::string, Ref<Texture2D>>> weapons;
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    // The row is given only a prefab name. Where several records share one, the name leads to a
    // single record, so any other record is passed over: its icon might not be the one shown.
    if (record.get_PrefabName().empty() || ItemRegistry::GetByPrefabName(record.get_PrefabName()) != &record) continue;
    const Ref<Texture2D> icon = ItemRegistry::LoadPrefabOfTag(record.get_Tag());
    // The two icons must differ, or a row that failed to change its icon would still pass.
    if (icon && (weapons.empty() || weapons.front().second != icon))
      weapons.emplace_back(record.get_PrefabName(), icon);
    if (weapons.size() == 2) break;
  }
  ASSERT_EQ(weapons.size(), 2u);
  FeedLineRow row;
  row.plate = GameObject::Create("Plate")->AddComponent<UISprite>();
  row.first = GameObject::Create("First")->AddComponent<UILabel>();
  row.weapon = GameObject::Create("Weapon")->AddComponent<UITexture>();
  const auto show = [&](const std::string& weapon) {
    row.Show({.killerOrMessage = "killer", .victimName = "victim", .weaponName = weapon});
    // A hidden icon counts as none, whatever texture it may still hold.
    return row.weapon->gameObject()->activeSelf() ? row.weapon->mainTexture() : Ref<Texture>();
  };
  const auto icon = [&](size_t weapon) { return Ref<Texture>(weapons[weapon].second.Get()); };
  EXPECT_EQ(show(weapons[0].first), icon(0));
  // Showing the same weapon twice must keep its icon. The calls after it check a change of weapon,
  // a line without one, the icon's return after being hidden, and a name that no weapon has.
  EXPECT_EQ(show(weapons[0].first), icon(0));
  EXPECT_EQ(show(weapons[1].first), icon(1));
  EXPECT_FALSE(show(""));
  EXPECT_EQ(show(weapons[0].first), icon(0));
  EXPECT_FALSE(show("no such weapon"));
}

// A row shown the same line again keeps its layout, but lays it out again once a label's printed width has changed or a
// widget has been moved.
TEST(MatchHud, AFeedRowFollowsALabelWhosePrintedWidthChanges) {
  FeedLineRow row;
  row.plate = GameObject::Create("Plate")->AddComponent<UISprite>();
  row.first = GameObject::Create("First")->AddComponent<UILabel>();
  row.second = GameObject::Create("Second")->AddComponent<UILabel>();
  row.first->set_fontSize(20);
  row.second->set_fontSize(20);
  const KillFeedLine line{.killerOrMessage = "killer", .victimName = "victim"};
  const auto left = [](const Ref<UILabel>& label) { return label->transform()->localPosition().x; };
  row.Show(line);
  const float firstLeft = left(row.first);
  const int plateWidth = row.plate->width();
  // The second label stands its own printed width to the left of the origin and the first label
  // further left, so the row grows leftwards.
  EXPECT_FLOAT_EQ(left(row.second), -row.second->printedSize().x);
  EXPECT_LT(firstLeft, left(row.second));
  row.Show(line);
  EXPECT_FLOAT_EQ(left(row.first), firstLeft);
  EXPECT_EQ(row.plate->width(), plateWidth);

  // The line stays the same, so comparing lines alone would keep the old layout. The wider second
  // label pushes the first one left and widens the plate.
  row.second->set_fontSize(40);
  row.Show(line);
  EXPECT_FLOAT_EQ(left(row.second), -row.second->printedSize().x);
  EXPECT_LT(left(row.first), firstLeft);
  EXPECT_GT(row.plate->width(), plateWidth);

  const float movedFrom = left(row.first);
  // The layout puts this label left of the second one, at a negative x, so 0 is clearly out of
  // place and the next call has to bring it back.
  row.first->transform()->set_localPosition({0, 0, 0});
  row.Show(line);
  EXPECT_FLOAT_EQ(left(row.first), movedFrom);

  row.Show({.killerOrMessage = "a much longer killer", .victimName = "victim"});
  EXPECT_LT(left(row.first), movedFrom);
}

// A row wider than the room it is given shrinks towards its origin to that width, and is whole again with room enough.
TEST(MatchHud, AFeedRowShrinksToTheRoomItIsGiven) {
  FeedLineRow row;
  row.plate = GameObject::Create("Plate")->AddComponent<UISprite>();
  row.first = GameObject::Create("First")->AddComponent<UILabel>();
  row.first->set_fontSize(20);
  const KillFeedLine line{.killerOrMessage = "somebody with a long name joined the fight"};
  row.Show(line);
  // The width at full scale, against which the room given below is measured.
  const float whole = static_cast<float>(row.plate->width());
  EXPECT_FLOAT_EQ(row.plate->transform()->localScale().x, 1);
  row.Show(line, whole / 2);
  // The plate keeps its own width; only the scale changes, to one half here, and by the same
  // amount on both axes.
  EXPECT_EQ(row.plate->width(), static_cast<int>(whole));
  EXPECT_FLOAT_EQ(row.plate->transform()->localScale().x * whole, whole / 2);
  EXPECT_FLOAT_EQ(row.plate->transform()->localScale().y, row.plate->transform()->localScale().x);
  // Room to spare does not enlarge the row: the scale stops at 1.
  row.Show(line, whole + 40);
  EXPECT_FLOAT_EQ(row.plate->transform()->localScale().x, 1);
}

TEST(LayoutSideEdgePlacer, StandsInsideTheEdgeOfTheSticksSide) {
  // The screen is scaled to a height of 768, and x lies 30 inside half its width. For 1280 x 720
  // that is 1280 x 768 / 720 = 1365.33, half of it 682.667, less 30 = 652.667. The standard side
  // is the negative one.
  const struct {
    bool standardSide;
    int width, height;
    float x;
  } cases[] = {
      {true, 2048, 1536, -482}, {false, 2048, 1536, 482}, {true, 1280, 720, -652.667f}, {false, 1024, 768, 482}};
  for (const auto& c : cases)
    EXPECT_NEAR(LayoutSideEdgePlacer::EdgeX(c.standardSide, c.width, c.height), c.x, 0.001f)
        << c.width << "x" << c.height;
}

TEST(MatchHud, TheCarouselButtonUnderTheCentreGoesRoundWithoutEnd) {
  // The index is -x / 110, rounded to the nearest whole number and wrapped into 0 to 3. -500 gives
  // 4.55, so 5, which wraps to 1; 110 gives -1, which wraps to 3. -54 and -56 lie on either side
  // of the halfway point between two buttons.
  const struct {
    float x;
    int index;
  } cases[] = {{0, 0},   {-110, 1}, {-330, 3}, {-440, 0}, {-500, 1}, {110, 3},
               {220, 2}, {440, 0},  {-54, 0},  {-56, 1},  {880, 0},  {-990, 1}};
  for (const auto& [x, index] : cases)
    EXPECT_EQ(HudWeaponSlots::CarouselIndexAt(x, 110, 4), index) << x;
  // With no buttons there is nothing to wrap by, and the answer is 0.
  EXPECT_EQ(HudWeaponSlots::CarouselIndexAt(-110, 110, 0), 0);
}

TEST(DirectLookFilter, OnlyTheFirstMovementAfterArmingIsLimited) {
  DirectLookFilter filter;
  // The movement (30, 40) has a length of 50. The first one after arming is cut to kMaxFirstDelta
  // and uses the arming up, so the second comes through whole.
  filter.set_ClampNext(true);
  filter.Process(30, 40);
  EXPECT_FLOAT_EQ(filter.Consume().magnitude(), DirectLookFilter::kMaxFirstDelta);
  filter.Process(30, 40);
  EXPECT_FLOAT_EQ(filter.Consume().magnitude(), 50);
  // Consume also empties the filter, so reading again with no movement in between gives zero.
  EXPECT_EQ(filter.Consume(), Vector2::zero);
}

TEST(PlaceIndicator, TheFirstThreeAreMedalsAndTheRestNumbers) {
  const Ref<GameObject> root = GameObject::Create("Place");
  const Ref<PlaceIndicator> place = root->AddComponent<PlaceIndicator>();
  const auto child = [&](const char* name) {
    const Ref<GameObject> object = GameObject::Create(name);
    object->transform()->SetParent(root->transform());
    return object;
  };
  place->label = child("Number")->AddComponent<UILabel>();
  place->firstPlaceMedal = child("Gold");
  place->secondPlaceMedal = child("Silver");
  place->thirdPlaceMedal = child("Bronze");
  // With medals on, places from 4 up fall back to the number, as 7 does, while 0 shows neither
  // medal nor number. With medals off even place 2 is a number. The same indicator goes through
  // all the cases, so each call must also hide the medal shown before.
  const struct {
    int place;
    bool medals;
    std::string text;
    std::array<bool, 3> shown;
  } cases[] = {{1, true, "", {true, false, false}},  {2, true, "", {false, true, false}},
               {3, true, "", {false, false, true}},  {7, true, "7", {false, false, false}},
               {0, true, "", {false, false, false}}, {2, false, "2", {false, false, false}}};
  for (const auto& [at, medals, text, shown] : cases) {
    place->useMedals = medals;
    place->SetPlace(at);
    EXPECT_EQ(place->label->text(), text) << at;
    EXPECT_EQ((std::array<bool, 3>{place->firstPlaceMedal->activeSelf(), place->secondPlaceMedal->activeSelf(),
                                   place->thirdPlaceMedal->activeSelf()}),
              shown)
        << at;
  }
}

TEST(TriStateOptionPanel, StartsFromTheStoredChoiceAndStoresATap) {
  // Set before the panel wakes, since the panel is to start from the choice it finds here.
  PlayerOptions::AimButtonChoice = TriStateOptionPanel::kNever;
  const Ref<GameObject> root = GameObject::Create("AimButton");
  std::array<Ref<UIToggle>, 3> toggles;
  for (Ref<UIToggle>& toggle : toggles) {
    const Ref<GameObject> object = GameObject::Create("Choice");
    object->transform()->SetParent(root->transform());
    toggle = object->AddComponent<UIToggle>();
    // All three share one group, so that choosing one clears the others.
    toggle->group = 73;
    object->AddComponent<ButtonHandler>();
  }
  // The panel is added while its object is inactive, so that its toggles can be filled in before
  // it wakes. Activating the object and stepping one frame then lets it start and mark the stored
  // choice.
  root->SetActive(false);
  const Ref<TriStateOptionPanel> panel = root->AddComponent<TriStateOptionPanel>();
  panel->toggleFollowWeapon = toggles[0];
  panel->toggleAlways = toggles[1];
  panel->toggleNever = toggles[2];
  root->SetActive(true);
  FrameLoop::Step();
  EXPECT_EQ((std::array<bool, 3>{toggles[0]->value(), toggles[1]->value(), toggles[2]->value()}),
            (std::array<bool, 3>{false, false, true}));
  // A tap has to reach both the option in memory and the stored preference.
  toggles[1]->GetComponent<ButtonHandler>()->Click();
  EXPECT_EQ(PlayerOptions::AimButtonChoice, TriStateOptionPanel::kAlways);
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::AimButtonPrefKey), TriStateOptionPanel::kAlways);
  toggles[0]->GetComponent<ButtonHandler>()->Click();
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::AimButtonPrefKey), TriStateOptionPanel::kFollowWeapon);
}

TEST(MatchResultTable, SortsBestFirstAndKeepsTheOrderOfEquals) {
  const auto row = [](std::string name, int score, int kills) {
    ResultRow entry;
    entry.name = std::move(name);
    entry.score = score;
    entry.kills = kills;
    return entry;
  };
  // By score b leads with 30, then d comes before the other tens for its 3 kills. By kills d leads
  // and b, with none, is last. a and c are equal in both, so they must stay in the order given.
  const std::vector<ResultRow> players = {row("a", 10, 1), row("b", 30, 0), row("c", 10, 1), row("d", 10, 3)};
  const auto names = [](const std::vector<ResultRow>& rows) {
    std::string line;
    for (const ResultRow& entry : rows)
      line += entry.name;
    return line;
  };
  std::vector<ResultRow> byScore = players;
  MatchResultTable::SortRows(byScore, false);
  EXPECT_EQ(names(byScore), "bdac");
  std::vector<ResultRow> byKills = players;
  MatchResultTable::SortRows(byKills, true);
  EXPECT_EQ(names(byKills), "dacb");
}

// A team fight counts its totals on the local player, or in the global state without one; capture points count the
// points held, rounded to the nearest whole point, halves to the even one.
TEST(MatchResultTable, TheTeamTotalsComeFromWhereTheModeCountsThem) {
  // The table is dormant, so nothing runs on it but the direct calls to ReadTeamTotals.
  const Ref<MatchResultTable> table = GameObject::CreateDormant("Table")->AddComponent<MatchResultTable>();
  MatchScores::Current().teamOneScore = 7;
  MatchScores::Current().teamTwoScore = 4;
  ModeFlags::Current().isTeamFight = true;
  table->ReadTeamTotals();
  EXPECT_EQ(table->teamATotal, 7);
  EXPECT_EQ(table->teamBTotal, 4);
  // Each mode's flag is lowered before the next is raised, so that just one mode decides where the
  // totals come from.
  ModeFlags::Current().isTeamFight = false;

  const Ref<CaptureScoreController> points =
      GameObject::CreateDormant("Points")->AddComponent<CaptureScoreController>();
  CaptureScoreController::instance = points;
  // 12.5 lies halfway and goes to the even 12, where rounding halves up would give 13; 301.6 goes
  // to 302.
  points->team1Points = 12.5f;
  points->team2Points = 301.6f;
  ModeFlags::Current().isCapturePoints = true;
  table->ReadTeamTotals();
  EXPECT_EQ(table->teamATotal, 12);
  EXPECT_EQ(table->teamBTotal, 302);
  ModeFlags::Current().isCapturePoints = false;
  CaptureScoreController::instance = nullptr;

  // In play, a team fight counts on the local player, and the flag mode on the local network player; neither reads
  // the other's counters.
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  const Ref<PlayerController> player = GameObject::CreateDormant("Player")->AddComponent<PlayerController>();
  const Ref<MatchNetworkPlayer> own = GameObject::CreateDormant("Own")->AddComponent<MatchNetworkPlayer>();
  // Puts this test's manager in place and keeps the earlier one, which is put back at the end.
  const Ref<ItemManager> itemsBefore = std::exchange(ItemManager::sharedManager, items);
  PlayerController::SetLocal(player);
  items->myNetworkPlayer = own;
  // The global scores still hold 7 and 4 here, and the network player gets 1 and 3. With different
  // numbers in each source, a total read from the wrong one shows up.
  player->tallies.set_RoundScoreA(9);
  player->tallies.set_RoundScoreB(2);
  own->team1Score = 1;
  own->team2Score = 3;
  ModeFlags::Current().isTeamFight = true;
  table->ReadTeamTotals();
  EXPECT_EQ(table->teamATotal, 9);
  EXPECT_EQ(table->teamBTotal, 2);
  ModeFlags::Current().isTeamFight = false;
  ModeFlags::Current().isCaptureTheFlag = true;
  table->ReadTeamTotals();
  EXPECT_EQ(table->teamATotal, 1);
  EXPECT_EQ(table->teamBTotal, 3);
  ModeFlags::Current().isCaptureTheFlag = false;
  ItemManager::sharedManager = itemsBefore;
  MatchScores::Current().teamOneScore = MatchScores::Current().teamTwoScore = 0;
}

TEST(SettingsWindow, TheSliderSpansSensitivitiesSixToNineteen) {
  // The slider is (sensitivity - 6) / 13, so 12 gives 6 / 13. Values outside 6 to 19 stop at the
  // ends: 25 gives 1 and 3 gives 0.
  const struct {
    float sensitivity, slider;
  } cases[] = {{12, 6.f / 13}, {6, 0}, {19, 1}, {25, 1}, {3, 0}};
  for (const auto& [sensitivity, slider] : cases)
    EXPECT_FLOAT_EQ(SettingsWindow::SliderOf(sensitivity), slider) << sensitivity;
  EXPECT_FLOAT_EQ(SettingsWindow::SensitivityOf(0), 6);
  EXPECT_FLOAT_EQ(SettingsWindow::SensitivityOf(1), 19);
  // The way back from the slider has to return the 12 that the first case began with.
  EXPECT_FLOAT_EQ(SettingsWindow::SensitivityOf(6.f / 13), 12);
}

// A stored layout that cannot be read leaves the controls where the device has them; the other side mirrors them.
TEST(ControlsLayoutWindow, AnUnreadableLayoutGivesTheDevicesOwnMirroredBySide) {
  // The middle part is not a number, and that spoils the layout as a whole: every position must
  // then be the default one.
  PlayerPrefs::SetString(ControlsLayoutWindow::layoutKey, "1&x&0#");
  const std::vector<Vector3> defaults = ControlsLayoutWindow::DefaultPositions();
  EXPECT_EQ(ControlsLayoutWindow::CurrentPositions(), defaults);
  ControlOptions::controlsOnRight = false;
  const std::vector<Vector3> mirrored = ControlsLayoutWindow::CurrentPositions();
  // Both lists are read by the same index below, so their sizes have to match first.
  ASSERT_EQ(mirrored.size(), defaults.size());
  for (size_t k = 0; k < defaults.size(); ++k)
    EXPECT_EQ(mirrored[k].x, -defaults[k].x);
}

}  // namespace
}  // namespace quenzo
