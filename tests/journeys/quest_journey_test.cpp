#include <algorithm>

#include "engine/device/player_prefs.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/progress_keys.h"
#include "game/localization/localizer.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/matchmaking/connect_guided_steps.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/mode_access.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/popups/popup_window.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/daily/quest_progress_tracker.h"
#include "game/progression/daily/quest_window.h"
#include "game/progression/quests/quest.h"
#include "game/progression/quests/quest_book.h"
#include "game/startup/training_state.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "server/backend/backend.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"

namespace quenzo {
namespace {

class QuestJourney : public Journey {
 protected:
  const TestProfile profile = TrainedProfile().WithCoins(40).WithGems(12);
};

void AwaitMenu(Game& game) {
  game.WaitForScene("MainMenu");
  game.WaitUntil("the menu", [] { return MainMenuController::instance && !MainMenuController::startupBusy; });
  game.Wait(0.5f);
}

QuestProgressTracker* Tracker() {
  return SavedLists::get_Instance()->get_Holder();
}

std::vector<int> ShownDifficulties() {
  std::vector<int> difficulties;
  for (const auto& [slot, quest] : Tracker()->GetShownQuests())
    difficulties.push_back(static_cast<int>(quest->get_Difficulty()));
  std::ranges::sort(difficulties);
  return difficulties;
}

void AwaitDailyQuests(Game& game) {
  game.WaitUntil("the daily quests", [] { return Tracker() && Tracker()->GetShownQuests().size() == 3; }, 30);
}

// Where the text of a title stands on the screen, in pixels.
Rect TitleTextOf(Game& game, const std::string& path) {
  const Ref<GameObject> object = game.Find(path);
  const Ref<UILabel> title = object ? object->GetComponent<UILabel>() : nullptr;
  if (!title) throw std::runtime_error("no title at " + path);
  const std::optional<Rect> text = title->paintedRect();
  if (!text) throw std::runtime_error("the title at " + path + " shows no text");
  const Ref<Camera> camera = UICamera::mainCamera();
  const Vector3 low = camera->WorldToScreenPoint(title->transform()->TransformPoint({text->xMin(), text->yMin(), 0}));
  const Vector3 high = camera->WorldToScreenPoint(title->transform()->TransformPoint({text->xMax(), text->yMax(), 0}));
  return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// A quest's notice comes down whole and clear of the title of the screen under it, whether that is a ribbon over the
// screen or a line at its top.
TEST_F(QuestJourney, ANoticeKeepsClearOfTheTitleOfEachScreen) {
  struct Case {
    const char* button;
    const char* scene;
    const char* title;
    // A plate beside the title that the notice must leave in sight as well, or none.
    const char* plate;
  };
  const std::vector<Case> cases{
      {"Campaign", "ChooseBox", "Heading/Label", "Total"},
      {"Armoury", nullptr, "Screen/Title", "Screen/Coins"},
  };
  Play(TrainedProfile().WithCoins(40), [&](Game& game) {
    for (const Case& screen : cases) {
      SCOPED_TRACE(screen.button);
      AwaitMenu(game);
      game.Tap(screen.button);
      if (screen.scene) game.WaitForScene(screen.scene);
      game.WaitUntil("the title",
                     [&] { return game.Find(screen.title) && game.Find(screen.title)->activeInHierarchy(); });
      game.Wait(1);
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
      game.Wait(1.5f);
      game.Screenshot(std::string("notice_over_") + screen.button);
      EXPECT_FALSE(PixelsOf(game, "Notice").Overlaps(TitleTextOf(game, screen.title)))
          << "the notice covers the screen's title";
      EXPECT_FALSE(PixelsOf(game, "Notice").Overlaps(PixelsOf(game, screen.plate)))
          << "the notice covers " << screen.plate;
      EXPECT_TRUE(OffTheScreen(game, {"Notice"}).empty()) << "the notice is cut at the screen's edge";
      game.Wait(5);
      game.Back();
    }
  });
}

TEST_F(QuestJourney, TheWindowShowsTheDailyQuestsAndTheAchievements) {
  Play(TrainedProfile().WithLevel(5), [](Game& game) {
    AwaitMenu(game);
    AwaitDailyQuests(game);
    EXPECT_EQ(ShownDifficulties(), (std::vector<int>{1, 2, 3}));
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    AwaitDailyQuests(game);
    EXPECT_EQ(ShownDifficulties(), (std::vector<int>{1, 2, 2}));  // Up to level 2.
    game.Tap("Quests");
    game.WaitToSee("Daily", 5);
    game.Wait(0.5f);
    game.Screenshot("quests_daily");
    game.Tap("Achievements");
    game.Wait(0.5f);
    // The list says that a tap on an achievement tells what it asks.
    EXPECT_TRUE(game.Sees("Click an achievement to see what it asks of you."));
    game.Screenshot("quests_book");
    game.Tap("Champion");
    game.WaitToSee("Win online matches", 5);
    game.Screenshot("quests_details");
    game.Back();
    game.Wait(0.3f);
    EXPECT_FALSE(game.Sees("Win online matches"));
    EXPECT_TRUE(game.Sees("Champion"));
  });
}

Quest* BookQuest(int id) {
  for (const auto& quest : QuestBook::get_Instance()->get_Quests()) {
    if (quest->get_Id() == id) return quest.get();
  }
  return nullptr;
}

constexpr int kJumpQuest = 12;

// Five jumps in the arena complete the first stage; the book keeps them over a restart and the cloud carries them to
// the player's second device, where the achievements list reads them. The jumps made there come back the same way.
TEST_F(QuestJourney, AJumpAchievementPopsUpAtTheFifthJumpAndReachesTheOtherDevice) {
  const TestProfile phone = TrainedProfile();
  const TestProfile tablet = TrainedProfile().WithCloudOf(phone);
  Play(phone, [](Game& game) {
    BeginArena(game);
    for (int jump = 1; jump <= 5; ++jump) {
      game.Press(KeyCode::Space);
      game.WaitUntil("the jump", [jump] { return BookQuest(kJumpQuest)->get_Count() == jump; }, 5);
      // In the air: the kill and play-time quests read this flag.
      EXPECT_TRUE(LocalPlayerFlags::Current().localJumping);
      game.WaitUntil("the landing", [] { return !LocalPlayerFlags::Current().localJumping; }, 3);
    }
    EXPECT_EQ(BookQuest(kJumpQuest)->get_Stage(), 1);
    game.WaitToSee("High Flyer", 5);
    game.Screenshot("quests_jump_stage");
  });
  Play(phone, [](Game& game) {
    AwaitMenu(game);
    EXPECT_EQ(BookQuest(kJumpQuest)->get_Count(), 5);
    game.Tap("Quests");
    game.Tap("Achievements");
    game.Wait(0.3f);
    game.WaitToSee("Sharpshooter", 5);
    game.Scroll(*game.TapPoint("Sharpshooter"), -12);
    game.WaitToSee("5 / 15", 5);
    game.Screenshot("quests_book_jumps");
  });
  Play(tablet, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the cloud's jumps", [] { return BookQuest(kJumpQuest)->get_Count() == 5; }, 5);
    EXPECT_EQ(BookQuest(kJumpQuest)->get_Stage(), 1);
    // Two more jumps here, which the tablet's next visit to the menu hands to the cloud.
    BeginArena(game);
    for (int jump = 6; jump <= 7; ++jump) {
      game.Press(KeyCode::Space);
      game.WaitUntil("the jump", [jump] { return BookQuest(kJumpQuest)->get_Count() == jump; }, 5);
      game.WaitUntil("the landing", [] { return !LocalPlayerFlags::Current().localJumping; }, 3);
    }
  });
  Play(tablet, [](Game& game) {
    AwaitMenu(game);
    EXPECT_EQ(BookQuest(kJumpQuest)->get_Count(), 7);
  });
  Play(phone, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the tablet's jumps", [] { return BookQuest(kJumpQuest)->get_Count() == 7; }, 5);
    EXPECT_EQ(BookQuest(kJumpQuest)->get_Stage(), 1);
  });
}

// One quest a slot: only the arena's waves can be done here.
constexpr char kOneQuestEach[] = R"({
  "arenaWaves": {"slot": 1, "easy": {"reward": [25, 0, 5], "required": 1}, "normal": {"reward": [25, 0, 5], "required": 1},
                 "hard": {"reward": [25, 0, 5], "required": 1}},
  "killStreaks": {"slot": 2, "easy": {"reward": [15, 0, 10], "required": 3}, "normal": {"reward": [15, 0, 10], "required": 3},
                  "hard": {"reward": [15, 0, 10], "required": 3}},
  "revengeKills": {"slot": 3, "easy": {"reward": [15, 0, 10], "required": 3}, "normal": {"reward": [15, 0, 10], "required": 3},
                   "hard": {"reward": [15, 0, 10], "required": 3}}})";

