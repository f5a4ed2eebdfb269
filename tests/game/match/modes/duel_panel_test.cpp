/*
 * Drives the duel panel built from its real prefab and reads the result off its labels, sprites
 * and active flags. The tests cover the result pairs, the blinking buttons and the status text,
 * which depends on both the status given and the section shown before it. Blinking needs the frame
 * loop to advance; the other changes are checked straight after the call.
 */
#include "game/match/modes/duel_panel.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

Ref<DuelPanel> Panel() {
  return Instantiate(Resources::Load<GameObject>(DuelPanel::kPrefab))->GetComponent<DuelPanel>();
}

// All and any agree only when both objects have the same state, so a half-shown pair is reported.
// An empty list fails too, as all stays true and any false.
bool Shown(const std::vector<Ref<GameObject>>& pair) {
  EXPECT_EQ(pair.size(), 2u);
  bool all = true;
  bool any = false;
  for (const Ref<GameObject>& object : pair) {
    all = all && object->activeSelf();
    any = any || object->activeSelf();
  }
  EXPECT_EQ(all, any) << "a pair shows together";
  return all;
}

// A win, a loss and a draw each show their own pair, and the end shows what the duel paid.
TEST(DuelPanel, TheResultShowsItsPairAndWhatItPaid) {
  const Ref<DuelPanel> panel = Panel();
  struct Case {
    bool won, draw;
    bool wonShown, lostShown, drawShown;
  };
  // The last case sets both flags: a draw takes precedence over a win.
  for (const Case& c : {Case{true, false, true, false, false}, Case{false, false, false, true, false},
                        Case{false, true, false, false, true}, Case{true, true, false, false, true}}) {
    // Hidden first, so that the check below proves ShowResult opens the panel itself. The same
    // panel serves all cases, so the pair shown by the previous one must also have been hidden
    // again.
    panel->gameObject()->SetActive(false);
    panel->ShowResult(25, 7, c.won, c.draw);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Shown(panel->wonPair), c.wonShown) << c.won << c.draw;
    EXPECT_EQ(Shown(panel->lostPair), c.lostShown) << c.won << c.draw;
    EXPECT_EQ(Shown(panel->drawPair), c.drawShown) << c.won << c.draw;
    EXPECT_EQ(panel->coinsLabel->text(), "25");
    EXPECT_EQ(panel->experienceLabel->text(), "7");
  }
}

// While the opponent waits, the ready and rematch buttons blink every 0.3 s; hiding the status stops it at once.
TEST(DuelPanel, AReadyOpponentMakesTheButtonsBlinkUntilTheStatusGoes) {
  const Ref<DuelPanel> panel = Panel();
  const std::string normal = panel->readySprite->spriteName();
  const std::string rematch = panel->rematchSprite->spriteName();
  // If the usual sprite were the blink sprite, the alternation below could not be seen.
  ASSERT_NE(normal, panel->blinkSpriteName);

  panel->SetStatus(DuelPanel::kOpponentReady, false);
  EXPECT_TRUE(panel->statusLine->activeSelf());
  std::vector<std::string> seen;
  for (int tick = 0; tick < 4; ++tick) {
    FrameLoop::StepFor(DuelPanel::kBlinkSeconds);
    seen.push_back(panel->readySprite->spriteName());
    // The two buttons may have different usual sprites, so they are not compared with each other:
    // what must match is whether each shows the blink sprite.
    EXPECT_EQ(panel->rematchSprite->spriteName() == panel->blinkSpriteName, seen.back() == panel->blinkSpriteName);
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(seen[0], seen[2]);
  EXPECT_NE(seen[2], seen[3]);

  panel->HideStatus();
  EXPECT_FALSE(panel->statusLine->activeSelf());
  EXPECT_EQ(panel->readySprite->spriteName(), normal);
  EXPECT_EQ(panel->rematchSprite->spriteName(), rematch);
  // One second is more than three blink periods, time enough for a blink still running to change
  // the sprite again.
  FrameLoop::StepFor(1);
  EXPECT_EQ(panel->readySprite->spriteName(), normal);
}

TEST(DuelPanel, TheStatusLineSaysWhatTheOpponentDid) {
  const Ref<DuelPanel> panel = Panel();
  panel->SetStatus(DuelPanel::kOpponentAtEnd, false);
  const std::string atEnd = panel->statusLabel->text();
  panel->SetStatus(DuelPanel::kOpponentReady, false);
  const std::string ready = panel->statusLabel->text();
  // The second argument alone gives a text here, with no status set. The texts are compared with
  // one another rather than with fixed words, so the test does not depend on the language.
  panel->SetStatus(DuelPanel::kNoStatus, true);
  const std::string left = panel->statusLabel->text();
  EXPECT_FALSE(atEnd.empty());
  EXPECT_NE(atEnd, ready);
  EXPECT_NE(left, ready);
  EXPECT_NE(left, atEnd);
}

// After a duel the opponent's figure leaves its stand, so a ready opponent is told as one asking for a rematch, not
// as one standing there ready to fight.
TEST(DuelPanel, AfterTheDuelAReadyOpponentAsksForARematch) {
  const Ref<DuelPanel> panel = Panel();
  // The section shown last decides the wording: the same status is set after the countdown and
  // again after the end section, and gives two different terms.
  panel->ShowCountdown();
  panel->SetStatus(DuelPanel::kOpponentReady, false);
  EXPECT_EQ(panel->statusLabel->text(), Localizer::Get(DuelPanel::kOpponentReadyTerm));
  panel->ShowEndSection(false);
  panel->SetStatus(DuelPanel::kOpponentReady, false);
  EXPECT_EQ(panel->statusLabel->text(), Localizer::Get(DuelPanel::kRematchAskedTerm));
  // If both terms were translated alike, the check above could not tell them apart.
  EXPECT_NE(panel->statusLabel->text(), Localizer::Get(DuelPanel::kOpponentReadyTerm));
}

}  // namespace
}  // namespace quenzo
