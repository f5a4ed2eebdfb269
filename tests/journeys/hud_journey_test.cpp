#include <fmt/format.h>
#include <fmt/ranges.h>

#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/art/pictures/icon.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/controls/ui_slider.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/layout/ui_center_on_child.h"
#include "engine/ui/text/markup.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/control_options.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/platform/device_class.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/gadget_tags.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/loading/scene_loading_popup.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/localization/localizer.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/hud_crosshair.h"
#include "game/match/hud/hud_item_element.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/hud_weapon_slots.h"
#include "game/match/hud/lone_player_notice.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/weapon_button.h"
#include "game/match/killer/category_slot_row.h"
#include "game/match/killer/item_offer_row.h"
#include "game/match/killer/opponent_info_window.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/modes/match_timer.h"
#include "game/match/movement/follow_camera.h"
#include "game/match/movement/follow_target.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/results/map_info_widget.h"
#include "game/match/results/match_result_table.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/scoring/score_event.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/key_bindings.h"
#include "game/match/touch/touch_button.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/pause/pause_toggle.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/settings/control_size_editor.h"
#include "game/menus/settings/controls_layout_window.h"
#include "game/menus/settings/settings_window.h"
#include "game/menus/settings/tri_state_option_panel.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/appearance/character_preview_holder.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/quests/quest_book.h"
#include "game/scene/cameras/scene_camera.h"
#include "game/scene/widgets/count_badge.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"
#include "support/moves.h"
#include "support/showdown.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

using HudJourney = Journey;

constexpr std::tuple<const char*, int, int> kScreens[] = {{"16x9", 1280, 720}, {"4x3", 1024, 768}};

// The sprites painted into the interface's sheet by the start of the frame that builds the local player's body, and
// so his HUD: kept while `watchingForTheBody`.
bool watchingForTheBody = false;
int spritesBeforeTheBody = 0;
const FrameHook kBeforeTheBody(
    FramePhase::Input,
    [] {
      if (watchingForTheBody && !PlayerController::Local()) spritesBeforeTheBody = UISheet::Shared().spritesPainted();
    },
    INT_MIN);

void WaitForHud(Game& game) {
  game.WaitUntil("the HUD", [] { return MatchHud::Instance && MatchHud::Instance->player; });
  game.Wait(1);
}

// As a player on a touch screen: the sticks and buttons, out of sight for the keys, come at a finger's first touch of
// the open view.
void WaitForTouchHud(Game& game) {
  WaitForHud(game);
  Game::TouchDown(9, Game::OpenViewPoint());
  game.Step();
  InputFeed::TouchUp(9);
  game.Wait(0.5f);
}

float Yaw() {
  return PlayerController::Local()->myTransform->eulerAngles().y;
}

Vector3 Position() {
  return PlayerController::Local()->myTransform->position();
}

TEST_F(HudJourney, EachKindOfMatchShowsItsHudOnBothShapesOfScreen) {
  for (const auto& [shape, width, height] : kScreens) {
    const std::string name = shape;
    Play(TrainedProfile().StartingIn("Blank").WithScreen(width, height), [name](Game& game) {
      BeginArena(game);
      WaitForHud(game);
      EXPECT_EQ(game.TextOf("Status/Modes/Arena"), "Wave 1");
      EXPECT_FALSE(game.TextOf("AmmoInHand/Value").empty());
      game.Screenshot("hud_arena_" + name);
    });
    Play(TrainedProfile().StartingIn("Blank").WithScreen(width, height), [name](Game& game) {
      BeginCampaignLevel(game);
      WaitForHud(game);
      EXPECT_TRUE(game.Sees("Campaign"));
      game.Screenshot("hud_campaign_" + name);
    });
  }
}

// The arrow that turns towards an attacker stands clear of the HUD's controls from every side, and so do the marks of
// a hit: under the weapon slots when he is ahead, above the rounds in hand when he is behind, on a wide screen and on
// a 4:3 one.
TEST_F(HudJourney, TheAttackersArrowKeepsClearOfTheHudsControls) {
  for (const auto& [shape, width, height] : kScreens) {
    const std::string name = shape;
    Play(TrainedProfile().StartingIn("Blank").WithScreen(width, height), [name](Game& game) {
      BeginCampaignLevel(game);
      WaitForHud(game);
      game.TapTheView();
      const std::vector<std::string> controls = {"Main/Slots", "Main/Bars", "Main/Status", "Main/AmmoInHand"};
      std::vector<std::pair<std::string, Rect>> boxes;
      for (const std::string& control : controls)
        boxes.emplace_back(control, PixelsOf(game, control));
      for (int bearing = 0; bearing < 360; bearing += 15) {
        MatchHud::Instance->feedback->HideDamageDirections();
        MatchHud::Instance->feedback->ShowDamageDirection(Yaw() + static_cast<float>(bearing));
        game.Step();
        int shown = 0;
        for (int arrow = 0; arrow < 4; ++arrow) {
          const std::string path = fmt::format("Main/Directions/Indicator{}", arrow);
          const Ref<GameObject> indicator = game.Find(path);
          if (!indicator || !indicator->activeSelf()) continue;
          ++shown;
          const Rect drawn = PixelsOf(game, path + "/Arrow");
          EXPECT_GT(drawn.width, 0);
          for (const auto& [control, box] : boxes) {
            EXPECT_FALSE(drawn.Overlaps(box))
                << "at " << bearing << " degrees on " << name << " the arrow, from " << drawn.x << "," << drawn.y
                << " to " << drawn.xMax() << "," << drawn.yMax() << ", stands over " << control;
          }
        }
        EXPECT_EQ(shown, 1) << bearing;
        if (bearing % 45 == 0) game.Screenshot(fmt::format("hud_attacker_arrow_{}_{}", name, bearing));
      }
      // So do the marks of a hit from each side.
      MatchHud::Instance->feedback->HideDamageDirections();
      const Ref<GameObject> hits = game.Find("Main/Hits");
      ASSERT_TRUE(hits);
      for (const char* side : {"Front", "Back", "Left", "Right"}) {
        const Ref<Transform> place = hits->transform()->Find(side);
        ASSERT_TRUE(place) << side;
        const Ref<GameObject> mark = place->gameObject();
        mark->SetActive(true);
        const Rect drawn = PixelsOf(game, fmt::format("Main/Hits/{}", side));
        for (const auto& [control, box] : boxes) {
          EXPECT_FALSE(drawn.Overlaps(box))
              << "on " << name << " the mark of a hit from the " << side << " stands over " << control;
        }
        mark->SetActive(false);
      }
    });
  }
}

// The rounds of the weapon in hand stand on one line beside the refill, with three figures on either side of the
// stroke too, on a wide, a 4:3 and a large screen; the layout checks find a figure broken onto two lines.
TEST_F(HudJourney, TheRoundsInHandStandOnOneLineOnEveryShapeOfScreen) {
  for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1000, 750), std::pair(1920, 1080)}) {
    Play(TrainedProfile().StartingIn("Blank").WithScreen(width, height), [width, height](Game& game) {
      BeginArena(game);
      WaitForHud(game);
      game.TapTheView();
      WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
      for (const auto& [clip, reserve] : {std::pair(30, 168), std::pair(120, 480), std::pair(999, 999)}) {
        ammo.set_ClipAmmo(clip);
        ammo.set_ReserveAmmo(reserve);
        game.Wait(0.3f);
        const std::string shown = fmt::format("{} / {}", clip, reserve);
        ASSERT_EQ(Markup::StripSymbols(game.TextOf("AmmoInHand/Value")), shown);
        const Ref<UILabel> label = game.Find("AmmoInHand/Value")->GetComponent<UILabel>();
        EXPECT_EQ(label->printedLineCount(), 1) << shown << " at " << width << "x" << height;
        EXPECT_GE(label->printedSize().y, 22) << shown << " shrunk past reading at " << width << "x" << height;
        EXPECT_TRUE(Outside(game, "Main/AmmoInHand", {"AmmoInHand/Value"}).empty()) << shown;
        EXPECT_TRUE(Overlapping(game, {"Main/AmmoInHand", "Main/Refill"}).empty()) << shown;
        game.LookAtScreen(fmt::format("hud_rounds_{}_{}x{}", clip, width, height));
      }
    });
  }
}

// The feed's lines grow from the right edge level with the weapon buttons: a long name that joins keeps its line clear
// of them, shrunk on a 4:3 screen, and the lines stand whole where there is room.
TEST_F(HudJourney, TheFeedKeepsClearOfTheWeaponButtonsOnBothShapesOfScreen) {
  for (const auto& [shape, width, height] : kScreens) {
    const std::string name = shape;
    const auto host = [name](Game& game) {
      HostOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      WaitForHud(game);
      game.Cue("hosting");
      game.WaitUntil("the joiner's line", [&] { return game.Sees("Grandmaster Flashbng joined the fight"); }, 60);
      game.Wait(0.5f);
      const std::vector<std::string> overlaps =
          Overlapping(game, {"Feed/Line0", "Slots/Slot5", "Slots/Slot6", "PointerButtons/Chat"});
      EXPECT_TRUE(overlaps.empty()) << name << ": " << fmt::format("{}", fmt::join(overlaps, ", "));
      EXPECT_TRUE(OffTheScreen(game, {"Feed/Line0"}).empty()) << name;
      const Ref<GameObject> line = game.Find("Feed/Line0");
      ASSERT_TRUE(line);
      // Shrunk no further than it must, and never past reading.
      EXPECT_GE(line->transform()->localScale().x, 0.6f) << name;
      if (name == "16x9") EXPECT_FLOAT_EQ(line->transform()->localScale().x, 1) << name;
      game.LookAtScreen("hud_feed_long_name_" + name);
      game.Cue("seen");
    };
    const auto joiner = [](Game& game) {
      game.AwaitCue("hosting");
      JoinOnlineMatch(game, GameMode::kFreeForAll);
      EnterPlay(game);
      game.AwaitCue("seen");
    };
    PlayTogether({{TrainedProfile().StartingIn("Blank").WithScreen(width, height), host},
                  {TrainedProfile().StartingIn("Blank").Prepared(
                       [] { PlayerPrefs::SetString(ProfileWindow::kNicknameKey, "Grandmaster Flashbng"); }),
                   joiner}});
  }
}

// Every networked mode: the table before play, its own panel in the HUD, and the table again on Tab.
TEST_F(HudJourney, EachNetworkedModeShowsItsPanelAndItsTable) {
  const std::tuple<int, const char*, const char*> modes[] = {{GameMode::kFreeForAll, "ffa", "Free-for-all"},
                                                             {GameMode::kTeamFight, "teams", "Team fight"},
                                                             {GameMode::kCaptureTheFlag, "flag", "Capture the flag"},
                                                             {GameMode::kCapturePoints, "points", "Point capture"}};
  for (const auto& [mode, tag, title] : modes) {
    for (const auto& [shape, width, height] : kScreens) {
      const std::string name = std::string(tag) + "_" + shape;
      const std::string modeTitle = title;
      const int chosen = mode;
      Play(TrainedProfile().StartingIn("Blank").WithScreen(width, height), [name, modeTitle, chosen](Game& game) {
        HostOnlineMatch(game, chosen);
        game.WaitToSee("Play");
        if (name.ends_with("16x9")) game.Screenshot("table_before_play_" + name);
        EnterPlay(game);
        WaitForHud(game);
        EXPECT_TRUE(game.Sees(modeTitle));
        // Alone in a free-for-all the player leads, and the status shows the crown; a team mode shows the standing of
        // his side instead.
        EXPECT_EQ(static_cast<bool>(game.Find("Main/Status/First")), chosen == GameMode::kFreeForAll);
        game.Screenshot("hud_online_" + name);
        if (chosen != GameMode::kFreeForAll) {
          // The two sides' scores keep clear of the hearts, the status, the mode's name, the slots and the buttons.
          const std::string scores = "TeamScores" + GameMode::Name(chosen) + "/";
          const std::vector<std::string> overlaps = Overlapping(
              game, {scores + "Own", scores + "Other", "Bars/Health/Heart8", "Main/Status",
                     "Status/Modes/" + GameMode::Name(chosen), "Slots/Slot1", "Slots/Slot6", "PointerButtons/Chat"});
          EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
        }
        if (chosen == GameMode::kCaptureTheFlag) {
          // The mark of a carried flag keeps clear of the hearts, the status, the slots and the buttons too.
          const Ref<GameObject> carrying = MatchHud::Instance->modes->carryIndicator;
          ASSERT_TRUE(carrying);
          carrying->SetActive(true);
          carrying->GetComponent<UIWidget>()->UpdateAnchors();
          const std::string scores = "TeamScores" + GameMode::Name(chosen) + "/";
          const std::vector<std::string> overlaps =
              Overlapping(game, {"Main/Carrying", "Bars/Health/Heart8", "Main/Status", scores + "Own", scores + "Other",
                                 "Slots/Slot6", "PointerButtons/Chat"});
          EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
          EXPECT_TRUE(Outside(game, "Main", {"Main/Carrying"}).empty());
          game.Screenshot("hud_carrying_" + name);
          carrying->SetActive(false);
        }
        game.Tap("PointerButtons/Table");
        game.WaitUntil("the table", [] { return MatchTableScreen::IsPanelActive(); });
        EXPECT_TRUE(game.Sees(PlayerController::Local()->networkLink->record->nickname));
        // Another player's row carries the mark that offers him as a friend: it keeps clear of his numbers, on the
        // narrow rows of a team list too.
        {
          const std::string row = chosen == GameMode::kFreeForAll ? "Solo/Row0" : "Teams/Row0";
          const Ref<Transform> friendMark = game.Find(row)->transform()->Find("Friend");
          ASSERT_TRUE(friendMark);
          friendMark->gameObject()->SetActive(true);
          friendMark->Find("Add")->gameObject()->SetActive(true);
          friendMark->GetComponent<UIWidget>()->UpdateAnchors();
          friendMark->Find("Add")->GetComponent<UIWidget>()->UpdateAnchors();
          for (const std::vector<std::string>& apart :
               {std::vector<std::string>{row + "/Friend", row + "/Score", row + "/Kills"},
                std::vector<std::string>{row + "/Friend/Add", row + "/Score", row + "/Kills"}}) {
            const std::vector<std::string> overlaps = Overlapping(game, apart);
            EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
          }
          friendMark->gameObject()->SetActive(false);
        }
        // Alone in the match, the player is first: a gold medal in one list, what the totals count between two.
        if (chosen == GameMode::kFreeForAll) {
          EXPECT_TRUE(game.Find("Solo/Row0/Place/Gold"));
        } else {
          EXPECT_EQ(static_cast<bool>(game.Find("Counts/Kills")), chosen == GameMode::kTeamFight);
          EXPECT_EQ(static_cast<bool>(game.Find("Counts/Flags")), chosen == GameMode::kCaptureTheFlag);
          EXPECT_EQ(static_cast<bool>(game.Find("Counts/Points")), chosen == GameMode::kCapturePoints);
        }
        // A notice waits while the table covers the top of the screen, and comes once it is gone.
        if (name == "ffa_16x9") PopupWindow::ShowPlainNotice("A notice for later");
        game.Wait(1);
        EXPECT_FALSE(game.Sees("A notice for later")) << "a notice slid over the table's title";
        if (name.ends_with("16x9")) game.Screenshot("table_in_play_" + name);
        game.Back();
        game.WaitUntil("the match again", [] { return !MatchTableScreen::IsPanelActive(); });
        EXPECT_TRUE(MatchHud::Instance->gameObject()->activeSelf());
      });
    }
  }
}

