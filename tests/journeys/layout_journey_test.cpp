// Screens whose parts stood over one another on some shape of screen, played on each of the shapes where they did.

#include <fmt/format.h>

#include <functional>
#include <tuple>

#include "engine/device/player_prefs.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/flags/capture_flag.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/team_side.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/player_controller.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/menus/armoury/nickname_prompt.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_promotions.h"
#include "game/online/services/link_offer_poller.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "support/first_steps.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

using LayoutJourney = Journey;

struct Shape {
  int width;
  int height;
};

constexpr Shape kShapes[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}};

std::string NameOf(const Shape& shape) {
  return fmt::format("{}x{}", shape.width, shape.height);
}

void ExpectApart(Game& game, const std::vector<std::string>& paths, const Shape& shape) {
  const std::vector<std::string> overlaps = Overlapping(game, paths);
  EXPECT_TRUE(overlaps.empty()) << NameOf(shape) << ": " << fmt::format("{}", fmt::join(overlaps, ", "));
}

// The mode's name shown in the status row, with the weapon slots below it put away, so that the name is the last
// thing of the HUD that a plate meets on its way down; none where the row shows no mode or the HUD has no slots.
Ref<UILabel> ModesNameAboveNothing(const Ref<Transform>& modes) {
  Ref<UILabel> modeName;
  for (const Ref<UILabel>& label : modes->GetComponentsInChildren<UILabel>())
    if (label->isVisible()) modeName = label;
  const Ref<Transform> slots = MatchHud::Instance->transform()->FindDescendant("Slots");
  if (!modeName || !slots) return {};
  slots->gameObject()->SetActive(false);
  return modeName;
}

// An info plate over a thing in front of the player, a little below the middle of his view.
struct PlateOverAThing {
  Ref<NamePlate> plate;
  Ref<GameObject> thing;
};

PlateOverAThing NorthGatesPlate() {
  const Ref<Camera> camera = PlayerController::Local()->playerCamera;
  const Ref<GameObject> thing = SpawnObject("name: Thing");
  thing->transform()->set_position(camera->ViewportToWorldPoint(Vector3(0.5f, 0.4f, 8)));
  const Ref<NamePlate> plate = NamePlatePool::instance->TakeNext();
  if (plate) {
    plate->Setup(NamePlateKind::Info, thing->transform());
    plate->SetInfoText("North gate");
  }
  return {plate, thing};
}

// On the local network, a team room's table keeps Play under its window, where it stands in every other room, on
// each shape of screen; both players see it so.
TEST_F(LayoutJourney, ALocalTeamRoomsTableKeepsPlayUnderItsWindow) {
  for (const Shape& shape : kShapes) {
    const auto look = [shape](Game& game, bool host) {
      host ? HostLanMatch(game, GameMode::kTeamFight) : JoinLanMatch(game, GameMode::kTeamFight);
      game.WaitUntil("the table's Play", [&] { return game.CanTap("Table/Play"); });
      game.Wait(1);
      game.LookAtScreen(fmt::format("team_table_{}", NameOf(shape)));
      ExpectApart(game, {"Table/Window", "Table/Play"}, shape);
      game.Cue(host ? "host seen" : "guest seen");
      game.AwaitCue(host ? "guest seen" : "host seen");
    };
    const auto profile = [shape] { return TrainedProfile().StartingIn("Blank").WithScreen(shape.width, shape.height); };
    PlayTogether({{profile(), [look](Game& game) { look(game, true); }},
                  {profile(), [look](Game& game) { look(game, false); }}});
  }
}

// The promoted link's button stands clear of the dock, the play buttons and the badge row on each shape of screen.
TEST_F(LayoutJourney, ThePromotedLinksButtonStandsClearOfTheDock) {
  for (const Shape& shape : kShapes) {
    Play(TrainedProfile().WithScreen(shape.width, shape.height), [shape](Game& game) {
      AwaitMenu(game);
      MainMenuController::instance->promotions->RefreshPromoLink(LinkOffer("https://example.org/promoted", 0, 31));
      game.WaitUntil("the link's button", [&] { return game.CanTap("PromoLink"); }, 5);
      game.Wait(1);
      game.LookAtScreen(fmt::format("promo_link_{}", NameOf(shape)));
      ExpectApart(game, {"PromoLink", "Dock", "Modes/Armoury", "Central/Badges", "Central/Eggs"}, shape);
    });
  }
}

