// The menu's pointer at the reward box.

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/sound_options.h"
#include "game/match/player_parts/name_plate.h"
#include "game/menus/armoury/lobby_widgets.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/progression/daily/tracked_quest.h"
#include "game/progression/rewards/reward_box.h"
#include "game/progression/rewards/reward_box_lobby_object.h"
#include "game/progression/rewards/reward_box_screen.h"
#include "game/storage/records/progress_memento_store.h"
#include "support/journey.h"
#include "support/layout.h"

namespace quenzo {
namespace {

class RewardHintJourney : public Journey {};

bool HintShown() {
  return LobbyWidgets::Instance && LobbyWidgets::Instance->get_HintShown();
}

// While a trained player's free box waits, the menu points at it; a tap on the pointer opens the box, as a tap on
// the box does, and counts for the quests. Under the box's screen the pointer is gone.
TEST_F(RewardHintJourney, ThePointerShowsWhileABoxWaitsAndATapOnItOpensTheBox) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
    game.WaitUntil("the pointer", HintShown, 10);
    game.WaitUntil("the menu", [&] { return !game.Find("StartupCover"); }, 20);
    game.Wait(0.5f);
    game.Screenshot("menu_reward_box_hint");
    game.Tap("RewardBoxHint/Pointer");
    game.WaitUntil(
        "the box's screen",
        [] {
          const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance();
          return screen && screen->get_IsVisible();
        },
        5);
    EXPECT_TRUE(ProgressMementoStore::get_Instance()->IsFulfilled(std::string(QuestCatalog::LobbyChainQuestId)));
    LobbyWidgets::Instance->RefreshRewardBoxHint();
    EXPECT_FALSE(HintShown()) << "the box's own screen is up";
  });
}

// The box's screen, its close button and its strip of prizes stay inside the screen, from a 4:3 screen on.
TEST_F(RewardHintJourney, TheBoxsScreenFitsTheScreen) {
  for (const auto [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}}) {
    Play(TrainedProfile().WithScreen(width, height), [=](Game& game) {
      game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
      game.WaitUntil("the pointer", HintShown, 10);
      game.WaitUntil("the menu", [&] { return !game.Find("StartupCover"); }, 20);
      game.Wait(0.5f);
      game.Tap("RewardBoxHint/Pointer");
      game.WaitUntil(
          "the box's screen",
          [] {
            const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance();
            return screen && screen->get_IsVisible();
          },
          5);
      game.Wait(0.5f);
      game.Screenshot(fmt::format("reward_box_{}x{}", width, height));
      const std::vector<std::string> outside =
          Outside(game, "RewardBoxScreen/Root", {"Root/Window", "Root/Window/Close", "Window/Body/Strip"});
      EXPECT_TRUE(outside.empty()) << width << "x" << height << ": " << fmt::format("{}", fmt::join(outside, ", "));
    });
  }
}

// Taps the menu's chest, opens the box on its screen and carries on from its prize, until the box is at rest; answers
// the box's screen.
Ref<RewardBoxScreen> OpenTheBoxFromTheMenu(Game& game) {
  game.Tap("Reward box");
  const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance();
  game.WaitUntil("the box's screen", [&] { return screen->get_IsVisible(); }, 5);
  game.Tap("Open");
  game.WaitUntil("the prize", [&] { return screen->get_Phase() == RewardBoxScreen::OpeningPhase::PrizeShown; }, 10);
  // The line that says how to carry on reads clear of the countdown to the next box, which the shade leaves in sight.
  const std::vector<std::string> overlaps = Overlapping(game, {"Reveal/TapHint", "Window/Body/Waiting"});
  EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
  game.Tap("Click to carry on");
  game.WaitUntil(
      "the box at rest",
      [&] { return screen->get_Phase() == RewardBoxScreen::OpeningPhase::Idle && !RewardBoxScreen::isOpening; }, 10);
  return screen;
}