// A player who leaves the training at its first lesson meets the menu and a match before it: the menu counts his gems
// as the armoury does, and the HUD names the mode he plays, which the training hides only while it runs.
TEST_F(HudJourney, APlayerWhoLeftTheTrainingSeesHisGemsAndTheModeHePlays) {
  Play(FreshProfile(), [](Game& game) {
    game.WaitForScene("Training");
    game.WaitToSee("Click the view, then move the mouse to look around");
    LeaveTheTrainingHalfWay(game);
    game.WaitUntil("the menu", [&] { return game.CanTap("Armoury"); });
    game.Wait(1.5f);
    const std::string held = std::to_string(game.Gems());
    EXPECT_EQ(game.TextOf("Balances/Gems"), held);
    game.Screenshot("menu_gems_after_training_left");
    game.Tap("Armoury");
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ArmouryVisibility::IsLobbyShown(); });
    game.Wait(1);
    EXPECT_EQ(game.TextOf("Screen/Gems"), held);
    game.Tap("Screen/Close");
    game.WaitUntil("the armoury to close", [] { return !ArmouryVisibility::IsLobbyShown(); }, 3);
    game.Wait(1.5f);
    EXPECT_EQ(game.TextOf("Balances/Gems"), held);

    game.Tap("Online");
    game.Tap("Quick Play", 60);
    game.WaitToSee("Play", 60);
    EnterPlay(game);
    WaitForHud(game);
    EXPECT_TRUE(game.Sees("Team fight")) << "the HUD hides the mode's name";
    game.Screenshot("hud_team_fight_after_training_left");
  });
}

void OpenTableInPlay(Game& game) {
  EnterPlay(game);
  WaitForHud(game);
  game.Tap("PointerButtons/Table");
  game.WaitUntil("the table", [] { return MatchTableScreen::IsPanelActive(); });
}

// The table's columns follow the mode: the score and the kills trade places in the flag mode, and the co-operative
// mode shows the score alone, where the kills would stand, under its own caption.
TEST_F(HudJourney, TheTablesColumnsFollowTheMode) {
  const auto x = [](Game& game, const std::string& path) { return game.Find(path)->transform()->position().x; };
  Play(TrainedProfile().StartingIn("Blank"), [&x](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    OpenTableInPlay(game);
    EXPECT_LT(x(game, "Solo/Row0/Kills"), x(game, "Solo/Row0/Score"));
    EXPECT_LT(x(game, "Solo/Header/Kills"), x(game, "Solo/Header/Score"));
  });
  Play(TrainedProfile().StartingIn("Blank"), [&x](Game& game) {
    HostOnlineMatch(game, GameMode::kCaptureTheFlag);
    OpenTableInPlay(game);
    EXPECT_GT(x(game, "Teams/Row0/Kills"), x(game, "Teams/Row0/Score")) << "the flag mode's columns kept their places";
    // Each team list has its captions, over the columns as the mode places them.
    // Measured in the table's own units, from the left edge of the list and of its captions.
    const Ref<Transform> teams = game.Find("Rows/Teams")->transform();
    const auto fromLeft = [&](const std::string& path, const std::string& edge) {
      return ScreenBoxOf(game, path, teams)->center.x - ScreenBoxOf(game, edge, teams)->min().x;
    };
    for (const char* header : {"LeftHeader", "RightHeader"}) {
      for (const char* column : {"Kills", "Score"}) {
        const std::string caption = fmt::format("Teams/{}/{}", header, column);
        EXPECT_NEAR(fromLeft(caption, fmt::format("Teams/{}", header)),
                    fromLeft(fmt::format("Teams/Row0/{}", column), "Teams/Row0"), 20)
            << caption;
      }
    }
    EXPECT_TRUE(Overlapping(game, {"Teams/LeftHeader", "Teams/RightHeader", "Teams/Counts", "Teams/LeftTotal",
                                   "Teams/RightTotal", "Teams/Row0"})
                    .empty());
    game.Screenshot("table_columns_flag");
  });
  Play(TrainedProfile().StartingIn("Blank"), [&x](Game& game) {
    HostOnlineMatch(game, GameMode::kCoop, "GloomGarden");
    OpenTableInPlay(game);
    EXPECT_FALSE(game.Find("Solo/Row0")->transform()->Find("Kills")->gameObject()->activeSelf());
    EXPECT_FALSE(game.Sees("Kills"));
    EXPECT_TRUE(game.Sees("Score"));
    const float header = x(game, "Solo/Header/Score");
    EXPECT_NEAR(x(game, "Solo/Row0/Score"), header, 40) << "the score left its caption";
    game.Screenshot("table_columns_coop");
  });
}

// The pause button waits while the level-up window or the experience's count is over the match, or while a deployable
// is put down; once they are gone it pauses.
TEST_F(HudJourney, ThePauseButtonWaitsForWhatIsOverTheMatch) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    WaitForHud(game);
    const Ref<ExperienceController> experience = ExperienceController::get_Instance();
    ASSERT_TRUE(experience);
    const auto paused = [] { return PauseToggle::instance && PauseToggle::instance->get_IsPaused(); };
    const struct {
      const char* what;
      bool* flag;
    } blocks[] = {{"the level-up window", &experience->isLevelUpWindowShown},
                  {"the experience's count", &experience->isBusy},
                  {"the placement panel", &MatchHud::Instance->placement->placementPanelModal}};
    for (const auto& [what, flag] : blocks) {
      *flag = true;
      game.Tap("PointerButtons/Pause");
      game.Wait(0.5f);
      EXPECT_FALSE(paused()) << "the match paused under " << what;
      *flag = false;
    }
    game.Tap("PointerButtons/Pause");
    game.WaitUntil("the pause menu", paused, 3);
  });
}

// The announcer's picture comes with a swell; one that comes while the match's menu is open waits until it closes.
TEST_F(HudJourney, TheAnnouncersPictureWaitsForTheMatchMenuToClose) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    WaitForHud(game);
    const Ref<MatchHud> hud = MatchHud::Instance;
    const Ref<GameObject> panel = hud->transform()->Find("Main/Announcer")->gameObject();
    const auto shown = [&] { return panel->activeSelf(); };
    const auto announce = [&](const char* sprite) {
      hud->announcerIconSprite = sprite;
      hud->announcerIconTimer = hud->announcerIconDuration;
    };
    announce("skull");
    game.Step();
    ASSERT_TRUE(shown());
    const Ref<UITweener> swell = panel->GetComponent<UITweener>();
    EXPECT_TRUE(swell->enabled());
    game.Screenshot("hud_announcer_icon");
    game.WaitUntil("the picture gone", [&] { return !shown(); }, 5);

    game.Back();
    game.WaitToSee("Paused");
    announce("star");
    game.Wait(0.5f);
    EXPECT_FALSE(shown()) << "the picture came over the match's menu";
    game.Tap("Resume");
    game.WaitUntil("the match to run again", [] { return !PauseToggle::instance->get_IsPaused(); });
    game.Step();
    EXPECT_TRUE(shown()) << "the picture did not come once the menu closed";
    EXPECT_EQ(panel->transform()->Find("Icon")->GetComponent<UISprite>()->spriteName(), "star");
  });
}

// One finger holds the stick up while another swipes across the view, with the controls on either side: the stick's
// finger walks without turning the view.
TEST_F(HudJourney, TwoFingersWalkAndLookAtOnce) {
  for (const bool onRight : {true, false}) {
    const TestProfile profile = TrainedProfile().StartingIn("Blank").Prepared(
        [onRight] { PlayerPrefs::SetInt(PreferenceKeys::get_ControlsOnRightPrefKey(), onRight ? 1 : 0); });
    Play(profile, [onRight](Game& game) {
      BeginArena(game);
      WaitForTouchHud(game);
      ASSERT_EQ(ControlOptions::controlsOnRight, onRight);
      // The consumables, the carousel and the ammunition keep clear of the stick and of the buttons, on either side.
      const std::string buttons = onRight ? "RightCorner/" : "LeftCorner/";
      const std::vector<std::string> overlaps =
          Overlapping(game, {"Items/Row", "Items/Toggle", "Main/Carousel", "Main/AmmoInHand", "Joystick",
                             buttons + "Fire", buttons + "Jump", buttons + "Reload", buttons + "Gadget"});
      EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
      const Vector2 stick = game.TapPoint("Joystick").value();
      const Vector2 view(onRight ? 900 : 380, 420);
      const Vector3 start = Position();
      const float yaw = Yaw();

      Game::TouchDown(1, stick);
      game.Step();
      for (int frame = 1; frame <= 20; ++frame) {
        InputFeed::TouchMove(1, stick + Vector2(frame * 4.f, frame * 4.f));
        game.Step();
      }
      EXPECT_NEAR(Mathf::DeltaAngle(yaw, Yaw()), 0, 0.01f) << "the stick's finger turned the view";
      Game::TouchDown(2, view);
      game.Step();
      for (int frame = 1; frame <= 30; ++frame) {
        InputFeed::TouchMove(1, stick + Vector2(0, 90));
        InputFeed::TouchMove(2, view + Vector2(frame * 6.f, 0));
        game.Step();
      }
      InputFeed::TouchUp(1);
      InputFeed::TouchUp(2);
      game.Step();

      EXPECT_GT(Vector3::Distance(Position(), start), 2);
      EXPECT_GT(std::abs(Mathf::DeltaAngle(yaw, Yaw())), 5);
      game.Screenshot(onRight ? "hud_controls_on_the_right" : "hud_controls_on_the_left");
    });
  }
}

// Two fingers hold two widgets at once in play. Outside a match, and while the pause window or the score table is open,
// only the first finger of a frame counts; once the window closes the second reaches its widget again.
TEST_F(HudJourney, ASecondFingerCountsOnlyInPlay) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    ASSERT_TRUE(UICamera::multiTouchGate);
    EXPECT_FALSE(UICamera::multiTouchGate()) << "a second finger counts outside a match";
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    WaitForTouchHud(game);
    // Which of the two widgets under the fingers are held once both are down.
    const auto hold = [&game](Vector2 first, Vector2 second) {
      const Ref<GameObject> widgetUnderFirst = UICamera::Raycast(first).object;
      const Ref<GameObject> widgetUnderSecond = UICamera::Raycast(second).object;
      EXPECT_TRUE(widgetUnderFirst && widgetUnderSecond && widgetUnderFirst != widgetUnderSecond);
      Game::TouchDown(1, first);
      game.Step();
      Game::TouchDown(2, second);
      game.Step();
      const std::pair held{UICamera::IsPressed(widgetUnderFirst), UICamera::IsPressed(widgetUnderSecond)};
      // Cancelled, the fingers click nothing on their way up.
      InputFeed::TouchCancel(2);
      InputFeed::TouchCancel(1);
      game.Step();
      return held;
    };
    const auto inPlay = [&] {
      const Vector2 stick = game.TapPoint("Joystick").value();
      const auto [stickHeld, viewHeld] = hold(stick, Game::OpenViewPoint());
      EXPECT_TRUE(stickHeld && viewHeld) << "the stick and the touch layer were not held at once";
    };
    inPlay();

    game.Back();
    game.WaitToSee("Paused");
    const auto [settingsHeld, resumeHeld] = hold(game.TapPoint("Settings").value(), game.TapPoint("Resume").value());
    EXPECT_TRUE(settingsHeld);
    EXPECT_FALSE(resumeHeld) << "a second finger reached the pause window";
    game.Tap("Resume");
    game.WaitUntil("the match to run again", [] { return !PauseToggle::instance->get_IsPaused(); });
    game.Wait(0.5f);
    inPlay();

    game.Tap("PointerButtons/Table");
    game.WaitUntil("the table", [] { return MatchTableScreen::IsPanelActive(); });
    const auto [rowHeld, closeHeld] =
        hold(game.TapPoint(PlayerController::Local()->networkLink->record->nickname).value(),
             game.TapPoint("Window/Close").value());
    EXPECT_TRUE(rowHeld);
    EXPECT_FALSE(closeHeld) << "a second finger reached the score table";
    game.Back();
    game.WaitUntil("the match again", [] { return !MatchTableScreen::IsPanelActive(); });
    game.Wait(0.5f);
    inPlay();
  });
}

// Where the device measures how hard a finger presses and the player has let the fire and jump buttons go, a hard
// press on the view fires and a hard press on the aim button jumps, once for each press.
TEST_F(HudJourney, AHardPressFiresOrJumpsWhereTheDeviceMeasuresIt) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    Input::touchPressureSupported = true;
    PlayerOptions::set_PressureTouchEnabled(false);
    PlayerOptions::set_HardPressJumps(true);
    PlayerOptions::set_HardPressFires(true);
    PlayerOptions::AimButtonChoice = TriStateOptionPanel::kAlways;
    BeginArena(game);
    WaitForHud(game);
    ASSERT_TRUE(UICamera::pressureGate());
    const auto pressFor = [&game](Vector2 point, float pressure, float seconds) {
      InputFeed::TouchMove(1, point, pressure);
      game.Wait(seconds);
    };

    // The fire and jump buttons are gone; hard on the view, the finger fires.
    for (const char* button : {"RightCorner/Fire", "RightCorner/Jump"})
      EXPECT_FALSE(TouchControls::Instance->transform()->Find(button)->gameObject()->activeSelf()) << button;
    const float ground = Position().y;
    const auto highestFor = [&](float seconds) {
      float highest = ground;
      for (float waited = 0; waited < seconds; waited += Time::deltaTime()) {
        game.Step();
        highest = std::max(highest, Position().y);
      }
      return highest - ground;
    };
    const std::string ammo = game.TextOf("AmmoInHand/Value");
    const Vector2 view(900, 420);
    Game::TouchDown(1, view, 0.2f);
    game.Wait(0.5f);
    EXPECT_EQ(game.TextOf("AmmoInHand/Value"), ammo) << "a light touch fired";
    pressFor(view, 0.95f, 0.5f);
    EXPECT_TRUE(TouchControls::Instance->pressureFireRequested);
    EXPECT_NE(game.TextOf("AmmoInHand/Value"), ammo) << "a hard press did not fire";
    pressFor(view, 0.2f, 0.1f);
    EXPECT_FALSE(TouchControls::Instance->pressureFireRequested);
    pressFor(view, 0.95f, 0.1f);
    InputFeed::TouchUp(1);
    game.Step();
    EXPECT_FALSE(TouchControls::Instance->pressureFireRequested) << "fire outlived the finger";

    // Hard on the aim button, the player jumps; eased off, he stays down until the next hard press.
    const Vector2 aim = game.TapPoint("Aim").value();
    Game::TouchDown(1, aim, 0.2f);
    game.Step();
    InputFeed::TouchMove(1, aim, 0.95f);
    EXPECT_GT(highestFor(0.6f), 0.5f) << "a hard press did not jump";
    InputFeed::TouchMove(1, aim, 0.2f);
    game.Step();
    EXPECT_FALSE(TouchControlRoot::blockSource->pressureJumpRequested);
    game.Wait(1);
    EXPECT_LT(highestFor(1), 0.01f) << "the player jumped on after the press eased off";
    InputFeed::TouchMove(1, aim, 0.95f);
    EXPECT_GT(highestFor(0.6f), 0.5f) << "the second hard press did not jump";
    InputFeed::TouchUp(1);
    game.Step();
  });
}