// A plate that follows a thing of the world at the screen's edge moves in to be read whole, on each shape of screen,
// where the edge cut it.
TEST_F(LayoutJourney, APlateAtTheScreensEdgeIsReadWhole) {
  for (const Shape& shape : kShapes) {
    Play(TrainedProfile().StartingIn("Blank").WithScreen(shape.width, shape.height), [shape](Game& game) {
      game.FailOnLayoutFaults(true);
      BeginArena(game);
      const Ref<Camera> camera = PlayerController::Local()->playerCamera;
      for (const Vector2 corner : {Vector2(0, 0.5f), Vector2(1, 0.5f), Vector2(0.5f, 1), Vector2(0, 0)}) {
        const Ref<GameObject> thing = SpawnObject("name: Thing");
        thing->transform()->set_position(camera->ViewportToWorldPoint(Vector3(corner.x, corner.y, 8)));
        const Ref<NamePlate> plate = NamePlatePool::instance->TakeNext();
        ASSERT_TRUE(plate);
        plate->Setup(NamePlateKind::Info, thing->transform());
        plate->SetInfoText("North gate");
        game.Wait(0.2f);
        ASSERT_TRUE(plate->infoLabel->gameObject()->activeInHierarchy());
        game.LookAtScreen(fmt::format("plate_{}_{}_{}", corner.x, corner.y, NameOf(shape)));
        plate->Release();
        Destroy(thing);
      }
    });
  }
}

// Plates over things that stand side by side far off do not pile up: the nearer keeps its place over its thing, the
// farther steps up clear of it, or gives way where it finds no room; three close together are read apart, as the
// layout's check of what overlaps sees the screen.
TEST_F(LayoutJourney, PlatesOverThingsFarOffDoNotPileUp) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    game.FailOnLayoutFaults(true);
    BeginArena(game);
    // The wave's title, in the middle of the screen, has gone.
    game.Wait(4);
    const Ref<Camera> camera = PlayerController::Local()->playerCamera;
    std::vector<Ref<GameObject>> things;
    std::vector<Ref<NamePlate>> plates;
    for (const auto& [name, across, far] :
         {std::tuple("North gate", 0.5f, 30.f), std::tuple("Old mill", 0.51f, 34.f), std::tuple("Well", 0.49f, 38.f)}) {
      const Ref<GameObject> thing = SpawnObject("name: Thing");
      thing->transform()->set_position(camera->ViewportToWorldPoint(Vector3(across, 0.3f, far)));
      const Ref<NamePlate> plate = NamePlatePool::instance->TakeNext();
      ASSERT_TRUE(plate);
      plate->Setup(NamePlateKind::Info, thing->transform());
      plate->SetInfoText(name);
      things.push_back(thing);
      plates.push_back(plate);
    }
    game.Wait(0.3f);
    game.LookAtScreen("three plates far off");
    EXPECT_TRUE(plates.front()->IsPlaced()) << "the nearest plate gave way";
    EXPECT_TRUE(game.Sees("North gate"));
    for (size_t one = 0; one < plates.size(); ++one) {
      for (size_t other = one + 1; other < plates.size(); ++other) {
        if (!plates[one]->IsPlaced() || !plates[other]->IsPlaced()) continue;
        const auto box = [&](const Ref<NamePlate>& plate) {
          const Bounds bounds = UIMath::CalculateRelativeWidgetBounds(plate->transform()->parent(), plate->transform());
          return Rect::MinMaxRect(bounds.min().x, bounds.min().y, bounds.max().x, bounds.max().y);
        };
        EXPECT_FALSE(box(plates[one]).Overlaps(box(plates[other])))
            << plates[one]->infoLabel->text() << " stands on " << plates[other]->infoLabel->text();
      }
    }
    for (size_t at = 0; at < plates.size(); ++at) {
      plates[at]->Release();
      Destroy(things[at]);
    }
  });
}