// Every card of the row reads whole at its own size: the row is drawn in two lines rather than shrunk, each name
// stands on at most two lines with nothing cut off, and the mark of an opened prize covers neither the card's name
// nor what it is.
TEST_F(RewardHintJourney, TheRowsCardsShowTheirNamesWholeAndTheOpenedMarkClearOfThem) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
    game.WaitUntil("the menu", [&] { return !game.Find("StartupCover"); }, 20);
    const Ref<RewardBoxScreen> screen = OpenTheBoxFromTheMenu(game);
    const Ref<RewardPrizeStrip> strip = screen->GetComponentInChildren<RewardPrizeStrip>(true);
    ASSERT_TRUE(strip);
    game.WaitUntil(
        "an opened card",
        [&] {
          return std::ranges::any_of(strip->get_Cells(), [](const Ref<RewardPrizeCell>& cell) {
            return cell->openedMark && cell->openedMark->activeInHierarchy();
          });
        },
        5);
    game.Wait(0.5f);
    game.Screenshot("reward_box_cards_after_opening");
    ASSERT_GT(strip->get_Cells().size(), 7u) << "the row is long enough to need two lines";
    EXPECT_EQ(strip->get_LineCount(), 2);
    bool sawEmpty = false;
    for (const Ref<RewardPrizeCell>& cell : strip->get_Cells()) {
      const Ref<UILabel> title = cell->titleLabel;
      sawEmpty = sawEmpty || cell->get_Prize()->get_Kind() == RewardKind::Empty;
      EXPECT_FLOAT_EQ(cell->transform()->lossyScale().x, strip->transform()->lossyScale().x)
          << "\"" << title->text() << "\" is drawn smaller than its card";
      EXPECT_LE(title->printedLineCount(), 2) << title->text();
      EXPECT_GE(title->printedSize().y, static_cast<float>(title->fontSize()) - 0.5f)
          << "\"" << title->text() << "\" is squeezed below its size";
      std::string printed;
      // A line broken at a space keeps the space at its end.
      for (int line = 0; line < title->printedLineCount(); ++line)
        printed += title->printedLine(line);
      EXPECT_EQ(printed, title->text()) << "the name is cut short";
      if (cell->openedMark->activeInHierarchy()) {
        const std::string path = cell->gameObject()->Path();
        for (const char* text : {"/Title", "/Description"}) {
          const std::vector<std::string> overlaps = Overlapping(game, {path + text, path + "/Opened"});
          EXPECT_TRUE(overlaps.empty()) << fmt::format("{}", fmt::join(overlaps, ", "));
        }
      }
    }
    EXPECT_TRUE(sawEmpty) << "the row holds a card for no prize";
    const std::vector<std::string> faults = ScreenLayoutFaults();
    EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
  });
}

bool PlateShown() {
  const Ref<RewardBoxLobbyObject> chest = RewardBoxLobbyObject::get_Instance();
  return chest && chest->get_PointerMarker() && chest->get_PointerMarker()->gameObject()->activeSelf();
}

// Once an opening has drawn its prize the chest wants its pointer: a plate with the box's clock over the chest,
// while the chest is offered. The plate is taken once and kept; the screen's reset takes the pointer away again.
TEST_F(RewardHintJourney, TheChestsPointerPlateShowsAfterAnOpeningUntilTheScreenIsReset) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
    game.WaitUntil("the pointer", HintShown, 10);
    game.WaitUntil("the menu", [&] { return !game.Find("StartupCover"); }, 20);
    const Ref<RewardBoxLobbyObject> chest = RewardBoxLobbyObject::get_Instance();
    ASSERT_TRUE(chest);
    EXPECT_FALSE(PlateShown()) << "no opening yet";

    const Ref<RewardBoxScreen> screen = OpenTheBoxFromTheMenu(game);
    EXPECT_TRUE(chest->get_PointerWanted());
    EXPECT_FALSE(PlateShown()) << "the screen is over the chest";

    game.Back();
    game.WaitUntil("the plate over the chest", PlateShown, 5);
    const Ref<NamePlate> plate = chest->get_PointerMarker();
    EXPECT_EQ(plate->kind, NamePlateKind::RewardCountdown);
    EXPECT_EQ(plate->target.Get(), chest->transform().Get());
    game.Wait(0.5f);
    game.Screenshot("menu_reward_box_pointer_plate");

    LobbyWidgets::RefreshPointer(false);
    EXPECT_FALSE(PlateShown());
    LobbyWidgets::RefreshPointer(true);
    EXPECT_TRUE(PlateShown());
    EXPECT_EQ(chest->get_PointerMarker().Get(), plate.Get()) << "the plate is reused";

    RewardBoxScreen::openedFromLobby = true;
    screen->ResetAndClose();
    EXPECT_FALSE(chest->get_PointerWanted());
    EXPECT_FALSE(PlateShown());
    RewardBoxScreen::closedByReset = false;
  });
}

bool Shows(Game& game, const char* path) {
  const Ref<GameObject> object = game.Find(path);
  return object && object->activeInHierarchy();
}