// On a low-end device that asks for it, the easing filter follows the look finger: nothing within its dead zone, then
// a turn after the finger.
TEST_F(HudJourney, ALowEndDeviceEasesTheViewAfterTheLookFinger) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    DeviceClass::IsLowEndDevice = true;
    DormantSwitches::smoothsLookOnLowEnd = true;
    BeginArena(game);
    WaitForTouchHud(game);
    ASSERT_TRUE(TouchControlRoot::touchControls->look.get_EasesLook());
    const Vector2 view(900, 420);
    const float yaw = Yaw();

    // A first finger rests on the stick, so that the look finger is not the one the mouse follows.
    Game::TouchDown(1, game.TapPoint("Joystick").value());
    Game::TouchDown(2, view);
    game.Step();
    InputFeed::TouchMove(2, view + Vector2(3, 0));
    for (int frame = 0; frame < 3; ++frame)
      game.Step();
    EXPECT_FLOAT_EQ(Yaw(), yaw) << "a finger within the dead zone turned the view";

    for (int frame = 1; frame <= 20; ++frame) {
      InputFeed::TouchMove(2, view + Vector2(3 + frame * 6.f, 0));
      game.Step();
    }
    InputFeed::TouchUp(2);
    InputFeed::TouchUp(1);
    game.Step();
    game.Step();
    EXPECT_GT(std::abs(Mathf::DeltaAngle(yaw, Yaw())), 5);
  });
}

// The keyboard and mouse make the requests that the touch controls make; the pause menu lists them.
TEST_F(HudJourney, TheKeyboardAndCapturedMouseMoveLookAndPause) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    WaitForHud(game);
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());
    EXPECT_TRUE(game.Sees("Esc: menu"));
    // The stick and the swiped weapon carousel are for touch: the keys do their work now.
    const auto seen = [&](std::string_view name) { return game.Find(name)->GetComponent<UIWidget>()->finalAlpha(); };
    game.Step();
    EXPECT_EQ(seen("LeftCorner/Joystick"), 0);
    EXPECT_EQ(seen("Main/Carousel"), 0);
    game.Screenshot("hud_captured_mouse");

    const Vector3 start = Position();
    const float yaw = Yaw();
    game.Hold(KeyCode::W);
    game.Wait(1);
    game.Release(KeyCode::W);
    for (int frame = 0; frame < 10; ++frame) {
      game.Look({12, 0});
      game.Step();
    }
    EXPECT_GT(Vector3::Distance(Position(), start), 2);
    EXPECT_GT(std::abs(Mathf::DeltaAngle(yaw, Yaw())), 5);

    game.Press(KeyCode::Alpha3);
    game.Wait(1);
    EXPECT_EQ(ItemManager::sharedManager->get_ItemInHand()->weaponCategory, 3);

    // A notch of the wheel towards the player takes the next weapon of the row, the way back the one before; from
    // the first weapon, a notch down is the second, not the last.
    const Ref<ItemManager> items = ItemManager::sharedManager;
    ASSERT_GE(items->weaponSlots.size(), 3u);
    game.Press(KeyCode::Alpha1);
    game.Wait(0.5f);
    ASSERT_EQ(items->currentWeaponIndex, 0);
    for (const auto& [notches, index] : {std::pair{-1.0f, 1}, {-1.0f, 2}, {1.0f, 1}, {1.0f, 0}}) {
      game.Wheel(notches);
      game.Wait(0.5f);
      EXPECT_EQ(items->currentWeaponIndex, index) << "a notch of " << notches;
    }

    game.Back();
    game.WaitToSee("Paused");
    EXPECT_FALSE(Cursor::IsCaptured());
    EXPECT_TRUE(game.Sees("W A S D"));
    game.Screenshot("hud_pause_menu");
    game.Tap("Resume");
    game.WaitUntil("the match to run again", [] { return !PauseToggle::instance->get_IsPaused(); });
    EXPECT_FALSE(game.Sees("Paused"));
    // The mouse is free for the buttons that it clicks, while the keys still walk and choose weapons: the stick and
    // the carousel stay out of sight until a finger touches the screen, which sees the carousel as see-through as it
    // was made.
    ASSERT_FALSE(Cursor::IsCaptured());
    EXPECT_EQ(seen("LeftCorner/Joystick"), 0);
    EXPECT_EQ(seen("Main/Carousel"), 0);
    Game::TouchDown(9, Game::OpenViewPoint());
    game.Step();
    InputFeed::TouchUp(9);
    game.Wait(0.5f);
    EXPECT_EQ(seen("LeftCorner/Joystick"), 1);
    EXPECT_NEAR(seen("Main/Carousel"), 0.6f, 0.01f);
  });
}

// One press of Escape answers what is open: the score table that its button opened closes, and the next press pauses
// the match; the table that Tab shows while held leaves the mouse taken, and one press then pauses.
TEST_F(HudJourney, AfterTheTableOneEscapePauses) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    OpenTableInPlay(game);
    game.Back();
    game.WaitUntil("the match again", [] { return !MatchTableScreen::IsPanelActive(); });
    game.Wait(0.5f);
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());
    // The table that Tab shows while it is held keeps the mouse for the match.
    game.Hold(KeyCode::Tab);
    game.WaitUntil("the table", [] { return MatchTableScreen::IsPanelActive(); });
    EXPECT_TRUE(Cursor::IsCaptured()) << "the held table freed the mouse";
    game.Release(KeyCode::Tab);
    game.WaitUntil("the match again", [] { return !MatchTableScreen::IsPanelActive(); });
    EXPECT_TRUE(Cursor::IsCaptured());
    game.Wait(0.5f);
    game.Back();
    game.Wait(0.5f);
    EXPECT_TRUE(PauseToggle::instance && PauseToggle::instance->get_IsPaused())
        << "one Escape after the table did not pause";
    game.Screenshot("hud_pause_after_table");
  });
}

// The crosshair's bars stand further out while the spread of firing lasts, and step back while the player aims. A
// weapon that names no crosshair of its own has the HUD's: a bar above, below and on each side, and no centre.
TEST_F(HudJourney, TheCrosshairOpensWithTheSpreadAndHidesWhileAiming) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    WaitForHud(game);
    game.Press(KeyCode::Alpha2);
    game.Wait(1);
    const auto part = [&](const std::string& name) { return game.Find("Main/Crosshair/" + name); };
    const auto drawn = [&](const std::string& name) {
      const Ref<GameObject> found = part(name);
      return found && found->GetComponent<UISprite>()->enabled();
    };
    const auto top = [&] { return part("Top")->transform()->localPosition().y; };
    ASSERT_TRUE(drawn("Top"));
    const float atRest = top();
    EXPECT_GT(atRest, 0);
    EXPECT_NEAR(part("Bottom")->transform()->localPosition().y, -atRest, 0.01f);
    game.Screenshot("hud_crosshair_at_rest");
    TouchControlRoot::touchControls->fireRequested = true;
    game.WaitUntil("the spread", [&] { return top() > atRest + 2; }, 3);
    game.Screenshot("hud_crosshair_firing");
    TouchControlRoot::touchControls->fireRequested = false;
    game.WaitUntil("the crosshair closing", [&] { return top() < atRest + 0.5f; }, 5);

    PlayerController::Local()->scope->Set(true);
    game.Step();
    EXPECT_FALSE(drawn("Top"));
    EXPECT_FALSE(drawn("Left"));
    EXPECT_TRUE(game.Find("Main/Crosshair")) << "the parts keep their objects";
    PlayerController::Local()->scope->Set(false);
    game.Step();
    EXPECT_TRUE(drawn("Top"));

    // An object in hand without a crosshair of its own.
    const Ref<GameObject> plain = GameObject::Create("Plain");
    MatchHud::Instance->crosshair->ApplyWeaponIcons(plain);
    for (const char* bar : {"Top", "Bottom", "Left", "Right"}) {
      EXPECT_TRUE(drawn(bar)) << bar;
      EXPECT_EQ(part(bar)->GetComponent<UISprite>()->width(), 12) << bar;
    }
    for (const char* none : {"Centre", "TopLeft", "TopRight", "BottomLeft", "BottomRight"})
      EXPECT_FALSE(part(none)) << none;
    const float spread = top() - 8;
    EXPECT_NEAR(part("Left")->transform()->localPosition().x, -(8 + spread), 0.01f);
    game.Screenshot("hud_crosshair_plain");
    Destroy(plain);
  });
}

// Through a scope the view shows the weapon's reticle, and none of the HUD's crosshair.
TEST_F(HudJourney, AScopeShowsItsWeaponsReticle) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    WaitForHud(game);
    Ref<ItemPrefab> scoped;
    for (const auto& slot : ItemManager::sharedManager->weaponSlots) {
      if (slot->get_Item()->showsTrainingHint) scoped = slot->get_Item();
    }
    ASSERT_TRUE(scoped);
    MatchHud::Instance->weaponSlots->OnSlotButton(scoped->weaponCategory);
    game.WaitUntil(
        "the scoped weapon in hand",
        [&] {
          const Ref<ItemPrefab> held = PlayerController::Local()->heldItem->item;
          return held && held->weaponCategory == scoped->weaponCategory;
        },
        5);
    PlayerController::Local()->scope->Toggle();
    game.Step();
    ASSERT_TRUE(game.Find("Scope"));
    const Ref<UISprite> reticle = game.Find("Scope/Reticle")->GetComponent<UISprite>();
    EXPECT_TRUE(reticle->isValid()) << reticle->spriteName();
    EXPECT_EQ(reticle->spriteName(), "scope_" + std::to_string(scoped->scopePictureId));
    EXPECT_FALSE(game.Find("Main/Crosshair/Top")->GetComponent<UISprite>()->enabled());
    game.Screenshot("hud_scope");
    PlayerController::Local()->scope->Toggle();
    game.Step();
    EXPECT_FALSE(game.Find("Scope"));
  });
}

// The HUD, not the player, ends a reload: the clip is full again when the ring has filled.
TEST_F(HudJourney, AnEmptyClipIsReloadedWhenTheRingIsFull) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    WaitForHud(game);
    game.Press(KeyCode::Alpha2);
    game.Wait(1);
    WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
    const int clip = ItemManager::sharedManager->get_ItemInHand()->clipSize;
    ammo.set_ClipAmmo(1);
    game.TapTheView();
    game.MouseDown(0);
    game.Wait(0.5f);
    game.MouseUp(0);
    game.Step();
    game.WaitUntil("the reload ring", [&] { return static_cast<bool>(game.Find("Main/Reload")); }, 5);
    game.WaitUntil("a full clip", [&] { return ammo.get_ClipAmmo() == clip; }, 10);
    EXPECT_FALSE(PlayerController::Local()->reload->running);
  });
}

// The points of the last deeds stand under the reload's word and under the hint to reload, not over either: a kill
// made with the clip's last rounds shows both at once.
TEST_F(HudJourney, ThePointsOfAKillStandClearOfTheReloadsWords) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    // The points of deeds show in matches played with others.
    HostOnlineMatch(game, GameMode::kFreeForAll);
    game.WaitToSee("Play");
    EnterPlay(game);
    WaitForHud(game);
    game.Press(KeyCode::Alpha2);
    game.Wait(1);
    const Ref<MatchAnnouncer> announcer = PlayerController::Local()->announcer;
    const auto scoreThreeDeeds = [&] {
      for (const ScoreEvent deed : {ScoreEvent::Kill, ScoreEvent::HeadShot, ScoreEvent::LongShot})
        announcer->AddScoreEvent(deed);
      game.Step();
      ASSERT_TRUE(game.Find("Main/AnnouncerLines/Line2")) << "the third line of points";
    };
    WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
    ammo.set_ClipAmmo(1);
    game.TapTheView();
    game.MouseDown(0);
    game.Wait(0.5f);
    game.MouseUp(0);
    game.Step();
    game.WaitUntil("the reload's word", [&] { return static_cast<bool>(game.Find("Main/Reload/Label")); }, 5);
    scoreThreeDeeds();
    game.LookAtScreen("points_while_reloading");
    // The hint to reload blinks where the reload's word stood, and a little lower.
    game.WaitUntil("a full clip", [&] { return !game.Find("Main/Reload"); }, 10);
    MatchHud::Instance->feedback->SetReloadIndicator(6);
    game.WaitUntil(
        "the hint to reload",
        [&] {
          const auto hint = game.Find("Main/ReloadHint");
          return hint && hint->GetComponent<UILabel>()->alpha() > 0.6f;
        },
        3);
    scoreThreeDeeds();
    game.LookAtScreen("points_under_the_hint_to_reload");
  });
}

// Beside the rounds of the weapon in hand, a tap on Refill fills its reserve for the refill's coins, and the button
// then says it is full; short of coins, the shop opens over the match, nothing is charged, and leaving it gives the
// button back.
TEST_F(HudJourney, TheRefillButtonSellsAFullReserveForTheWeaponInHand) {
  Play(TrainedProfile().WithCoins(PriceRules::Get().ammoRefillPrice + 1).StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    WaitForHud(game);
    game.Press(KeyCode::Alpha2);
    game.Wait(1);
    WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
    const int full = ammo.get_Item()->GetScaledMaxAmmo();
    const int clip = ItemManager::sharedManager->get_ItemInHand()->clipSize;
    const auto reloadFromEmpty = [&] {
      ammo.set_ClipAmmo(0);
      game.Press(KeyCode::R);
      game.WaitUntil("a full clip", [&] { return ammo.get_ClipAmmo() == clip; }, 10);
      game.Wait(0.2f);
    };
    reloadFromEmpty();
    ASSERT_LT(ammo.get_ReserveAmmo(), full);
    EXPECT_FALSE(game.Find("Refill/Full"));
    EXPECT_EQ(game.TextOf("Refill/Price"), std::to_string(PriceRules::Get().ammoRefillPrice));
    game.Screenshot("hud_refill_offered");
    game.Tap("Refill");
    game.Wait(0.2f);
    EXPECT_EQ(ammo.get_ReserveAmmo(), full);
    EXPECT_EQ(game.Coins(), 1);
    EXPECT_TRUE(game.Find("Refill/Full"));
    EXPECT_FALSE(game.Find("Refill/Price"));
    EXPECT_FALSE(game.CanTap("Refill")) << "a full reserve is not sold again";
    game.Screenshot("hud_refill_full");

    reloadFromEmpty();
    const int reserve = ammo.get_ReserveAmmo();
    game.Tap("Refill");
    game.Wait(0.5f);
    ASSERT_TRUE(CurrencyShop::get_Instance());
    EXPECT_TRUE(CurrencyShop::get_Instance()->IsWindowOpen());
    EXPECT_EQ(game.Coins(), 1);
    EXPECT_EQ(ammo.get_ReserveAmmo(), reserve);
    game.Screenshot("hud_refill_short");
    game.Back();
    game.Wait(0.5f);
    EXPECT_FALSE(CurrencyShop::get_Instance()->IsWindowOpen());
    EXPECT_TRUE(game.CanTap("Refill"));
    EXPECT_EQ(ammo.get_ReserveAmmo(), reserve);
  });
}