bool BadgeShown() {
  const Ref<QuestButton> button = FindObjectOfType<QuestButton>();
  return button && button->transform()->Find("QuestBadge")->gameObject()->activeSelf();
}

TrackedQuest* WaveQuest() {
  return Tracker() ? Tracker()->FindQuest(QuestCatalog::WaveCount) : nullptr;
}

// Turns to the nearest live creature and fires at it, until the wave is cleared.
void ClearTheFirstWave(Game& game) {
  const Ref<PlayerController> player = PlayerController::Local();
  Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (!controls) controls = GameObject::CreateDormant("Controls")->AddComponent<TouchControls>();
  bool walking = false;
  for (float spent = 0; spent < 60 && WaveSpawner::Instance->waveIndex == 0; spent += 0.1f) {
    Ref<Creature> target;
    float best = 1e9f;
    for (const Ref<GameObject>& object : MatchSceneInitializer::creatureObjects) {
      const Ref<Creature> creature = object ? object->GetComponent<Creature>() : nullptr;
      if (!creature || creature->isDead) continue;
      const float distance = (object->transform()->position() - player->myTransform->position()).sqrMagnitude();
      if (distance < best) {
        best = distance;
        target = creature;
      }
    }
    if (target) {
      const Vector3 towards = target->GetAimPoint() - player->playerCamera->transform()->position();
      player->myTransform->set_rotation(Quaternion::LookRotation({towards.x, 0, towards.z}));
      player->playerCamera->transform()->set_rotation(Quaternion::LookRotation(towards));
    }
    controls->fireRequested = target && best < 144;
    // Enemies only notice a player close by, so a far one is walked towards along the ground.
    NavMeshPath path;
    const bool walk = target && best > 144 &&
                      NavMesh::CalculatePath(player->myTransform->position(), target->transform()->position(),
                                             NavMesh::AllAreas, path) &&
                      path.status == NavMeshPathStatus::PathComplete && path.corners.size() >= 2;
    if (walk) {
      const Vector3 leg = path.corners[1] - player->myTransform->position();
      if (leg.x * leg.x + leg.z * leg.z > 1e-4f)
        player->myTransform->set_rotation(Quaternion::LookRotation({leg.x, 0, leg.z}));
    }
    if (walk != walking) {
      if (walk) {
        game.Hold(KeyCode::W);
      } else {
        game.Release(KeyCode::W);
      }
      walking = walk;
    }
    game.Wait(0.1f);
  }
  if (walking) game.Release(KeyCode::W);
  controls->fireRequested = false;
}