// A box ready to open and a box counting down to the next one look apart: the ready pointer beats with its mark,
// the waiting one stands still, grey, with a clock.
TEST_F(RewardHintJourney, ThePointerBeatsWhileTheBoxIsReadyAndStandsStillWithAClockWhileItCountsDown) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
    game.WaitUntil("the pointer", HintShown, 10);
    game.WaitUntil("the menu", [&] { return !game.Find("StartupCover"); }, 20);
    game.Wait(1.5f);
    const Ref<GameObject> pointer = game.Find("RewardBoxHint/Pointer");
    const Ref<Animator> animator = pointer->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Ready"));
    EXPECT_TRUE(Shows(game, "RewardBoxHint/Pointer/Mark"));
    EXPECT_FALSE(Shows(game, "RewardBoxHint/Pointer/Waiting"));
    // It beats: over half a second its size swings.
    float smallest = 10;
    float largest = 0;
    for (int step = 0; step < 10; ++step) {
      game.Wait(0.05f);
      smallest = std::min(smallest, pointer->transform()->localScale().x);
      largest = std::max(largest, pointer->transform()->localScale().x);
    }
    EXPECT_GT(largest - smallest, 0.1f);

    OpenTheBoxFromTheMenu(game);
    game.Back();
    ASSERT_FALSE(RewardBox::get_Instance()->CanOpen());
    game.WaitUntil("the pointer back", HintShown, 5);
    game.Wait(1.5f);
    EXPECT_FALSE(Shows(game, "RewardBoxHint/Pointer/Mark"));
    EXPECT_TRUE(Shows(game, "RewardBoxHint/Pointer/Waiting"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Waiting")) << "a waiting box does not beat";
    const float rest = pointer->transform()->localScale().x;
    game.Wait(0.3f);
    EXPECT_FLOAT_EQ(pointer->transform()->localScale().x, rest);
    game.Screenshot("menu_reward_box_hint_waiting");
  });
}

// A finger on the pointer presses it in with a sound, lifting it lets it out with another, and the tap that opens
// the box rings; with the game's sounds off it is silent.
TEST_F(RewardHintJourney, ThePointerIsHeardAsItIsPressedLetGoAndTapped) {
  for (const bool sound : {true, false}) {
    Play(TrainedProfile(), [sound](Game& game) {
      game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
      game.WaitUntil("the pointer", HintShown, 10);
      game.WaitUntil("the menu", [&] { return !game.Find("StartupCover"); }, 20);
      game.Wait(0.5f);
      SoundOptions::SoundEnabled = sound;
      std::vector<std::string> heard;
      AudioSource::Started().Add([&](const Ref<AudioSource>& source, const Ref<AudioClip>& clip) {
        if (!source || !source->GetComponent<LobbyWidgets>()) return;
        for (const char* name : {"hint_press", "hint_release", "hint_open"}) {
          if (clip == Resources::Load<AudioClip>(std::string("sounds/") + name)) heard.push_back(name);
        }
      });
      const Ref<Animator> animator = game.Find("RewardBoxHint/Pointer")->GetComponent<Animator>();
      game.Tap("RewardBoxHint/Pointer");
      AudioSource::Started().Clear();
      if (sound) {
        EXPECT_EQ(heard, (std::vector<std::string>{"hint_press", "hint_release", "hint_open"}));
      } else {
        EXPECT_TRUE(heard.empty()) << fmt::format("{}", heard);
      }
      EXPECT_FALSE(animator->GetBool(LobbyWidgets::kPressedParameter)) << "let go, it is pressed no more";
    });
  }
}

// The menu's own pages decide the pointer too: the settings page and the side buttons take it away, and coming
// back from either brings it back, with no reward box event in between.
TEST_F(RewardHintJourney, ThePointerFollowsTheMenuToItsPagesAndBack) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
    game.WaitUntil("the pointer", HintShown, 10);
    game.WaitUntil("the menu", [&] { return !game.Find("StartupCover"); }, 20);
    for (const char* page : {"Settings", "More"}) {
      game.Tap(page);
      game.WaitUntil("the pointer to go", [] { return !HintShown(); }, 5);
      game.Back();
      game.WaitUntil("the pointer back", HintShown, 5);
    }
    EXPECT_TRUE(MainMenuController::instance->get_CentralPanel()->activeInHierarchy());
    game.Wait(0.5f);
    game.Screenshot("menu_reward_box_hint_back");
  });
}

}  // namespace
}  // namespace quenzo