// A player whose mouse looks around buys the refill by its key; beside the knife there is nothing to refill, and no
// button.
TEST_F(HudJourney, TheRefillKeyBuysWhileTheMouseLooksAndTheKnifeHasNoRefill) {
  Play(TrainedProfile().WithCoins(PriceRules::Get().ammoRefillPrice + 1).StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    WaitForHud(game);
    game.Press(KeyCode::Alpha3);
    game.Wait(1);
    ASSERT_TRUE(ItemManager::sharedManager->get_ItemInHand()->isProjectileWeapon) << "the knife in hand";
    EXPECT_FALSE(game.CanTap("Refill")) << "a refill beside the knife";
    EXPECT_EQ(game.Find("Refill")->GetComponent<UIWidget>()->finalAlpha(), 0);
    game.Screenshot("hud_refill_knife");

    game.Press(KeyCode::Alpha2);
    game.Wait(1);
    EXPECT_TRUE(game.CanTap("Refill"));
    WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
    const int full = ammo.get_Item()->GetScaledMaxAmmo();
    ammo.set_ClipAmmo(0);
    game.Press(KeyCode::R);
    game.WaitUntil("a reload", [&] { return ammo.get_ReserveAmmo() < full; }, 10);
    game.Wait(0.5f);
    game.TapTheView();
    ASSERT_TRUE(Cursor::IsCaptured());
    game.Press(KeyCode::B);
    game.Wait(0.2f);
    EXPECT_EQ(ammo.get_ReserveAmmo(), full);
    EXPECT_EQ(game.Coins(), 1);
    EXPECT_TRUE(Cursor::IsCaptured()) << "the purchase let the mouse go";
    game.Screenshot("hud_refill_by_key");
  });
}

// The last round fired with nothing in reserve beeps three times over six seconds; with nothing to reload, no reload
// hint blinks, and the empty weapon's line names the weapon to take up.
TEST_F(HudJourney, TheLastRoundWithNothingInReserveBeepsThreeTimesAndAsksForNoReload) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    WaitForHud(game);
    game.Press(KeyCode::Alpha2);
    game.Wait(1);
    const Ref<AudioClip> beep = Resources::Load<AudioClip>("sounds/notice");
    int beeps = 0;
    AudioSource::Started().Add([&](const Ref<AudioSource>&, const Ref<AudioClip>& clip) {
      if (clip == beep) ++beeps;
    });
    WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
    ammo.set_ClipAmmo(1);
    ammo.set_ReserveAmmo(0);
    MatchHud::Instance->feedback->SetReloadIndicator(0);
    TouchControlRoot::touchControls->fireRequested = true;
    game.WaitUntil("the last shot", [&] { return ammo.get_ClipAmmo() == 0; }, 3);
    TouchControlRoot::touchControls->fireRequested = false;
    game.Wait(0.5f);
    EXPECT_FALSE(game.Find("Main/ReloadHint")) << "a reload is asked for with nothing in reserve";
    EXPECT_TRUE(game.Sees("Out of ammunition")) << fmt::format("{}", fmt::join(game.ScreenTexts(), " | "));
    game.Wait(6);
    EXPECT_FALSE(game.Find("Main/ReloadHint"));
    EXPECT_EQ(beeps, 3);
    AudioSource::Started().Clear();
  });
}

// The loadout as a strip: a slot button turns it to that weapon, and a swipe of it takes another, which the slot
// buttons then show.
TEST_F(HudJourney, TheWeaponCarouselFollowsTheSlotButtonsAndASwipeChangesTheWeaponRoundWithoutEnd) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    WaitForTouchHud(game);
    const Ref<ItemManager> items = ItemManager::sharedManager;
    ASSERT_GE(items->weaponSlots.size(), 3u);
    const int count = static_cast<int>(items->weaponSlots.size());
    const Ref<UICenterOnChild> carousel = game.Find("Main/Carousel/View/Buttons")->GetComponent<UICenterOnChild>();
    const auto categoryOf = [&](int index) { return items->weaponSlots[index]->get_Item()->weaponCategory; };
    const auto centredOn = [&](int index) {
      return carousel->centeredObject() && carousel->centeredObject()->name() == fmt::format("Weapon{}", index);
    };
    // Each slot button shows the weapon equipped for it.
    EXPECT_TRUE(game.Find(fmt::format("Main/Slots/Slot{}/Picture", categoryOf(0))));

    MatchHud::Instance->weaponSlots->OnSlotButton(categoryOf(0));
    game.WaitUntil("the first weapon", [&] { return items->currentWeaponIndex == 0 && centredOn(0); });
    EXPECT_TRUE(game.Find(fmt::format("Main/Slots/Slot{}/Selected", categoryOf(0))));

    // A swipe to the left brings up the next weapon.
    const Vector2 centre = *game.TapPoint("Main/Carousel/View/Buttons/Weapon0");
    game.Drag(centre, centre - Vector2(90, 0), 0.4f);
    game.WaitUntil("the next weapon", [&] { return items->currentWeaponIndex == 1; }, 5);
    game.Wait(0.5f);
    EXPECT_TRUE(centredOn(1));
    EXPECT_TRUE(game.Find(fmt::format("Main/Slots/Slot{}/Selected", categoryOf(1))));
    EXPECT_FALSE(game.Find(fmt::format("Main/Slots/Slot{}/Selected", categoryOf(0))));
    game.Screenshot("hud_weapon_strip");

    // From the first weapon a swipe to the right goes round to the last.
    MatchHud::Instance->weaponSlots->OnSlotButton(categoryOf(0));
    game.WaitUntil("the first weapon again", [&] { return items->currentWeaponIndex == 0 && centredOn(0); });
    game.Wait(0.3f);
    const Vector2 first = *game.TapPoint("Main/Carousel/View/Buttons/Weapon0");
    game.Drag(first, first + Vector2(90, 0), 0.4f);
    game.WaitUntil("the last weapon", [&] { return items->currentWeaponIndex == count - 1; }, 5);
  });
}

// A player on the keys sees what the gadget key throws: the touch buttons step back, and the gadget button stays with
// the grenade on it and the key written above it, which follows the key bound to it. The key throws that grenade, and
// with the first-aid kit chosen by the next key, the button shows the kit.
TEST_F(HudJourney, OnTheKeysTheGadgetButtonShowsTheGrenadeAndTheKeyThatThrowsIt) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank").Prepared([] {
    Storage::SetString(UpgradeCatalogue::UpgradeSlotKey(GadgetCategory::Throwing), GadgetTags::kFragGrenade);
    Storage::SetString(UpgradeCatalogue::UpgradeSlotKey(GadgetCategory::Support), GadgetTags::kFirstAidKit);
  });
  Play(profile, [](Game& game) {
    BeginArena(game);
    WaitForHud(game);
    game.TapTheView();
    game.Wait(0.5f);
    ASSERT_TRUE(DesktopMatchInput::TouchControlsStepBack());
    const Ref<TouchControls> controls = TouchControls::Instance;
    game.WaitUntil("the gadget button",
                   [] { return TouchControls::Instance->get_GadgetElement()->gameObject()->activeInHierarchy(); });
    EXPECT_EQ(UpgradeCatalogue::get_SelectedSlot(), GadgetCategory::Throwing);
    const Ref<GameObject> icon = game.Find("RightCorner/Gadget/Scaled/Slot0/Icon");
    ASSERT_TRUE(icon);
    const Ref<UIWidget> picture = icon->GetComponent<UIWidget>();
    EXPECT_TRUE(picture->isVisible() && picture->finalAlpha() >= UIWidget::kFaintAlpha && UICamera::IsOnScreen(icon))
        << "the grenade is not drawn on the gadget button";
    EXPECT_EQ(game.TextOf("RightCorner/Gadget/Key/Label"), "G");
    EXPECT_TRUE(game.Sees("G"));
    EXPECT_FALSE(game.Find("RightCorner/Fire")->GetComponent<UIWidget>()->alpha() > 0);
    const Ref<GameObject> selector = game.Find("Gadget/Scaled/Selector/Panel");
    EXPECT_FALSE(selector && selector->GetComponent<UIWidget>()->finalAlpha() >= UIWidget::kFaintAlpha)
        << "the selector that a finger drags open is shown";
    game.Screenshot("hud_keys_gadget_button");

    const auto grenadeReady = [] { return GadgetSlots::get_Selected()->IsReady(); };
    ASSERT_TRUE(grenadeReady());
    game.Press(KeyCode::G);
    game.WaitUntil("the grenade thrown", [&] { return !grenadeReady(); }, 3);
    game.Press(KeyCode::Q);
    game.Step();
    EXPECT_EQ(UpgradeCatalogue::get_SelectedSlot(), GadgetCategory::Support);

    KeyBindings::Set(KeyBindings::Action::Gadget, KeyCode::F);
    game.Step();
    EXPECT_EQ(game.TextOf("RightCorner/Gadget/Key/Label"), "F");
    KeyBindings::ResetAll();
  });
}

// A player with a grenade and a first-aid kit: a drag from the gadget button opens the selector, which fades the
// zoom button under it and teaches itself once; letting go on the second slot takes the kit. A tap uses the gadget at
// once, and a finger that stays half a second begins the throw, which goes when it lifts.
TEST_F(HudJourney, TheGadgetButtonTapsHoldsAndOpensItsSelector) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank").Prepared([] {
    Storage::SetString(UpgradeCatalogue::UpgradeSlotKey(GadgetCategory::Throwing), GadgetTags::kFragGrenade);
    Storage::SetString(UpgradeCatalogue::UpgradeSlotKey(GadgetCategory::Support), GadgetTags::kFirstAidKit);
  });
  Play(profile, [](Game& game) {
    BeginArena(game);
    // The drag's hint is for a finger: on the keys the next key chooses.
    WaitForTouchHud(game);
    const Ref<TouchControls> controls = TouchControls::Instance;
    game.WaitUntil("the gadget button",
                   [] { return TouchControls::Instance->get_GadgetElement()->gameObject()->activeInHierarchy(); });
    const Ref<HudItemElement> element = controls->get_GadgetElement();
    EXPECT_TRUE(element->HasSeveralGadgets());
    EXPECT_EQ(UpgradeCatalogue::get_SelectedSlot(), GadgetCategory::Throwing);
    // A weapon with a scope, so that the zoom button shows.
    for (const auto& slot : ItemManager::sharedManager->weaponSlots) {
      if (slot->get_Item()->showsTrainingHint)
        MatchHud::Instance->weaponSlots->OnSlotButton(slot->get_Item()->weaponCategory);
    }
    game.Wait(3.2f);
    ASSERT_TRUE(game.Find("RightCorner/Zoom"));
    EXPECT_TRUE(game.Find("Gadget/Hints/Drag"));

    const std::array<Rect, 3> slots = controls->get_GadgetSlotRects();
    const Vector2 button = slots[0].center();
    EXPECT_LT(slots[1].center().x, button.x);  // Towards the middle of the screen.
    Game::TouchDown(3, controls->get_GadgetElement()->gameObject(), button);
    game.Step();
    for (int frame = 1; frame <= 10; ++frame) {
      InputFeed::TouchMove(3, Vector2::Lerp(button, slots[1].center(), static_cast<float>(frame) / 10));
      game.Step();
    }
    EXPECT_TRUE(controls->get_SelectorOpen());
    game.Wait(0.3f);
    EXPECT_TRUE(game.Find("Gadget/Hints/Lift"));
    EXPECT_TRUE(game.Find("Selector/Slot1/Highlight"));
    EXPECT_LT(game.Find("RightCorner/Zoom")->GetComponent<UIWidget>()->alpha(), 0.5f);
    game.Screenshot("hud_gadget_selector");
    InputFeed::TouchUp(3);
    game.Step();
    EXPECT_FALSE(controls->get_SelectorOpen());
    EXPECT_EQ(UpgradeCatalogue::get_SelectedSlot(), GadgetCategory::Support);
    game.Wait(0.5f);
    EXPECT_FALSE(game.Find("Gadget/Hints/Lift"));
    EXPECT_EQ(Storage::GetInt(HudItemElement::kHintSeenKey), 0);  // Written on leaving.

    // Back to the grenade by the key, then a tap throws it at once.
    game.Press(KeyCode::Q);
    game.Step();
    EXPECT_EQ(UpgradeCatalogue::get_SelectedSlot(), GadgetCategory::Throwing);
    const auto grenadeReady = [] { return GadgetSlots::get_Selected()->IsReady(); };
    ASSERT_TRUE(grenadeReady());
    Game::TouchDown(3, controls->get_GadgetElement()->gameObject(), button);
    game.Step();
    game.Step();
    InputFeed::TouchUp(3);
    game.Step();
    game.WaitUntil("the grenade thrown", [&] { return !grenadeReady(); }, 3);
  });
  // The selection and the lesson are kept.
  Play(profile, [](Game& game) {
    BeginArena(game);
    WaitForHud(game);
    EXPECT_EQ(Storage::GetInt(HudItemElement::kHintSeenKey), 1);
    EXPECT_EQ(UpgradeCatalogue::get_SelectedSlot(), GadgetCategory::Throwing);
    game.Wait(3.5f);
    EXPECT_FALSE(game.Find("Gadget/Hints/Drag"));
  });
}

// What the gadget button shows of a gadget in use, read from the screen: how much of it is painted the colour of the
// effect's ring, and how bright it is, which the recharge's shade darkens.
struct GadgetButtonPicture {
  int ring = 0;
  float brightness = 0;
};