// Clearing the first wave of an arena completes the day's arena quest; back in the menu its badge shows, and the claim
// pays once, also after a restart.
TEST_F(QuestJourney, ADoneDailyQuestShowsItsBadgeAndPaysOnce) {
  const TestProfile player = TrainedProfile().WithCoins(40);
  server.Serve("quests.json", kOneQuestEach);
  Play(player, [](Game& game) {
    AwaitMenu(game);
    AwaitDailyQuests(game);
    ASSERT_TRUE(WaveQuest());
    EXPECT_FALSE(BadgeShown());
    WaveSpawner::SetArenaGoalOverride(1);
    BeginArena(game);
    game.WaitUntil("the first enemy", [] { return WaveSpawner::Instance->get_AliveCount() > 0; }, 15);
    ClearTheFirstWave(game);
    game.WaitUntil("the next wave", [] { return WaveQuest()->get_IsComplete(); }, 5);
    // The arena's HUD tells of the quest done.
    game.WaitToSee(QuestCatalog::Describe(*WaveQuest()), 2);
    game.Wait(0.6f);
    game.Screenshot("quests_done_notice");
  });
  Play(player, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the badge", [] { return BadgeShown(); }, 0.6f);
    game.Tap("Quests");
    game.WaitToSee("Claim", 5);
    game.Screenshot("quests_claimable");
    const auto rowTop = [] { return QuestWindow::Instance->transform()->FindDescendant("Slot1")->localPosition().y; };
    const float top = rowTop();
    game.Tap("Claim");
    EXPECT_EQ(game.Coins(), 65);
    EXPECT_TRUE(WaveQuest() == nullptr || WaveQuest()->get_IsRewarded());
    game.Wait(0.6f);
    EXPECT_FALSE(game.CanTap("Claim"));
    EXPECT_EQ(rowTop(), top);  // The claimed mark does not push the rows down.
    game.Screenshot("quests_claimed");
  });
  Play(player, [](Game& game) {
    AwaitMenu(game);
    AwaitDailyQuests(game);
    game.Wait(0.6f);
    EXPECT_EQ(game.Coins(), 65);
    EXPECT_FALSE(BadgeShown());
    game.Tap("Quests");
    game.Wait(0.5f);
    EXPECT_FALSE(game.CanTap("Claim"));
  });
}