// A plate that comes to stand where the status row shows the mode's name, below its panel, moves clear of the name
// as it does of the panel and the buttons, where the mode's name was drawn over it.
TEST_F(LayoutJourney, APlateOverTheModesNameMovesClearOfIt) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    game.Wait(1);
    const Ref<Transform> modes = MatchHud::Instance->transform()->FindDescendant("Status/Modes");
    ASSERT_TRUE(modes);
    const Ref<UILabel> modeName = ModesNameAboveNothing(modes);
    ASSERT_TRUE(modeName) << "the status row shows no mode, or the HUD has no weapon slots";
    const auto [plate, thing] = NorthGatesPlate();
    ASSERT_TRUE(plate);
    game.WaitUntil("the plate", [&] { return plate->IsPlaced(); }, 5);
    // The plates and the HUD are drawn by screens of their own: they are compared where they show, in pixels.
    const Rect name = PixelsOf(modeName->transform());
    const Rect before = PixelsOf(plate->transform());
    const float unitsPerPixel = UIRoot::UnitsHigh() / static_cast<float>(Screen::height());
    plate->transform()->set_localPosition(
        plate->transform()->localPosition() +
        Vector3(name.center().x - before.center().x, name.center().y - before.center().y, 0) * unitsPerPixel);
    ASSERT_TRUE(PixelsOf(plate->transform()).Overlaps(name)) << "the plate was not put over the mode's name";
    const float screenWidth =
        UIRoot::UnitsHigh() * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    plate->KeepClearOfTheHud(screenWidth);
    EXPECT_FALSE(PixelsOf(plate->transform()).Overlaps(name)) << "the plate stands on " << modeName->text();
    plate->Release();
    Destroy(thing);
  });
}

// A part of the HUD that a panel of its own clips away hides nothing, and a plate over it stays where it is; with that
// panel switched off it shows again, and the plate moves clear of it.
TEST_F(LayoutJourney, APlateStaysOverAPartOfTheHudThatItsPanelClipsAway) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    game.Wait(1);
    const Ref<Transform> modes = MatchHud::Instance->transform()->FindDescendant("Status/Modes");
    ASSERT_TRUE(modes);
    const Ref<UILabel> modeName = ModesNameAboveNothing(modes);
    ASSERT_TRUE(modeName) << "the status row shows no mode, or the HUD has no weapon slots";
    // Beside the label, on its own object, clipping to a window far from it.
    const Ref<UIPanel> clip = modeName->gameObject()->AddComponent<UIPanel>();
    clip->set_clipping(UIPanel::Clipping::SoftClip);
    clip->set_baseClipRegion({5000, 5000, 10, 10});
    const auto [plate, thing] = NorthGatesPlate();
    ASSERT_TRUE(plate);
    const float screenWidth =
        UIRoot::UnitsHigh() * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    for (const bool clipped : {true, false}) {
      clip->set_enabled(clipped);
      game.Wait(0.2f);
      ASSERT_TRUE(plate->IsPlaced());
      const Rect name = PixelsOf(modeName->transform());
      const Rect before = PixelsOf(plate->transform());
      const float unitsPerPixel = UIRoot::UnitsHigh() / static_cast<float>(Screen::height());
      plate->transform()->set_localPosition(
          plate->transform()->localPosition() +
          Vector3(name.center().x - before.center().x, name.center().y - before.center().y, 0) * unitsPerPixel);
      plate->KeepClearOfTheHud(screenWidth);
      // Hidden, the label leaves the plate where the rest of the status row lets it stand, still over the label.
      EXPECT_EQ(PixelsOf(plate->transform()).Overlaps(name), clipped)
          << (clipped ? "the plate moved off a label that its panel hides" : "the plate stands on the mode's name");
    }
    plate->Release();
    Destroy(thing);
    Destroy(clip);
  });
}