// Where a widget is drawn on the screen, by the camera of its own root.
Rect OnScreen(const Ref<GameObject>& object) {
  const Ref<UIRoot> root = object->GetComponentInParent<UIRoot>();
  const Ref<Camera> camera = root ? root->GetComponentInChildren<Camera>() : nullptr;
  if (!camera) return {};
  Vector2 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  Vector2 high = -low;
  for (const Vector3& corner : object->GetComponent<UIWidget>()->worldCorners()) {
    const Vector3 point = camera->WorldToScreenPoint(corner);
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

GadgetButtonPicture LookAtGadgetButton(const Rect& button, Color ring) {
  const Image screen = Display::Capture();
  const Color32 wanted = ring;
  GadgetButtonPicture seen;
  int texels = 0;
  for (int y = static_cast<int>(button.yMin()); y < static_cast<int>(button.yMax()); ++y) {
    for (int x = static_cast<int>(button.xMin()); x < static_cast<int>(button.xMax()); ++x) {
      if (!screen.Contains(x, y)) continue;
      const Color32 texel = screen.At(x, y);
      seen.brightness += (texel.r + texel.g + texel.b) / (3 * 255.f);
      ++texels;
      const int off = std::abs(texel.r - wanted.r) + std::abs(texel.g - wanted.g) + std::abs(texel.b - wanted.b);
      if (off < 60) ++seen.ring;
    }
  }
  if (texels > 0) seen.brightness /= static_cast<float>(texels);
  return seen;
}

// A player with a jetpack presses its key: while it lifts him the button's ring runs down over its length, with no
// shade on the button; when it ends the shade comes over the button and runs down over the recharge, and the gadget
// is ready again only when it is gone.
TEST_F(HudJourney, TheGadgetButtonShowsTheEffectRunningDownAndThenTheRecharge) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank").Prepared([] {
    Storage::SetString(UpgradeCatalogue::UpgradeSlotKey(GadgetCategory::Tools), GadgetTags::kJetpack);
    Storage::SetInt(HudItemElement::kSelectedCategoryKey, static_cast<int>(GadgetCategory::Tools));
  });
  Play(profile, [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);  // No enemies to cut the wait short.
    BeginArena(game);
    WaitForHud(game);
    game.TapTheView();
    game.Wait(0.5f);
    ASSERT_TRUE(DesktopMatchInput::TouchControlsStepBack());
    game.WaitUntil("the gadget button",
                   [] { return TouchControls::Instance->get_GadgetElement()->gameObject()->activeInHierarchy(); });
    ASSERT_EQ(UpgradeCatalogue::get_SelectedSlot(), GadgetCategory::Tools);
    const std::shared_ptr<Gadget> jetpack = GadgetSlots::get_Selected();
    ASSERT_TRUE(jetpack && jetpack->IsReady());
    // The lengths of the jetpack's first level.
    const float lasts = jetpack->get_Info().get_EffectSeconds();
    const float recharge = jetpack->get_Info().get_RechargeSeconds();
    EXPECT_FLOAT_EQ(lasts, 10);
    EXPECT_FLOAT_EQ(recharge, 30);

    const Ref<GameObject> effectRing = game.Find("RightCorner/Gadget/Scaled/Slot0/Effect");
    const Ref<GameObject> shade = game.Find("RightCorner/Gadget/Scaled/Slot0/Recharge");
    ASSERT_TRUE(effectRing && shade);
    const Ref<UIBasicSprite> ringFill = effectRing->GetComponent<UIBasicSprite>();
    const Ref<UIBasicSprite> shadeFill = shade->GetComponent<UIBasicSprite>();
    EXPECT_TRUE(UICamera::IsOnScreen(effectRing) && UICamera::IsOnScreen(shade));
    const Rect button = OnScreen(game.Find("RightCorner/Gadget/Scaled/Slot0/Back"));
    ASSERT_GT(button.width, 20);
    const Color ringColour = ringFill->color();
    const GadgetButtonPicture ready = LookAtGadgetButton(button, ringColour);
    EXPECT_EQ(ringFill->fillAmount(), 0);
    EXPECT_EQ(shadeFill->fillAmount(), 0);
    game.Screenshot("hud_gadget_ready");

    game.Press(KeyCode::G);
    game.WaitUntil("the jetpack at work", [&] { return ringFill->fillAmount() > 0; }, 1);
    const float used = Time::time();
    game.Wait(lasts / 2);
    EXPECT_NEAR(ringFill->fillAmount(), 0.5f, 0.1f) << "the ring does not run down over the effect's length";
    EXPECT_EQ(shadeFill->fillAmount(), 0) << "the recharge shows while the effect lasts";
    EXPECT_FALSE(jetpack->IsReady());
    const GadgetButtonPicture working = LookAtGadgetButton(button, ringColour);
    EXPECT_GT(working.ring, ready.ring + 100) << "the effect's ring is not drawn";
    EXPECT_NEAR(working.brightness, ready.brightness, 0.08f) << "the button is shaded while the effect lasts";
    game.Screenshot("hud_gadget_effect");

    game.WaitUntil("the jetpack spent", [&] { return ringFill->fillAmount() == 0; }, lasts);
    const float ended = Time::time();
    EXPECT_NEAR(ended - used, lasts, 0.5f);
    game.Wait(0.2f);
    EXPECT_GT(shadeFill->fillAmount(), 0.95f) << "the recharge does not follow the effect";
    const GadgetButtonPicture recharging = LookAtGadgetButton(button, ringColour);
    EXPECT_LT(recharging.ring, ready.ring + 20) << "the effect's ring stays after the effect";
    EXPECT_LT(recharging.brightness, ready.brightness - 0.05f) << "no shade comes over the button as it recharges";
    game.Screenshot("hud_gadget_recharge");

    game.Wait(recharge / 2);
    EXPECT_NEAR(shadeFill->fillAmount(), 0.5f, 0.1f) << "the shade does not run down over the recharge";
    EXPECT_EQ(ringFill->fillAmount(), 0);
    EXPECT_FALSE(jetpack->IsReady());
    game.WaitUntil("the jetpack ready again", [&] { return jetpack->IsReady(); }, recharge);
    EXPECT_NEAR(Time::time() - ended, recharge, 0.5f);
    EXPECT_EQ(shadeFill->fillAmount(), 0);
    game.Wait(0.5f);
    EXPECT_NEAR(LookAtGadgetButton(button, ringColour).brightness, ready.brightness, 0.05f);
  });
}

// Health as hearts: each heart shows how many layers of nine reach it, and a loss counts down a heart at a time.
TEST_F(HudJourney, HealthShowsAsLayersOfHeartsAndCountsDown) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);  // No enemies: the script sets the health itself.
    BeginArena(game);
    WaitForHud(game);
    const Ref<PlayerController> player = PlayerController::Local();
    const auto hearts = [] {
      std::vector<int> layers;
      for (int i = 0; i < 9; ++i) {
        const Ref<GameObject> heart = MatchHud::Instance->gameObject()
                                          ->transform()
                                          ->Find("Main/Bars/Health/Heart" + std::to_string(i))
                                          ->gameObject();
        layers.push_back(heart->activeSelf() ? heart->GetComponent<CountBadge>()->count : 0);
      }
      return layers;
    };
    player->vitals->health = 20;
    player->death->barsRedrawPending = true;
    game.Step();
    game.Step();
    EXPECT_EQ(hearts(), (std::vector<int>{3, 3, 2, 2, 2, 2, 2, 2, 2}));

    player->vitals->health = 12;
    game.Wait(0.2f);
    EXPECT_NE(hearts(), (std::vector<int>{2, 2, 2, 1, 1, 1, 1, 1, 1}));
    game.Wait(0.3f);
    EXPECT_EQ(hearts(), (std::vector<int>{2, 2, 2, 1, 1, 1, 1, 1, 1}));

    player->vitals->health = 2;
    game.Wait(1);
    EXPECT_TRUE(game.Find("Main/LowHealth"));
    game.Screenshot("hud_low_health");
    game.Wait(6);
    EXPECT_FALSE(game.Find("Main/LowHealth"));
  });
}

// The options of the pause menu take effect at once, and are still there after a restart.
TEST_F(HudJourney, OptionsTakeEffectAtOnceAndSurviveARestart) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank");
  Play(profile, [](Game& game) {
    BeginArena(game);
    WaitForHud(game);
    game.Back();
    game.WaitToSee("Paused");
    game.Tap("Settings");
    game.WaitToSee("Look speed");
    const Ref<GameObject> slider = game.Find("Sensitivity/Slider");
    EXPECT_NEAR(slider->GetComponent<UISlider>()->value(), 6.f / 13, 0.001f);
    game.Screenshot("settings_window");
    // The gadget button's hold, tuned for the rest of the run.
    EXPECT_EQ(game.Find("GadgetTuning/HoldDelay")->GetComponent<UIInput>()->value(), "0.5");
    game.Tap("GadgetTuning/HoldDelay");
    for (int i = 0; i < 3; ++i)
      game.Press(KeyCode::Backspace);
    game.Type("0.75");
    game.Press(KeyCode::Return);
    EXPECT_FLOAT_EQ(TouchControls::holdDelay, 0.75f);

    const Vector2 left = game.TapPoint("Sensitivity/Slider/Thumb").value();
    game.Drag(left, left + Vector2(600, 0));
    EXPECT_FLOAT_EQ(PlayerOptions::get_LookSensitivity(), 19);
    // A low-end device starts with it on.
    const Ref<UIToggle> lowFrameRate = game.Find("LowFrameRate")->GetComponentInChildren<UIToggle>();
    if (lowFrameRate->value()) game.Tap("Save battery (30 fps)");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    game.Tap("Save battery (30 fps)");
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // Without the weapon buttons the carousel alone chooses the weapon, at once.
    const Ref<Transform> main = MatchHud::Instance->transform()->Find("Main");
    ASSERT_TRUE(main->Find("Slots")->gameObject()->activeSelf());
    game.Tap("Weapon buttons");
    EXPECT_FALSE(main->Find("Slots")->gameObject()->activeSelf());
    EXPECT_TRUE(main->Find("Carousel")->gameObject()->activeSelf());

    // The fire button goes 100 units to the left.
    game.Tap("Move the controls");
    game.WaitToSee("Drag the controls where your thumbs want them");
    const Vector2 fire = game.TapPoint("Controls/Right/Fire").value();
    game.Drag(fire, fire - Vector2(100 * Screen::height() / 768.f, 0));
    // A tap on the jump button chooses it for the size slider, which takes it to its largest.
    const Ref<UISlider> size = game.Find("Controls/Size/Slider")->GetComponent<UISlider>();
    game.Tap("Controls/Right/Jump");
    EXPECT_NEAR(size->value(), 40.f / 120, 0.01f);
    const Vector2 thumb = game.TapPoint("Controls/Size/Slider/Thumb").value();
    game.Drag(thumb, thumb + Vector2(600, 0));
    EXPECT_EQ(game.Find("Controls/Right/Jump")->GetComponent<UIWidget>()->width(), 190);
    game.Screenshot("settings_controls_page");
    game.Tap("Save");
    const Vector3 placed = ControlsLayoutWindow::CurrentPositions().at(HudLayout::kFire);
    EXPECT_NEAR(placed.x, -350, 2);
    const Ref<Transform> corner = MatchHud::Instance->transform()->Find("Main/Controls/TouchLayer/RightCorner");
    EXPECT_NEAR(corner->Find("Fire")->localPosition().x, -350, 2);
    // The match's jump button takes the size at once, and the touch controls take its new rectangle once they are back.
    EXPECT_EQ(corner->Find("Jump")->GetComponent<UIWidget>()->width(), 190);
    EXPECT_EQ(corner->Find("Fire")->GetComponent<UIWidget>()->width(), 160);
    game.Back();
    game.Tap("Resume");
    game.Wait(1);
    EXPECT_NEAR(TouchControlRoot::touchControls->get_JumpRect().width, 190 * Screen::height() / 768.f, 2);
  });
  Play(profile, [](Game&) {
    EXPECT_FLOAT_EQ(PlayerOptions::get_LookSensitivity(), 19);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_TRUE(ControlOptions::optionalButtonEnabled) << "the weapon buttons came back";
    EXPECT_NEAR(ControlsLayoutWindow::CurrentPositions().at(HudLayout::kFire).x, -350, 2);
    EXPECT_EQ(ControlSizeEditor::StoredSizes(8), (std::vector<int>{90, 90, 190, 160, 240, 90, 120, 0}));
    // On the other side the layout is mirrored.
    ControlOptions::controlsOnRight = false;
    EXPECT_NEAR(ControlsLayoutWindow::CurrentPositions().at(HudLayout::kFire).x, 350, 2);
  });
}

// Hosts a match for all, and shoots down the guest once he says that he stands in the clearing.
void HostAndShootDownTheGuest(Game& game) {
  HostOnlineMatch(game, GameMode::kFreeForAll);
  EnterPlay(game);
  game.WaitUntil("the other", [] { return MatchSceneInitializer::players.size() == 2; });
  game.AwaitCue("standing");
  ShootDown(game);
}

// The player of that name, as this device knows him; none while he is not there.
Ref<PlayerController> PlayerNamed(const std::string& name) {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players)
    if (player && !player->isMine && player->appearance->nickname == name) return player;
  return nullptr;
}

// The names on the screen plates that show over the players, with where each stands in the plates' space.
std::map<std::string, Rect> PlayerPlatesShown() {
  std::map<std::string, Rect> shown;
  if (!NamePlatePool::instance) return shown;
  for (const Ref<NamePlate>& plate : NamePlatePool::instance->get_Plates()) {
    if (!plate || !plate->gameObject()->activeInHierarchy() || plate->kind != NamePlateKind::Player ||
        !plate->IsPlaced())
      continue;
    const Bounds box =
        UIMath::CalculateRelativeWidgetBounds(plate->transform()->parent(), plate->nameLabel->transform());
    shown[plate->nameLabel->text()] = Rect::MinMaxRect(box.min().x, box.min().y, box.max().x, box.max().y);
  }
  return shown;
}