// The waves' quest asks for two waves here.
std::string TwoWaves() {
  std::string text = kOneQuestEach;
  for (std::size_t at = text.find(R"("required": 1)"); at != std::string::npos; at = text.find(R"("required": 1)"))
    text.replace(at, 13, R"("required": 2)");
  return text;
}

// A quest day later the half-done quest of the arena's slot is still there, and the day's new quest for that slot
// waits behind it.
TEST_F(QuestJourney, AtADayChangeAHalfDoneQuestStaysAndBlocksItsSlot) {
  const TestProfile player = TrainedProfile();
  server.Serve("quests.json", TwoWaves());
  Play(player, [](Game& game) {
    AwaitMenu(game);
    AwaitDailyQuests(game);
    WaveSpawner::SetArenaGoalOverride(1);
    BeginArena(game);
    game.WaitUntil("the first enemy", [] { return WaveSpawner::Instance->get_AliveCount() > 0; }, 15);
    ClearTheFirstWave(game);
    game.WaitUntil("half the quest", [] { return WaveQuest()->get_Progress() == 0.5; }, 5);
  });
  server.backend().SetTime(DateTime::UtcNow().AddDays(1));
  Play(player, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the saved quests", [] { return Tracker() && Tracker()->GetShownQuest(1); }, 10);
    const int64_t before = Tracker()->GetShownQuest(1)->get_Day();
    game.WaitUntil("the next day", [&] { return Tracker()->get_Day() > before; }, 30);
    TrackedQuest* waves = Tracker()->GetShownQuest(1);
    ASSERT_TRUE(waves);
    EXPECT_EQ(waves->get_Id(), QuestCatalog::WaveCount);
    EXPECT_EQ(waves->get_Progress(), 0.5);
    EXPECT_EQ(waves->get_Day(), before);
    // The day's fresh quest for the slot waits behind it.
    EXPECT_EQ(Tracker()->CopySlotQuests(1, true).front().get(), waves);
    game.Tap("Quests");
    game.WaitToSee("1 / 2", 5);
    game.Screenshot("quests_next_day");
  });
}