// The parts of the HUD that a plate keeps clear of are those of the frame it is placed in: the mode's name switched on,
// faded in, moved back or the screen reshaped under a plate that stands where the name lands, the plate moves clear of
// it in the next frame, and with the name switched off, faded out or moved away again, it stays.
TEST_F(LayoutJourney, APlateKeepsClearOfThePartsOfTheHudAsTheyAreInEachFrame) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    game.Wait(1);
    const Ref<Transform> modes = MatchHud::Instance->transform()->FindDescendant("Status/Modes");
    ASSERT_TRUE(modes);
    const Ref<UILabel> modeName = ModesNameAboveNothing(modes);
    ASSERT_TRUE(modeName) << "the status row shows no mode, or the HUD has no weapon slots";
    const auto [plate, thing] = NorthGatesPlate();
    ASSERT_TRUE(plate);
    game.WaitUntil("the plate", [&] { return plate->IsPlaced(); }, 5);
    const Vector3 home = modeName->transform()->localPosition();
    const Vector3 rowHome = modes->localPosition();
    const int width = modeName->width();
    const Ref<UIRect> above = modeName->parent();
    ASSERT_TRUE(above);
    const int fullWidth = Screen::width();
    const int fullHeight = Screen::height();
    // Each change puts the name where the plate stands, or takes it away from there; the plate stands that far along
    // the name as it shows when there.
    const std::vector<std::tuple<std::string, std::function<void(bool)>, float>> changes = {
        {"switched", [&](bool there) { modeName->gameObject()->SetActive(there); }, 0.5f},
        {"faded", [&](bool there) { modeName->set_alpha(there ? 1.f : 0.f); }, 0.5f},
        {"moved",
         [&](bool there) { modeName->transform()->set_localPosition(there ? home : home + Vector3(0, 600, 0)); }, 0.5f},
        // Widened to reach a plate beyond its end.
        {"resized", [&](bool there) { modeName->set_width(there ? width * 6 : width); }, 0.1f},
        // What holds the name, changed where the name itself is not.
        {"with its row switched", [&](bool there) { modes->gameObject()->SetActive(there); }, 0.5f},
        {"with what holds it faded", [&](bool there) { above->set_alpha(there ? 1.f : 0.f); }, 0.5f},
        {"with its row moved",
         [&](bool there) { modes->set_localPosition(there ? rowHome : rowHome + Vector3(0, 600, 0)); }, 0.5f},
    };
    // The plate is put over where the name shows when it is there, and steps off what the HUD shows in this frame.
    const auto placedOverTheName = [&](const Rect& name, float along = 0.5f) {
      game.Wait(0.2f);
      ASSERT_TRUE(plate->IsPlaced());
      const Rect before = PixelsOf(plate->transform());
      const float unitsPerPixel = UIRoot::UnitsHigh() / static_cast<float>(Screen::height());
      plate->transform()->set_localPosition(
          plate->transform()->localPosition() +
          Vector3(name.xMin() + name.width * along - before.center().x, name.center().y - before.center().y, 0) *
              unitsPerPixel);
      plate->KeepClearOfTheHud(UIRoot::UnitsHigh() * static_cast<float>(Screen::width()) /
                               static_cast<float>(Screen::height()));
    };
    for (const auto& [change, put, along] : changes) {
      put(true);
      game.Wait(0.2f);
      const Rect name = PixelsOf(modeName->transform());
      for (const bool there : {false, true, false}) {
        put(there);
        placedOverTheName(name, along);
        EXPECT_NE(PixelsOf(plate->transform()).Overlaps(name), there)
            << "the name " << change << (there ? " in: the plate stands on it" : " out: the plate stepped off it");
      }
      put(true);
      modeName->set_width(width);
    }
    // On a narrower screen the name stands elsewhere, and a plate over where it shows there steps off it.
    game.Wait(0.2f);
    const Rect wide = PixelsOf(modeName->transform());
    Screen::SetResolution(fullHeight * 4 / 3, fullHeight, false);
    game.Wait(0.2f);
    const Rect narrow = PixelsOf(modeName->transform());
    if (!narrow.Overlaps(wide)) {
      placedOverTheName(narrow);
      EXPECT_FALSE(PixelsOf(plate->transform()).Overlaps(narrow))
          << "the plate stands on the name of a narrower screen";
    }
    Screen::SetResolution(fullWidth, fullHeight, false);
    plate->Release();
    Destroy(thing);
  });
}