// A player shot down watches his killer, and reads the name over every player then: a third who stands far behind
// the killer, where the two names came to one place on the screen and were drawn over one another, has his name
// clear of the killer's, or the name over his head in its place.
TEST_F(HudJourney, TheNamesOverTheKillerAndAPlayerFarBehindHimDoNotPileUp) {
  const auto named = [](const char* name) {
    return TrainedProfile().StartingIn("Blank").Prepared(
        [name] { PlayerPrefs::SetString(ProfileWindow::kNicknameKey, name); });
  };
  const auto allThere = [](Game& game) {
    EnterPlay(game);
    game.WaitUntil("the three", [] { return MatchSceneInitializer::players.size() == 3; }, 30);
    game.WaitUntil("their names", [] { return PlayerNamed("Tobi") || PlayerNamed("Mara"); });
  };
  const auto killer = [&](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    allThere(game);
    game.AwaitCue("standing");
    ShootDown(game, PlayerNamed("Mara"));
    game.Cue("killed");
    game.AwaitCue("done");
  };
  const auto viewer = [&](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    allThere(game);
    StandInTheClearing(game);
    game.Cue("standing");
    game.AwaitCue("killed");
    game.WaitToSee("Taken down by", 10);
    game.Wait(1);
    const Ref<Camera> view = SceneCamera::current ? SceneCamera::current : Camera::main();
    const Ref<PlayerController> tobi = PlayerNamed("Tobi");
    const Vector3 from = view->transform()->position();
    const Vector3 at = tobi->myTransform->position();
    const Vector3 away = Vector3(at.x - from.x, 0, at.z - from.z).normalized();
    // Where a name over a head stands on the screen, from where the body stands.
    const Vector3 head = tobi->transform()->position() - at + Vector3(0, 0.6f, 0);
    const float tobisName = view->WorldToScreenPoint(at + head).y;
    // As far behind him as puts the third's name where his is on the screen.
    Vector3 behind = at + away * 12;
    float nearest = std::numeric_limits<float>::max();
    for (float far = 3; far < 40; far += 0.25f) {
      const Vector3 spot = at + away * far;
      const float off = std::abs(view->WorldToScreenPoint(spot + head).y - tobisName);
      if (off < nearest) {
        nearest = off;
        behind = spot;
      }
    }
    game.Cue("far behind", fmt::format("{} {} {}", behind.x, at.y, behind.z));
    game.AwaitCue("there");
    game.Wait(1);
    game.LookAtScreen("the killer and a player far behind him");
    const std::map<std::string, Rect> plates = PlayerPlatesShown();
    ASSERT_TRUE(plates.contains("Tobi")) << "the dead player reads no name over his killer";
    if (plates.contains("Lena")) {
      EXPECT_FALSE(plates.at("Tobi").Overlaps(plates.at("Lena"))) << "the two names are drawn over one another";
    }
    game.Cue("done");
  };
  const auto third = [&](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    allThere(game);
    const std::string spot = game.AwaitCue("far behind");
    Vector3 where;
    std::istringstream(spot) >> where.x >> where.y >> where.z;
    PlayerController::Local()->myTransform->set_position(where);
    game.Wait(1);
    game.Cue("there");
    game.AwaitCue("done");
  };
  PlayTogether({{named("Tobi"), killer}, {named("Mara"), viewer}, {named("Lena"), third}});
}

// The row of consumables down the left edge: a held one starts its effect once and waits for it to end, one that none
// are held of is bought with a tap, the deployable is put down through its panel, and the toggle folds the row away.
TEST_F(HudJourney, TheConsumablesRowUsesBuysAndFoldsAway) {
  const TestProfile profile = TrainedProfile().WithCoins(500).WithGems(50).StartingIn("Blank").Prepared([] {
    Storage::SetInt(TieredItemTags::kCloak, 2);
    Storage::SetInt(TieredItemTags::kTurret, 1);
  });
  Play(profile, [](Game& game) {
    BeginArena(game);
    game.Wait(0.5f);
    EXPECT_EQ(game.TextOf("Row/Cloak/Count"), "2");
    EXPECT_TRUE(game.Find("Row/Jetpack/Buy")) << "none held: it is for sale";
    EXPECT_FALSE(game.Find("Row/Cloak/Buy"));
    game.Screenshot("hud_consumables");

    game.Tap("Row/Cloak");
    game.Wait(0.2f);
    EXPECT_TRUE(ItemEffectTimers::HasTimer(TieredItemTags::kCloak));
    EXPECT_EQ(Storage::GetInt(TieredItemTags::kCloak), 2) << "a match counts nothing down but on the peaceful maps";
    const Ref<UIButton> cloak = game.Find("Row/Cloak")->GetComponent<UIButton>();
    EXPECT_FALSE(cloak->isEnabled()) << "one effect at a time";
    EXPECT_TRUE(game.Find("Row/Cloak/Running"));
    // Beside the row it counts down, and for two seconds it is named.
    EXPECT_TRUE(game.Sees("Invisible!"));
    EXPECT_EQ(game.TextOf("EffectTimers/Timers/0/Time"), "0:29");
    game.Screenshot("hud_consumable_running");
    game.Wait(2);
    EXPECT_FALSE(game.Sees("Invisible!"));
    game.WaitUntil("the cloak to wear off", [] { return !ItemEffectTimers::HasTimer(TieredItemTags::kCloak); }, 90);
    game.Wait(0.2f);
    EXPECT_TRUE(cloak->isEnabled());
    EXPECT_FALSE(game.Find("Row/Cloak/Running"));
    EXPECT_FALSE(game.Find("EffectTimers/Timers/0"));

    const int balance = game.Coins() + game.Gems();
    game.Tap("Row/Jetpack");
    game.WaitUntil("the purchase", [&] { return Storage::GetInt(TieredItemTags::kJetpack) == 1; }, 5);
    EXPECT_LT(game.Coins() + game.Gems(), balance);
    EXPECT_FALSE(ItemEffectTimers::HasTimer(TieredItemTags::kJetpack)) << "buying does not use it";
    EXPECT_EQ(game.TextOf("Row/Jetpack/Count"), "1");
    EXPECT_FALSE(game.Find("Row/Jetpack/Buy"));

    game.Tap("Row/Turret");
    game.Wait(0.2f);
    EXPECT_TRUE(MatchHud::Instance->placement->placementPanelOpen);
    EXPECT_FALSE(game.Find("Main/Slots")) << "the weapon buttons stay while the deployable is put down";
    MatchHud::Instance->placement->CancelPlacement();
    game.Wait(0.2f);
    EXPECT_TRUE(game.Find("Main/Slots"));

    game.Tap("Items/Toggle");
    game.Wait(0.2f);
    EXPECT_FALSE(game.Find("Items/Row"));
    EXPECT_FALSE(game.Find("Row/Mech"));
    game.Tap("Items/Toggle");
    game.Wait(0.2f);
    EXPECT_TRUE(game.Find("Row/Mech"));
  });
}

// On the peaceful maps the row holds the peaceful items: their pictures and counts, their effects, which use one up,
// and their prices.
TEST_F(HudJourney, ThePeacefulMapsRowHoldsItsOwnItems) {
  const TestProfile profile = TrainedProfile().WithGems(50).StartingIn("Blank").Prepared([] {
    Storage::SetInt(TieredItemTags::kBigHead, 1);
    Storage::SetInt(TieredItemTags::kCloak, 4);
  });
  Play(profile, [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll, "SunnyCommons");
    EnterPlay(game);
    WaitForHud(game);
    EXPECT_EQ(game.TextOf("Row/Cloak/Count"), "1") << "the big head's count, not the cloak's";
    EXPECT_TRUE(game.Find("Row/Jetpack/Buy"));
    const auto picture = game.Find("Row/Cloak/gear_cloak")->GetComponent<UITexture>()->mainTexture();
    EXPECT_EQ(picture.Get(), static_cast<Texture*>(ItemRegistry::LoadPrefabOfTag(TieredItemTags::kBigHead).Get()));
    game.Screenshot("hud_peaceful_row");

    game.Tap("Row/Cloak");
    game.Wait(0.2f);
    EXPECT_TRUE(ItemEffectTimers::HasTimer(TieredItemTags::kBigHead));
    EXPECT_FALSE(ItemEffectTimers::HasTimer(TieredItemTags::kCloak));
    EXPECT_EQ(Storage::GetInt(TieredItemTags::kBigHead), 0);
    EXPECT_EQ(Storage::GetInt(TieredItemTags::kCloak), 4);

    const int gems = game.Gems();
    const int price =
        ItemRegistry::GetPrice(TieredItemTags::UnitTagAtTier(TieredItemTags::kWings, 0), ItemCategory::kTiered)
            ->get_Amount();
    game.Tap("Row/Jetpack");
    game.WaitUntil("the wings bought", [] { return Storage::GetInt(TieredItemTags::kWings) == 1; }, 5);
    EXPECT_EQ(game.Gems(), gems - price);
    EXPECT_EQ(game.TextOf("Row/Jetpack/Count"), "1");

    // In the gadget button's place the confetti: held and let go, the key throws one; with none left, a tap on the
    // button buys one at the price of the player's tier.
    const Ref<PlayerController> me = PlayerController::Local();
    ASSERT_TRUE(game.Find("RightCorner/Confetti"));
    EXPECT_FALSE(game.Find("RightCorner/Gadget"));
    const int confetti = me->thrower->get_GrenadesLeft();
    ASSERT_GT(confetti, 0);
    EXPECT_EQ(game.TextOf("Confetti/Count"), std::to_string(confetti));
    EXPECT_FALSE(game.Find("Confetti/Buy"));
    game.Screenshot("hud_peaceful_confetti");
    for (int left = confetti; left > 0; --left) {
      game.Hold(KeyCode::G);
      game.Wait(0.5f);
      game.Release(KeyCode::G);
      game.WaitUntil("a throw", [&] { return me->thrower->get_GrenadesLeft() == left - 1; }, 3);
      game.WaitUntil("the hand free again", [] { return LocalPlayerFlags::Current().GadgetsAllowed; }, 3);
    }
    game.Step();
    EXPECT_TRUE(game.Find("Confetti/Buy"));
    EXPECT_FALSE(game.Find("Confetti/Count"));
    const int before = game.Gems() + game.Coins();
    const int confettiPrice =
        ItemRegistry::GetPrice(TieredItemTags::UnitTagAtTier(TieredItemTags::kConfetti, 0), ItemCategory::kTiered)
            ->get_Amount();
    game.TapAtUnseen(TouchControls::Instance->get_GadgetSlotRects()[0].center(),
                     "the confetti button's Buy is a touch button, out of sight under the captured mouse");
    game.WaitUntil("a confetti bought", [&] { return me->thrower->get_GrenadesLeft() == 1; }, 5);
    EXPECT_EQ(game.Gems() + game.Coins(), before - confettiPrice);
    game.Step();
    EXPECT_EQ(game.TextOf("Confetti/Count"), "1");
  });
}

// The other's row of the table offers him as a friend until he is asked, from his details; then it only marks him.
void ExpectTheOtherOfferedAsAFriend(Game& game) {
  FreeTheMouse(game);
  game.Tap("PointerButtons/Table");
  game.WaitUntil("the table", [] { return MatchTableScreen::IsPanelActive(); });
  game.Wait(0.2f);
  Ref<MatchTableRow> other;
  for (const Ref<Transform>& child : game.Find("Rows/Solo")->transform()->children()) {
    const Ref<MatchTableRow> row = child->GetComponent<MatchTableRow>();
    if (row && row->gameObject()->activeSelf() && !row->get_IsMine()) other = row;
  }
  ASSERT_TRUE(other);
  const auto marked = [&](const char* part) { return other->transform()->Find(part)->gameObject()->activeSelf(); };
  EXPECT_TRUE(marked("Friend"));
  EXPECT_TRUE(marked("Friend/Add"));
  game.Screenshot("table_friend_mark");
  // While an item's preview loads over the table, a tap on the row opens nothing.
  SceneLoadingPopup::isShown = true;
  game.Tap("Solo/" + other->gameObject()->name());
  SceneLoadingPopup::isShown = false;
  EXPECT_FALSE(game.CanTap("AddFriend")) << "a row opened its player's details under a loading preview";
  // The mark's plus, drawn as a button of its own, opens them as the row does.
  game.Tap("Solo/" + other->gameObject()->name() + "/Friend/Add");
  EXPECT_TRUE(game.CanTap("AddFriend")) << "the plus of the friend mark does nothing";
  EXPECT_EQ(Overlapping(game, {"PlayerInfo/Window/Body/AddFriend", "PlayerInfo/Window/Body/Report"}),
            std::vector<std::string>{});
  game.Back();
  game.Step();
  game.Tap("Solo/" + other->gameObject()->name());
  game.Tap("AddFriend");
  game.Back();
  game.Step();
  EXPECT_TRUE(marked("Friend"));
  EXPECT_FALSE(marked("Friend/Add"));
  game.Back();
  game.WaitUntil("the match again", [] { return !MatchTableScreen::IsPanelActive(); }, 3);
}

// The pictures of the loadout's weapons, gadgets and consumables and of the killer's offers are drawn as the map
// loads, so that the frame of the Play tap and those after it draw none: there they cost milliseconds each.
TEST_F(HudJourney, ThePlayTapFindsThePicturesOfTheHudDrawnWithTheMap) {
  Play(TrainedProfile().StartingIn("Blank").Drawn(), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    game.WaitToSee("Play");
    const int drawn = art::IconsDrawn();
    watchingForTheBody = true;
    EnterPlay(game);
    watchingForTheBody = false;
    game.WaitUntil("the HUD", [] { return MatchHud::Instance && MatchHud::Instance->player; });
    game.Step();
    game.Step();
    EXPECT_EQ(art::IconsDrawn() - drawn, 0) << "icons were drawn in the first frames of play";
    // The HUD's sprites were painted into the interface's sheet behind the loading screen, at the sizes shown; the
    // table's, the pressed Play button's among them, are painted by the frames before.
    EXPECT_EQ(UISheet::Shared().spritesPainted() - spritesBeforeTheBody, 0)
        << "sprites were painted in the first frames of play";
    // What those pictures are for is all there: the carousel's weapons, each of the equipped ones with its picture,
    // and the killer's panel made hidden.
    const Ref<Transform> carousel = game.Find("Main/Carousel/View/Buttons")->transform();
    ASSERT_GT(carousel->childCount(), 0);
    for (int index = 0; index < std::min(carousel->childCount(), HudWeaponSlots::kSpecialCount); ++index) {
      const Ref<WeaponButton> view = carousel->GetChild(index)->GetComponent<WeaponButton>();
      ASSERT_TRUE(view && view->get_Icon());
      EXPECT_TRUE(view->get_Icon()->mainTexture()) << "weapon " << index << " has no picture";
    }
    const Ref<OpponentInfoWindow> killer =
        MatchHud::Instance->get_LazyPanelParent()->GetComponentInChildren<OpponentInfoWindow>(true);
    ASSERT_TRUE(killer) << "the killer's panel was not made before any death";
    EXPECT_FALSE(killer->gameObject()->activeInHierarchy());
    game.Screenshot("first_frames_in_play");
  });
}