// Before the first matches end in a level-up the quests are closed, and the window says so rather than that the day's
// quests are all done; it says they are done only once they are.
TEST_F(QuestJourney, TheEmptyWindowSaysWhyItHoldsNoQuest) {
  const TestProfile firstMatches = TestProfile().Prepared([] {
    Storage::HasKey(ProgressKeys::TutorialRewardGrantedKey);
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
  });
  Play(firstMatches, [](Game& game) {
    AwaitMenu(game);
    AwaitDailyQuests(game);
    game.WaitToSee("Your name", 10);
    game.Tap("Confirm");
    game.WaitUntil("the name window to close", [&] { return !game.Sees("Your name"); });
    game.Tap("Quests");
    game.WaitToSee("The daily quests open at your next level. Play a match or two!", 5);
    EXPECT_FALSE(game.Sees("Every quest of today is done. Come back tomorrow for new ones!"));
    game.Screenshot("quests_before_the_first_level_up");
  });
  Play(profile, [](Game& game) {
    AwaitMenu(game);
    AwaitDailyQuests(game);
    for (const auto& [slot, quest] : Tracker()->GetShownQuests())
      quest->MarkRewarded();
    game.Tap("Quests");
    game.WaitToSee("Every quest of today is done. Come back tomorrow for new ones!", 5);
  });
}

constexpr int kWelcomeBackQuest = 29;

// A player who comes back after a day away is greeted by the achievement's notice as the menu opens, and finds it in
// the achievements list. The time of that visit is the one kept, so the next visit, the same day, brings no more.
TEST_F(QuestJourney, APlayerBackAfterADayAwayIsWelcomedBackOnce) {
  const TestProfile player = TrainedProfile();
  Play(player, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the server's time", [] { return ServerClock::get_ServerTimeSeconds() > 0; }, 10);
    game.Wait(1);
    EXPECT_EQ(BookQuest(kWelcomeBackQuest)->get_Stage(), 0);
  });
  server.backend().SetTime(DateTime::UtcNow().AddDays(2));
  Play(player, [](Game& game) {
    game.WaitToSee("Welcome Back", 20);
    game.WaitToSee("Come back after a few days away", 5);
    game.Screenshot("quests_welcome_back_notice");
    EXPECT_EQ(BookQuest(kWelcomeBackQuest)->get_Stage(), 1);
    game.WaitUntil("the notice to go", [&] { return !game.Find("Notice"); }, 10);
    AwaitMenu(game);
    // The day's reward window comes first on a new day.
    game.WaitUntil("the menu or the day's reward", [&] { return game.CanTap("Quests") || game.CanTap("Claim"); }, 10);
    if (game.CanTap("Claim")) game.Tap("Claim");
    game.WaitUntil("the menu", [&] { return game.CanTap("Quests"); }, 10);
    game.Tap("Quests");
    game.Tap("Achievements");
    game.WaitToSee("Sharpshooter", 5);
    const Vector2 list = *game.TapPoint("Sharpshooter");
    for (int turn = 0; turn < 12 && !game.CanTap("Welcome Back"); ++turn) {
      game.Scroll(list, -4);
      game.Wait(0.3f);
    }
    EXPECT_TRUE(game.CanTap("Welcome Back"));
    game.Screenshot("quests_welcome_back_row");
    game.Wait(2);
  });
  Play(player, [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the server's time", [] { return ServerClock::get_ServerTimeSeconds() > 0; }, 10);
    game.Wait(3);
    EXPECT_EQ(BookQuest(kWelcomeBackQuest)->get_Stage(), 1) << "the same day's second visit counted as days away";
    EXPECT_FALSE(game.Sees("Come back after a few days away"));
  });
}

constexpr char kPointsQuestOnly[] = R"({
  "capturePoints": {"slot": 1, "easy": {"reward": [15, 0, 10], "required": 1}, "normal": {"reward": [15, 0, 10], "required": 1},
                    "hard": {"reward": [15, 0, 10], "required": 1}}})";

constexpr char kFlagAndPointsQuestsOnly[] = R"({
  "killFlagCarrier": {"slot": 1, "easy": {"reward": [15, 0, 10], "required": 1}, "normal": {"reward": [15, 0, 10], "required": 1},
                      "hard": {"reward": [15, 0, 10], "required": 1}},
  "captureFlags": {"slot": 1, "easy": {"reward": [15, 0, 10], "required": 1}, "normal": {"reward": [15, 0, 10], "required": 1},
                   "hard": {"reward": [15, 0, 10], "required": 1}}})";

bool HoldsAQuestOf(const char* id) {
  return Tracker() && Tracker()->FindQuest(id) != nullptr;
}