// A capture point's letter whose point stands behind a part of the HUD, the deployable's button in the column of
// consumables or the wave's name under the status row, passes behind it as the point does: the letter stays over its
// point, the HUD is drawn over it, the screen's check of its layout finds no fault there, and the button takes the tap.
TEST_F(LayoutJourney, APointsLetterBehindTheHudStaysOverItsPoint) {
  const TestProfile profile =
      TrainedProfile().StartingIn("Blank").Prepared([] { Storage::SetInt(TieredItemTags::kTurret, 1); });
  Play(profile, [](Game& game) {
    game.FailOnLayoutFaults(true);
    BeginArena(game);
    // The wave's title, in the middle of the screen, has gone.
    game.Wait(4);
    const Ref<Camera> camera = PlayerController::Local()->playerCamera;
    const Ref<GameObject> point = SpawnObject("name: Point");
    const Ref<NamePlate> plate = NamePlatePool::instance->TakeNext();
    ASSERT_TRUE(plate);
    plate->Setup(NamePlateKind::Info, point->transform());
    plate->SetInfoText("A");
    for (const char* part : {"Status/Modes/Arena", "Row/Turret"}) {
      const Rect hud = PixelsOf(game, part);
      // The letter stands that far over its point.
      point->transform()->set_position(camera->ScreenToWorldPoint(Vector3(hud.center().x, hud.center().y, 8)) -
                                       Vector3(0, 2.25f, 0));
      game.Wait(0.3f);
      ASSERT_TRUE(plate->IsPlaced()) << part;
      EXPECT_TRUE(PixelsOf(plate->infoLabel->transform()).Contains(hud.center())) << "the letter left its point";
      game.LookAtScreen(fmt::format("points_letter_behind_{}", part));
    }
    game.Tap("Row/Turret");
    game.Wait(0.2f);
    EXPECT_TRUE(MatchHud::Instance->placement->placementPanelOpen) << "the tap on the deployable did not reach it";
    MatchHud::Instance->placement->CancelPlacement();
    plate->Release();
    Destroy(point);
  });
}

// Alone in a capture-point match, the panel that puts a deployable down stands between the notice that he waits for
// others and the weapon in hand with its refill, on each shape of screen: its Place and Cancel cover nothing of the
// notice's Leave, and each takes its own tap.
TEST_F(LayoutJourney, ThePlacementPanelStandsClearOfTheWaitingNotice) {
  for (const Shape& shape : kShapes) {
    const TestProfile profile = TrainedProfile().StartingIn("Blank").WithScreen(shape.width, shape.height).Prepared([] {
      Storage::SetInt(TieredItemTags::kTurret, 1);
    });
    Play(profile, [shape](Game& game) {
      HostOnlineMatch(game, GameMode::kCapturePoints);
      EnterPlay(game);
      game.WaitUntil("the waiting notice's Leave", [&] { return game.CanTap("Alone/Panel/Leave"); }, 5);
      game.Tap("Row/Turret");
      game.Wait(0.3f);
      ASSERT_TRUE(MatchHud::Instance->placement->placementPanelOpen);
      game.LookAtScreen(fmt::format("placement_while_alone_{}", NameOf(shape)));
      for (const char* button : {"Placement/Confirm", "Placement/Cancel"}) {
        ExpectApart(game, {"Alone/Panel", "AmmoInHand", "Refill", button}, shape);
      }
      EXPECT_TRUE(game.CanTap("Alone/Panel/Leave")) << game.WhyNotTappable("Alone/Panel/Leave");
      game.Tap("Placement/Cancel");
      game.Wait(0.2f);
      EXPECT_FALSE(MatchHud::Instance->placement->placementPanelOpen) << "the tap on Cancel did not reach it";
    });
  }
}

// A gun fired dry while another could fight on, and a deployable taken up: the line that names the other gun goes
// while the deployable is the weapon in hand and the weapon bar it names has stepped aside, and comes back after;
// by touch, the stick and the jump button stand clear of Place and Cancel on each shape of screen.
TEST_F(LayoutJourney, ThePlacementPanelStandsClearOfTheEmptyWeaponLineAndTheTouchControls) {
  for (const Shape& shape : kShapes) {
    const TestProfile profile = TrainedProfile().StartingIn("Blank").WithScreen(shape.width, shape.height).Prepared([] {
      Storage::SetInt(TieredItemTags::kTurret, 1);
    });
    Play(profile, [shape](Game& game) {
      HostOnlineMatch(game, GameMode::kCapturePoints);
      EnterPlay(game);
      WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
      ammo.set_ClipAmmo(1);
      ammo.set_ReserveAmmo(0);
      TouchControlRoot::touchControls->fireRequested = true;
      game.WaitUntil("the last round", [&] { return ammo.get_ClipAmmo() == 0; }, 5);
      TouchControlRoot::touchControls->fireRequested = false;
      game.WaitUntil("the empty weapon's line", [&] { return game.Sees("Out of ammunition"); }, 5);
      game.Tap("Row/Turret");
      game.Wait(0.3f);
      ASSERT_TRUE(MatchHud::Instance->placement->placementPanelOpen);
      game.LookAtScreen(fmt::format("placement_with_empty_weapon_{}", NameOf(shape)));
      EXPECT_FALSE(game.Sees("Out of ammunition")) << NameOf(shape) << ": the line stands under Place and Cancel";
      // By touch.
      Game::TouchDown(1, Game::OpenViewPoint());
      game.Step();
      InputFeed::TouchUp(1);
      game.Wait(0.3f);
      game.LookAtScreen(fmt::format("placement_by_touch_{}", NameOf(shape)));
      for (const char* button : {"Placement/Confirm", "Placement/Cancel"}) {
        ExpectApart(game, {"RightCorner/Jump", "LeftCorner/Joystick", button}, shape);
      }
      game.Tap("Placement/Cancel");
      game.Wait(0.3f);
      ASSERT_FALSE(MatchHud::Instance->placement->placementPanelOpen);
      EXPECT_TRUE(game.Sees("Out of ammunition")) << NameOf(shape) << ": the line did not come back";
    });
  }
}