// The victim watches its killer and may come back at once; the winner sees the result, whose rewards are saved once,
// before it shows them.
TEST_F(HudJourney, TheKillerWindowAndTheResultOfAMatch) {
  const auto host = [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    game.WaitUntil("the other", [] { return MatchSceneInitializer::players.size() == 2; });
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    for (const std::string round : {"1", "2"}) {
      game.AwaitCue("standing " + round);
      if (round == "2") ExpectTheOtherOfferedAsAFriend(game);
      ShootDown(game);
      game.Cue("killed " + round);
    }
    // The other player leaves, and the clock, which then waits for players, is let run out.
    game.WaitUntil("the other to go", [] { return LonePlayerNotice::IsAloneInRoom(); }, 120);
    RunTheClockAlone(game);
    const int coins = game.Coins();
    game.WaitUntil("the end", [&] { return me->matchEnded; }, 300);
    game.WaitToSee("Victory!", 10);
    game.WaitUntil("the offer to go on", [&] { return game.CanTap("Continue"); }, 10);
    EXPECT_GT(me->rewardCoins, 0);
    EXPECT_EQ(game.Coins(), coins + me->rewardCoins) << "what the match pays is saved before the result shows it";
    EXPECT_FALSE(game.Sees("Win online matches")) << "a notice slid over the result's crown";
    game.Screenshot("result_victory");
    game.Tap("Continue");
    game.Wait(3.5f);
    EXPECT_EQ(game.Coins(), coins + me->rewardCoins) << "the flying coins were paid again";
    // The table follows the result, and the notice still waits: it would cover the table's title.
    game.WaitUntil("the table", [] { return MatchTableScreen::IsPanelActive(); }, 10);
    EXPECT_FALSE(game.Sees("Win online matches")) << "a notice slid over the table's title";
    game.Screenshot("result_after_rewards");
    // The level bar comes back while the player waits for the next match; the table's window keeps below it.
    EXPECT_TRUE(game.Find("LevelBar")->activeInHierarchy());
    const std::vector<std::string> overlaps = Overlapping(game, {"LevelBar", "Table/Window"});
    EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    // Under the table, two maps for the next match: a random one and another of the mode.
    EXPECT_TRUE(game.Sees("Random map"));
    const Ref<MapEntry> next =
        MapCatalogue::Instance->FindById(game.Find("NextMaps/Other")->GetComponent<MapInfoWidget>()->get_MapId());
    ASSERT_TRUE(next);
    EXPECT_NE(next->gameObject()->name(), "MarketTown");
    EXPECT_TRUE(game.Sees(next->get_DisplayName()));
    game.Screenshot("table_next_maps");
    // They stand as high above the screen's bottom edge as a window's title bar reaches, which cuts that much off a
    // window as tall as its screen, and clear of the table's window and the buttons beside them.
    const std::optional<Bounds> maps = ScreenBoxOf(game, "NextMaps");
    ASSERT_TRUE(maps);
    EXPECT_GE(maps->min().y + UIRoot::kReferenceHeight / 2.f, 30) << "the maps for the next match hug the bottom edge";
    const std::vector<std::string> mapsOver = Overlapping(game, {"NextMaps", "Table/Window", "Table/Play", "Leave"});
    EXPECT_TRUE(mapsOver.empty()) << fmt::format("{}", fmt::join(mapsOver, ", "));
    // A tap on the other map leaves this room for one that plays it.
    game.Tap("NextMaps/Other");
    game.WaitUntil("the next map", [&] { return game.Scene() == next->gameObject()->name(); }, 60);
    game.WaitUntil("its table", [] { return MatchTableScreen::IsPanelActive(); }, 10);
    game.Tap("Leave");
    game.WaitToSee("Win online matches", 20);
    game.Wait(0.5f);
    game.Screenshot("result_notice_after");
  };
  const auto guest = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    // The shop stays from the first visit to the menus; this player came straight into the match.
    SpawnObject("prefab: menus/shop/currency_shop");
    for (const std::string round : {"1", "2"}) {
      StandInTheClearing(game);
      game.Cue("standing " + round);
      game.AwaitCue("killed " + round);
      game.WaitUntil("the death", [] { return PlayerController::Local()->get_IsDead(); });
      if (round != "1") {
        // The view of the killer starts close again, not where the last one ended.
        game.WaitToSee("Taken down by", 10);
        EXPECT_LT(FollowTarget::instance->get_Follower()->smoothedDistance, 2.f);
        continue;
      }
      game.WaitToSee("Taken down by", 10);
      EXPECT_TRUE(game.Sees(OtherPlayer()->networkLink->record->nickname));
      EXPECT_EQ(game.TextOf("Countdown/Value"), "15");
      game.Wait(1.5f);
      EXPECT_EQ(game.TextOf("Countdown/Value"), "14");
      // The killer's figure holds the weapon that did it; each worn slot shows its item or that nothing is worn.
      const Ref<GameObject> holder = game.Find("Turntable/Holder");
      ASSERT_TRUE(holder);
      const Ref<CharacterPreview> figure = holder->GetComponent<CharacterPreviewHolder>()->get_Preview();
      ASSERT_TRUE(figure);
      EXPECT_TRUE(figure->get_WeaponInstance());
      EXPECT_EQ(figure->get_WeaponTag(), OtherPlayer()->heldItem->shownTag);
      for (const char* slot : {"Hat", "Mask", "Armour", "Cape", "Boots", "Pet", "Support", "Throwing", "Tool"}) {
        const Ref<CategorySlotRow> row = game.Find(std::string("Slots/") + slot)->GetComponent<CategorySlotRow>();
        const bool worn = !row->get_ShownTag().empty();
        EXPECT_EQ(row->itemView->gameObject()->activeSelf(), worn) << slot;
        EXPECT_EQ(row->emptyView->activeSelf(), !worn) << slot;
        EXPECT_EQ(row->get_ShownCategory() == -1, !worn) << slot;
      }
      // Worn, and carried: the cap, the pet and the grenade in their slots; no support or tool gadget.
      const std::tuple<const char*, std::string, int> carried[] = {
          {"Hat", "timber_cap", ItemCategory::kHat},
          {"Pet", OtherPlayer()->appearance->petId, ItemCategory::kPet},
          {"Throwing", GadgetTags::kFragGrenade, ItemCategory::kThrowingGadget},
          {"Support", "", -1},
          {"Tool", "", -1}};
      for (const auto& [slot, tag, category] : carried) {
        const Ref<CategorySlotRow> row = game.Find(std::string("Slots/") + slot)->GetComponent<CategorySlotRow>();
        EXPECT_EQ(row->get_ShownTag(), tag) << slot;
        EXPECT_EQ(row->get_ShownCategory(), category) << slot;
        if (!tag.empty()) EXPECT_TRUE(static_cast<bool>(row->itemView->mainTexture())) << slot;
      }
      EXPECT_FALSE(OtherPlayer()->appearance->petId.empty());
      // The killer's rank, in its picture.
      const Ref<GameObject> rank = game.Find("Level/Rank");
      ASSERT_TRUE(rank);
      EXPECT_TRUE(static_cast<bool>(rank->GetComponent<UITexture>()->mainTexture()));
      EXPECT_FALSE(game.Find("Level/Badge"));
      // The killer's armour, out of what its cap gives; the cap is worn, so the block is not the empty one.
      EXPECT_TRUE(game.Find("Armour/Label"));
      EXPECT_FALSE(game.Find("Armour/None"));
      const KillerDetails& record = PlayerController::Local()->death->killerRecord;
      const int stat = OpponentInfoWindow::CombinedItemStat(record);
      EXPECT_GT(stat, 0);
      EXPECT_EQ(game.TextOf("Armour/Label"), fmt::format("{} / {}", std::clamp(record.armourLeft, 0, stat), stat));
      // Offers: the killer's weapon, and two the player lacks.
      const Ref<ItemOfferRow> weapon = game.Find("Offers/Weapon")->GetComponent<ItemOfferRow>();
      EXPECT_EQ(weapon->get_ItemTag(), OtherPlayer()->heldItem->shownTag);
      // The killer holds the weapon that every trained player carries for nothing: its row says that the player owns
      // it where a price would stand.
      ASSERT_TRUE(std::ranges::any_of(ItemManager::sharedManager->get_OwnedWeapons(), [&](const auto& entry) {
        return ItemResources::TagOf(entry->weapon) == weapon->get_ItemTag();
      })) << weapon->get_ItemTag();
      EXPECT_FALSE(weapon->buyButton->activeSelf());
      EXPECT_TRUE(game.Find("Offers/Weapon/Owned")) << "the killer's weapon shows neither a price nor that it is owned";
      EXPECT_TRUE(game.Sees("Owned")) << game.WhyNotSeen("Owned");
      const Ref<ItemOfferRow> suggestion = game.Find("Offers/SuggestionA")->GetComponent<ItemOfferRow>();
      ASSERT_FALSE(suggestion->get_ItemTag().empty());
      EXPECT_FALSE(ItemRegistry::IsOwned(suggestion->get_ItemTag()));
      // The window keeps clear of the consumables' column.
      const std::vector<std::string> overlaps =
          Overlapping(game, {"Items/Row/Mech", "Items/Toggle", "Killer", "Offers", "Countdown", "Watching"});
      EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
      game.Screenshot("killer_window_16x9");
      // Buying a suggestion pays for it, gives the step of its chain on sale, and the row sells it no more.
      const std::string bought = suggestion->get_ItemTag();
      ASSERT_TRUE(suggestion->get_Price());
      const int price = suggestion->get_Price()->get_Amount();
      const int coins = game.Coins();
      const std::string granted = ChainOwnership::NextInChainOrGranted(bought);
      game.Tap("SuggestionA/Buy");
      game.WaitUntil(
          "the purchase", [&] { return ItemRegistry::IsOwned(bought) && ItemRegistry::IsOwned(granted); }, 3);
      EXPECT_EQ(game.Coins(), coins - price);
      EXPECT_FALSE(suggestion->buyButton->activeSelf());
      // The shop opens in the window's place, and the window comes back when the shop closes.
      game.Tap("Offers/Shop");
      game.WaitUntil("the shop", [&] { return !game.Find("Offers") && game.CanTap("ShopWindow/Close"); }, 3);
      game.Tap("ShopWindow/Close");
      game.WaitUntil("the window again", [&] { return static_cast<bool>(game.Find("Offers")); }, 3);
      game.Tap("Back in now");
      game.WaitUntil("the respawn", [] { return !PlayerController::Local()->get_IsDead(); }, 3);
    }
  };
  // The killer wears a cap and carries a pet and a grenade, which its window shows in their slots.
  const TestProfile killer = TrainedProfile().StartingIn("Blank").Prepared([] {
    Storage::SetInt("timber_cap", 1, true);
    Storage::SetString(ItemStorageKeys::get_WornHatKey(), "timber_cap");
    Storage::SetString(UpgradeCatalogue::UpgradeSlotKey(GadgetCategory::Throwing), GadgetTags::kFragGrenade);
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    pets->AddPet("puppy");
    pets->SetSelection(pets->FindPetById("puppy")->id);
  });
  PlayTogether({{killer, host}, {TrainedProfile().WithCoins(500).StartingIn("Blank"), guest}});
}

// The nearest wall round a point at eye height, a step or more away; the point itself without one within 12 m.
Vector3 NearestWall(Vector3 eye) {
  float nearest = 12;
  Vector3 wall = eye;
  for (int step = 0; step < 36; ++step) {
    const float angle = static_cast<float>(step) * 10 * Mathf::Deg2Rad;
    RaycastHit hit;
    if (Physics::Raycast(eye, Vector3(std::sin(angle), 0, std::cos(angle)), hit, nearest) && hit.distance > 1.5f &&
        std::abs(hit.normal.y) < 0.2f && !hit.collider->isTrigger) {
      nearest = hit.distance;
      wall = hit.point;
    }
  }
  return wall;
}

// A killer who stands against a wall, facing it, is watched from in front of him: the camera that follows him keeps
// in front of the wall, and the victim sees the wall and the killer, not the inside of the wall.
TEST_F(HudJourney, TheKillersViewKeepsOutOfTheWallHeFaces) {
  const auto host = [](Game& game) {
    HostAndShootDownTheGuest(game);
    const Ref<PlayerController> me = PlayerController::Local();
    const Vector3 eye = me->myTransform->position() + Vector3(0, 0.7f, 0);
    const Vector3 wall = NearestWall(eye);
    ASSERT_NE(wall, eye) << "no wall near the clearing";
    me->myTransform->set_rotation(Quaternion::LookRotation(Vector3(wall.x - eye.x, 0, wall.z - eye.z)));
    game.Hold(KeyCode::W);
    game.Wait(3);
    game.Release(KeyCode::W);
    game.Wait(0.5f);
    game.Cue("at the wall");
    game.AwaitCue("seen");
  };
  const auto guest = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    StandInTheClearing(game);
    game.Cue("standing");
    game.WaitToSee("Taken down by", 10);
    game.AwaitCue("at the wall");
    const Ref<Camera> view = FollowTarget::instance->camera;
    ASSERT_TRUE(view && view->gameObject()->activeInHierarchy());
    // The camera comes round to the killer's front and settles there.
    for (int look = 0; look < 20; ++look) {
      game.Wait(0.1f);
      const Vector3 at = view->transform()->position();
      std::vector<std::string> inside;
      for (const Ref<Collider>& collider :
           Physics::OverlapSphere(at, view->nearClipPlane, Physics::AllLayers, Physics::Triggers::Ignore)) {
        if (collider && !collider->gameObject()->CompareTag("Player")) inside.push_back(collider->gameObject()->Path());
      }
      EXPECT_TRUE(inside.empty()) << "the killer's view at " << at.x << ", " << at.y << ", " << at.z
                                  << " is in the wall: " << fmt::format("{}", fmt::join(inside, ", "));
      if (!inside.empty()) break;
    }
    game.Screenshot("killer_view_at_the_wall");
    game.Cue("seen");
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), host}, {TrainedProfile().StartingIn("Blank"), guest}});
}

// While the player watches his killer, the killer's window names him, and no stray sign stands over his head: the
// mark of revenge comes back over him with the player's next life, where it helps find him.
TEST_F(HudJourney, TheKillersViewShowsNoStraySignOverHim) {
  const auto host = [](Game& game) {
    HostAndShootDownTheGuest(game);
    game.Cue("killed");
    game.AwaitCue("seen");
  };
  const auto guest = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    StandInTheClearing(game);
    game.Cue("standing");
    game.AwaitCue("killed");
    game.WaitToSee("Taken down by", 10);
    game.Wait(1.5f);
    const Ref<Transform> marker = OtherPlayer()->myTransform->Find("RevengeMarker");
    ASSERT_TRUE(marker);
    const auto drawn = [&] {
      const Ref<Renderer> mark = marker->GetComponent<Renderer>();
      return marker->gameObject()->activeInHierarchy() && mark && mark->enabled();
    };
    game.Screenshot("killer_view_no_stray_sign");
    EXPECT_TRUE(OtherPlayer()->death->get_IsRevengeTarget());
    EXPECT_FALSE(drawn()) << "the mark of revenge stands over the killer in his view";
    game.Tap("Back in now");
    game.WaitUntil("the next life", [] { return !PlayerController::Local()->get_IsDead(); }, 10);
    game.Wait(0.5f);
    EXPECT_TRUE(drawn()) << "the mark of revenge is gone from the killer in play";
    game.Cue("seen");
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), host}, {TrainedProfile().StartingIn("Blank"), guest}});
}