bool HoldsAFlagQuest() {
  return HoldsAQuestOf(QuestCatalog::KillFlagCarrier) || HoldsAQuestOf(QuestCatalog::CaptureFlags);
}

// A quest that only a flags or points match can count is not given while the player's level keeps that mode under
// its cover on the online screen: at level 2 the day's draw passes over them all. Once the mode is open the quest is
// given (flags open at level 4), and its Play leads to the online screen with that mode chosen.
TEST_F(QuestJourney, AQuestOfAModeThatIsStillCoveredIsNotGiven) {
  server.Serve("quests.json", kFlagAndPointsQuestsOnly);
  Play(TrainedProfile().WithLevel(2), [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the day's quests", [] { return Tracker() != nullptr; }, 30);
    game.Wait(3);
    EXPECT_FALSE(HoldsAFlagQuest()) << "a flag quest before flags open";
  });
  server.Serve("quests.json", kPointsQuestOnly);
  Play(TrainedProfile().WithLevel(2), [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the day's quests", [] { return Tracker() != nullptr; }, 30);
    game.Wait(3);
    EXPECT_FALSE(HoldsAQuestOf(QuestCatalog::CapturePoints)) << "a points quest before points open";
  });
  server.Serve("quests.json", kFlagAndPointsQuestsOnly);
  Play(TrainedProfile().WithLevel(4), [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the quest", HoldsAFlagQuest, 30);
    game.Tap("Quests");
    game.WaitToSee("Daily", 5);
    game.Wait(0.5f);
    game.Screenshot("quests_open_mode");
    game.Tap("Play");
    game.WaitForScene("Connect", 30);
    game.WaitUntil("the screen to settle", [] {
      const Ref<ConnectScreenController> screen = ConnectScreenController::instance;
      return screen && screen->get_StartupFinished() && screen->maps->selectedMapCard && !screen->maps->layoutRunning &&
             !screen->guidedSteps->guidedStepsActive;
    });
    game.Screenshot("quests_open_mode_connect");
    EXPECT_EQ(MatchModeState::get_CurrentMode(), GameMode::kCaptureTheFlag);
    EXPECT_FALSE(game.Find("Modes/Buttons/CaptureTheFlag")->transform()->Find("Cover")->gameObject()->activeSelf());
  });
}

constexpr char kWinInAnyModeOnly[] = R"({
  "winInMode": {"slot": 1, "easy": {"reward": [15, 0, 10], "required": 1}, "normal": {"reward": [15, 0, 10], "required": 1},
                "hard": {"reward": [15, 0, 10], "required": 1}}})";

// A quest that may ask for any mode asks only for one that the online screen opens at the player's level: at the
// first level the screen opens team fights alone, which the day's quests do not yet hold, so no such quest is given;
// at the second it opens two, and the quest names one of them.
TEST_F(QuestJourney, AQuestOfAnyModeAsksOnlyForOneThatTheOnlineScreenOpens) {
  server.Serve("quests.json", kWinInAnyModeOnly);
  Play(TrainedProfile().WithLevel(1), [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the day's quests", [] { return Tracker() != nullptr; }, 30);
    game.Wait(3);
    const TrackedQuest* quest = Tracker()->FindQuest(QuestCatalog::WinInMode);
    EXPECT_FALSE(quest) << "a quest asks for mode " << QuestSlotRow::GetModeOf(quest) << ", which is still covered";
  });
  Play(TrainedProfile().WithLevel(2), [](Game& game) {
    AwaitMenu(game);
    game.WaitUntil("the quest", [] { return Tracker() && Tracker()->FindQuest(QuestCatalog::WinInMode); }, 30);
    const int mode = QuestSlotRow::GetModeOf(Tracker()->FindQuest(QuestCatalog::WinInMode));
    EXPECT_TRUE(mode == GameMode::kTeamFight || mode == GameMode::kFreeForAll) << mode;
    EXPECT_TRUE(ModeAccess::IsModeOpenAtLevel(mode)) << mode;
  });
}

}  // namespace
}  // namespace quenzo