// In capture the flag, at his base with the rivals' flag while his own lies away, the player takes up a deployable:
// the line that tells him to bring his own flag home goes while Place and Cancel stand where it does, and comes back
// after Cancel, as it is still due, on each shape of screen.
TEST_F(LayoutJourney, ThePlacementPanelStandsClearOfTheFlagLine) {
  for (const Shape& shape : kShapes) {
    const TestProfile profile = TrainedProfile().StartingIn("Blank").WithScreen(shape.width, shape.height).Prepared([] {
      Storage::SetInt(TieredItemTags::kTurret, 1);
    });
    Play(profile, [shape](Game& game) {
      HostOnlineMatch(game, GameMode::kCaptureTheFlag);
      EnterPlay(game);
      game.WaitUntil(
          "the flags", [] { return MatchSceneInitializer::teamOneFlag && MatchSceneInitializer::teamTwoFlag; }, 10);
      const Ref<PlayerController> me = PlayerController::Local();
      const bool blue = me->get_Team() == TeamSide::kBlue;
      const Ref<CaptureFlag> own = blue ? MatchSceneInitializer::teamOneFlag : MatchSceneInitializer::teamTwoFlag;
      // His own flag lies at the rivals' base; alone in the room nobody can take the rivals' flag, so it is handed him.
      own->DropAt(GameObject::FindWithTag(blue ? "RedBase" : "BlueBase")->transform()->position(),
                  Quaternion::identity);
      game.WaitUntil("his flag away", [&] { return !own->atBase; }, 5);
      me->flagCarrier->carryingFlag = true;
      me->myTransform->set_position(GameObject::FindWithTag(blue ? "BlueBase" : "RedBase")->transform()->position() +
                                    Vector3::up);
      game.WaitUntil("the flag line", [&] { return game.Sees("Bring the flag home"); }, 5);
      game.Tap("Row/Turret");
      game.Wait(0.3f);
      ASSERT_TRUE(MatchHud::Instance->placement->placementPanelOpen);
      game.LookAtScreen(fmt::format("placement_at_base_with_flag_{}", NameOf(shape)));
      EXPECT_FALSE(game.Sees("Bring the flag home")) << NameOf(shape) << ": the line stands under Place and Cancel";
      game.Tap("Placement/Cancel");
      game.Wait(0.3f);
      ASSERT_FALSE(MatchHud::Instance->placement->placementPanelOpen);
      EXPECT_TRUE(game.Sees("Bring the flag home")) << NameOf(shape) << ": the line did not come back";
    });
  }
}

// The newcomer's hint to Quick Play stands in the band over the match buttons, clear of the map cards and their
// badges, on each shape of screen.
TEST_F(LayoutJourney, TheQuickPlayHintStandsClearOfTheMapCards) {
  for (const Shape& shape : kShapes) {
    const TestProfile newcomer =
        FreshProfile().StartingIn("Connect").WithScreen(shape.width, shape.height).Prepared([] {
          Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
          PlayerPrefs::SetInt(NicknamePrompt::kConfirmedKey, 1);
        });
    Play(newcomer, [shape](Game& game) {
      game.FailOnLayoutFaults(true);
      game.WaitToSee("Click Quick Play\nto find a match", 60);
      game.Wait(1);
      game.LookAtScreen(fmt::format("quick_play_hint_{}", NameOf(shape)));
      ExpectApart(game, {"MapPanel/List", "QuickPlay/View/Text"}, shape);
      ExpectApart(game, {"MapPanel/List", "QuickPlay/View/Pointer/Arrow"}, shape);
    });
  }
}

}  // namespace
}  // namespace quenzo