// On a screen of 4:3 too, the killer's window keeps its parts apart and clear of the consumables, and of the chat
// lines that come while it shows.
TEST_F(HudJourney, TheKillerWindowFitsANarrowerScreen) {
  const auto host = [](Game& game) {
    HostAndShootDownTheGuest(game);
    game.Cue("killed");
    game.AwaitCue("watching");
    PlayerController::Local()->feed->SendChatMessage("good game, that was close", false, "");
    game.AwaitCue("seen");
  };
  const auto guest = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    StandInTheClearing(game);
    game.Cue("standing");
    game.AwaitCue("killed");
    game.WaitToSee("Taken down by", 10);
    game.Wait(1.5f);
    for (const std::vector<std::string>& apart :
         {std::vector<std::string>{"Items/Row/Mech", "Items/Toggle", "Killer", "Offers", "Countdown", "Watching"},
          std::vector<std::string>{"Killer/Stage", "Killer/Slots", "Killer/Level", "Killer/Name", "Killer/Weapon",
                                   "Killer/Health", "Killer/Armour"}}) {
      const std::vector<std::string> overlaps = Overlapping(game, apart);
      EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
    }
    const std::vector<std::string> outside =
        Outside(game, "Killer", {"Killer/Slots/Tool", "Killer/Level", "Killer/Armour", "Killer/Stage"});
    EXPECT_TRUE(outside.empty()) << fmt::format("{}", fmt::join(outside, ", "));
    game.Cue("watching");
    game.WaitUntil("the chat line", [&] { return game.Sees("good game, that was close"); }, 10);
    const std::vector<std::string> overChat = Overlapping(
        game, {"Chat/Row0/Text", "Countdown", "Countdown/Caption", "Watching", "Offers", "Killer", "Respawn"});
    EXPECT_TRUE(overChat.empty()) << fmt::format("{}", fmt::join(overChat, ", "));
    game.Screenshot("killer_window_4x3");
    game.Cue("seen");
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), host},
                {TrainedProfile().StartingIn("Blank").WithScreen(1024, 768), guest}});
}

// The sprites of the killer's window are painted into the interface's sheet behind the map's loading screen, where the
// HUD's are, so that the frame in which the first death opens it paints none: there each cost up to a millisecond.
// What it shows of the killer alone, his name and figures, is painted when it is shown.
TEST_F(HudJourney, TheKillerWindowFindsItsPicturesPaintedWithTheMap) {
  const auto host = [](Game& game) {
    HostAndShootDownTheGuest(game);
    game.AwaitCue("seen");
  };
  const auto guest = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    StandInTheClearing(game);
    game.Cue("standing");
    game.WaitUntil("the death", [] { return PlayerController::Local()->get_IsDead(); }, 20);
    const int sprites = UISheet::Shared().spritesPainted();
    game.WaitToSee("Taken down by", 10);
    game.Step();
    game.Step();
    EXPECT_EQ(UISheet::Shared().spritesPainted() - sprites, 0)
        << "sprites were painted from the death to the killer's window's third frame";
    // Once the death's flash has faded.
    game.Wait(1.5f);
    game.Screenshot("killer_window_drawn");
    game.Cue("seen");
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), host}, {TrainedProfile().StartingIn("Blank").Drawn(), guest}});
}

// A quest that reaches a stage in a match says so in a notice with the quest's picture, which is painted behind the
// map's loading screen with the HUD's: the notice's frames paint no sprite, where one cost the busiest fight's frame
// milliseconds.
TEST_F(HudJourney, AQuestsNoticeInAMatchFindsItsPicturePaintedWithTheMap) {
  Play(TrainedProfile().StartingIn("Blank").Drawn(), [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    game.WaitUntil("the HUD", [] { return MatchHud::Instance && MatchHud::Instance->player; });
    ASSERT_TRUE(QuestBook::get_HasInstance());
    Quest* quest = nullptr;
    for (const std::unique_ptr<Quest>& each : QuestBook::get_Instance()->get_Quests()) {
      if (!each->get_IsCompleted() && !each->get_Definition().SpriteName.empty() && each->get_LeftInStage() > 0) {
        quest = each.get();
        break;
      }
    }
    ASSERT_NE(quest, nullptr);
    game.Wait(0.5f);
    const int sprites = UISheet::Shared().spritesPainted();
    quest->AddProgress(quest->get_LeftInStage());
    game.WaitToSee(Localizer::Get(quest->get_Definition().TitleTerm), 5);
    game.Step();
    game.Step();
    EXPECT_EQ(UISheet::Shared().spritesPainted() - sprites, 0)
        << "sprites were painted as the notice of " << quest->get_Definition().SpriteName << " came in";
    // Come down whole, with its picture.
    game.Wait(0.6f);
    game.Screenshot("quest_notice_in_match");
  });
}

// In a team fight, with a pet, armour and a chat line, each part of the top-left and the top of the HUD keeps to its
// own place on a wide screen and on a 4:3 one: a quest's notice comes down whole, clear of the sides' scores; the pet's
// picture has its own room between the armour and the kill counter; the chat lines stand to the side of the view,
// each on a plate of its own.
TEST_F(HudJourney, TheTeamFightsHudKeepsItsPartsApart) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    const TestProfile profile = TrainedProfile().StartingIn("Blank").WithScreen(width, height).Prepared([] {
      Storage::SetInt("timber_cap", 1, true);
      Storage::SetString(ItemStorageKeys::get_WornHatKey(), "timber_cap");
      const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
      pets->AddPet("puppy");
      pets->SetSelection(pets->FindPetById("puppy")->id);
    });
    const auto host = [width, height](Game& game) {
      HostOnlineMatch(game, GameMode::kTeamFight, "DuneBazaar");
      EnterPlay(game);
      game.WaitUntil("the other", [] { return MatchSceneInitializer::players.size() == 2; }, 30);
      game.WaitUntil("the pet's picture", [&] { return game.Find("PetStatus/Shown/Icon") != nullptr; }, 10);
      game.Wait(1);
      game.AwaitCue("said");
      game.WaitToSee("meet at the fountain, then the market", 5);
      Quest* quest = nullptr;
      for (const std::unique_ptr<Quest>& each : QuestBook::get_Instance()->get_Quests()) {
        if (!each->get_IsCompleted() && each->get_LeftInStage() > 0) {
          quest = each.get();
          break;
        }
      }
      ASSERT_NE(quest, nullptr);
      quest->AddProgress(quest->get_LeftInStage());
      game.WaitToSee(Localizer::Get(quest->get_Definition().TitleTerm), 5);
      // Come down whole, to where it rests.
      game.Wait(1.5f);
      const std::string screen = fmt::format("{}x{}", width, height);
      game.Screenshot("hud_team_fight_" + screen);
      for (const std::vector<std::string>& apart :
           {std::vector<std::string>{"Notice", "TeamScoresTeamFight", "Status", "KillsTeamFight",
                                     "PetStatus/Shown/Icon", "Health/Heart0"},
            std::vector<std::string>{"PetStatus/Shown/Icon", "PetStatus/Shown/Health", "Health/Heart0",
                                     "Armour/Shield0", "KillsTeamFight"},
            std::vector<std::string>{"Chat/Row0/Plate", "Row/Mech", "KillsTeamFight", "PetStatus/Shown/Icon",
                                     "PetStatus/Shown/Health"}}) {
        const std::vector<std::string> overlaps = Overlapping(game, apart);
        EXPECT_TRUE(overlaps.empty()) << screen << ": " << fmt::format("{}", fmt::join(overlaps, ", "));
      }
      const std::vector<std::string> off = OffTheScreen(game, {"Notice"});
      EXPECT_TRUE(off.empty()) << screen << ": the notice is cut at the screen's edge";
      game.Cue("seen");
    };
    const auto guest = [](Game& game) {
      JoinOnlineMatch(game, GameMode::kTeamFight, "DuneBazaar");
      EnterPlay(game);
      game.WaitUntil("the other", [] { return MatchSceneInitializer::players.size() == 2; }, 30);
      game.Wait(1);
      PlayerController::Local()->feed->SendChatMessage("meet at the fountain, then the market", false, "");
      game.Cue("said");
      game.AwaitCue("seen");
    };
    PlayTogether({{profile, host}, {TrainedProfile().StartingIn("Blank"), guest}});
  }
}

// A swipe across the view turns it as far whether the other thumb holds the stick or not: the lone finger, which also
// stands in for the mouse, does not capture the pointer and turn the view a second time as a mouse would.
TEST_F(HudJourney, ASwipeTurnsAsFarWithTheStickHeldOrNot) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    WaitForTouchHud(game);
    const Vector2 stick = game.TapPoint("Joystick").value();
    const Vector2 view(900, 420);
    // Two swipes alone, then two with the stick held, each lifted.
    std::vector<float> turns;
    for (int swipe = 0; swipe < 4; ++swipe) {
      if (swipe == 2) {
        Game::TouchDown(1, stick + Vector2(0, 60));
        game.Step();
      }
      const float yaw = Yaw();
      Game::TouchDown(2 + swipe, view);
      game.Step();
      for (int frame = 1; frame <= 30; ++frame) {
        InputFeed::TouchMove(2 + swipe, view + Vector2(frame * 6.f, 0));
        game.Step();
      }
      EXPECT_FALSE(Cursor::IsCaptured()) << "a finger captured the pointer";
      InputFeed::TouchUp(2 + swipe);
      game.Wait(0.2f);
      turns.push_back(Mathf::DeltaAngle(yaw, Yaw()));
    }
    InputFeed::TouchUp(1);
    game.Step();
    EXPECT_GT(turns[0], 20);
    for (const float turn : turns)
      EXPECT_NEAR(turn, turns[0], 0.5f) << fmt::format("turns: {}", fmt::join(turns, ", "));
  });
}

// A look finger that reports no movement for a frame while the stick is pushed against the way it swipes keeps the
// view turning by half a step, and the next frame gives the half back: the two frames turn one step between them. With
// the stick pushed the same way the still frame turns nothing.
TEST_F(HudJourney, AStillFrameOfASwipeAgainstTheStickTurnsHalfAStep) {
  for (const float stickSide : {-60.f, 60.f}) {
    Play(TrainedProfile().StartingIn("Blank"), [stickSide](Game& game) {
      BeginArena(game);
      WaitForTouchHud(game);
      const Vector2 stick = game.TapPoint("Joystick").value();
      const Vector2 view(900, 420);
      Game::TouchDown(1, stick);
      game.Step();
      InputFeed::TouchMove(1, stick + Vector2(stickSide, 0));
      Game::TouchDown(2, view);
      game.Step();
      // Twelve steps of 6 px with a still frame after the eighth; the turn of each frame.
      std::vector<float> steps;
      Vector2 finger = view;
      for (int frame = 1; frame <= 12; ++frame) {
        const float yaw = Yaw();
        if (frame != 9) finger += Vector2(6, 0);
        InputFeed::TouchMove(2, finger);
        game.Step();
        steps.push_back(Mathf::DeltaAngle(yaw, Yaw()));
      }
      InputFeed::TouchUp(2);
      InputFeed::TouchUp(1);
      game.Step();
      const float step = steps[5];
      ASSERT_GT(step, 0.5f);
      const std::string seen = fmt::format("turns per frame: {}", fmt::join(steps, ", "));
      // Where the still frame shows, one frame later than the finger: it and the frame after turn one step together.
      const float still = steps[9];
      const float after = steps[10];
      EXPECT_NEAR(still + after, step, 0.05f) << seen;
      if (stickSide < 0) {
        EXPECT_NEAR(still, step / 2, 0.05f) << "the still frame against the stick did not turn on. " << seen;
        EXPECT_NEAR(after, step / 2, 0.05f) << seen;
      } else {
        EXPECT_NEAR(still, 0, 0.05f) << seen;
      }
    });
  }
}

// In last player standing nobody fires before the round: the fire button and the aim button, even where it is always
// shown, wait for it.
TEST_F(HudJourney, InLastStandingTheFireAndAimButtonsWaitForTheRound) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    PlayerOptions::AimButtonChoice = TriStateOptionPanel::kAlways;
    HostOnlineMatch(game, GameMode::kLastStanding, "LastIsle");
    EnterPlay(game);
    WaitForHud(game);
    ASSERT_TRUE(MatchTimer::get_Instance());
    ASSERT_FALSE(MatchTimer::get_Instance()->matchRunning);
    const auto shown = [](const Ref<Component>& holder, const char* path) {
      return holder->transform()->Find(path)->gameObject()->activeSelf();
    };
    EXPECT_FALSE(shown(TouchControls::Instance, "RightCorner/Fire")) << "the fire button came before the round";
    EXPECT_FALSE(shown(TouchControlRoot::blockSource, "Picture")) << "the aim button came before the round";
    game.Screenshot("hud_last_standing_before_the_round");

    // Before the round its countdown, in red; as it starts the go word, while the round's banner lasts.
    const Ref<MatchTimer> round = MatchTimer::get_Instance();
    const Ref<UILabel> status = game.Find("Main/Countdown")->GetComponent<UILabel>();
    EXPECT_EQ(status->text(), std::to_string(Mathf::FloorToInt(round->getReadyCountdown)));
    EXPECT_EQ(status->color(), Color(1, 0, 0, 1));
    round->matchRunning = true;
    round->startBannerShown = true;
    game.Step();
    ASSERT_TRUE(game.Find("Main/Countdown")) << "the round began without its go word";
    EXPECT_EQ(status->text(), Localizer::Get("hud.go"));
    round->startBannerShown = false;
    game.Step();
    EXPECT_FALSE(game.Find("Main/Countdown"));
  });
}

}  // namespace
// A player on the keys clicks the gadget button that he sees: the click uses the gadget and leaves the pointer free, as
// a finger's tap would; a click on the view where a stepped-back button sits takes the mouse for looking.
TEST_F(HudJourney, AClickOnTheGadgetButtonUsesItOnTheKeys) {
  const TestProfile profile = TrainedProfile().StartingIn("Blank").Prepared([] {
    Storage::SetString(UpgradeCatalogue::UpgradeSlotKey(GadgetCategory::Tools), GadgetTags::kJetpack);
    Storage::SetInt(HudItemElement::kSelectedCategoryKey, static_cast<int>(GadgetCategory::Tools));
  });
  Play(profile, [](Game& game) {
    WaveSpawner::SetArenaGoalOverride(0);
    BeginArena(game);
    WaitForHud(game);
    game.WaitUntil("the gadget button",
                   [] { return TouchControls::Instance->get_GadgetElement()->gameObject()->activeInHierarchy(); });
    const Rect button = OnScreen(game.Find("RightCorner/Gadget/Scaled/Slot0/Back"));
    ASSERT_GT(button.width, 20);
    EXPECT_TRUE(TouchControls::Instance->get_GadgetSlotRects()[0].Overlaps(button))
        << "the gadget button is taken to lie elsewhere than where it is drawn";
    ASSERT_TRUE(GadgetSlots::get_Selected()->IsReady());
    ASSERT_FALSE(Cursor::IsCaptured());
    game.TapAt(button.center());
    game.Wait(0.5f);
    EXPECT_FALSE(Cursor::IsCaptured()) << "a click on the gadget button took the mouse";
    EXPECT_FALSE(GadgetSlots::get_Selected()->IsReady()) << "a click on the gadget button did not use it";
    game.Screenshot("hud_keys_gadget_clicked");

    const Ref<GameObject> jump = game.Find("RightCorner/Jump");
    ASSERT_TRUE(jump);
    const Rect hidden = OnScreen(jump);
    ASSERT_TRUE(DesktopMatchInput::TouchControlsStepBack());
    game.TapAt(hidden.center());
    game.Wait(0.2f);
    EXPECT_TRUE(Cursor::IsCaptured()) << "a click where the stepped-back jump button sits did not take the mouse";
  });
}

}  // namespace quenzo
