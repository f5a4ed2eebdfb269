#include "game/match/hud/play_preparation.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/resources.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_rect.h"
#include "game/match/hud/match_hud.h"
#include "game/match/killer/opponent_info_window.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_type.h"
#include "game/progression/appearance/character_preview.h"

namespace quenzo {
namespace {

// The HUD cloned as the match loads is the one the local body takes: asleep until then, woken where it is put, handed
// out once; and one that no body took goes with the match.
TEST(PlayPreparation, TheHudClonedAheadWakesWhenTakenAndIsHandedOutOnce) {
  MatchHud::Instance = nullptr;
  PlayPreparation::LoadAhead();
  EXPECT_FALSE(MatchHud::Instance) << "the HUD cloned ahead woke before it was taken";

  const Ref<GameObject> hud = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(hud);
  EXPECT_TRUE(hud->activeInHierarchy());
  EXPECT_EQ(hud->transform()->position(), MatchHud::kPosition);
  ASSERT_TRUE(MatchHud::Instance);
  EXPECT_EQ(MatchHud::Instance->transform()->root(), hud->transform());
  EXPECT_FALSE(PlayPreparation::TakeHud(MatchHud::kPosition));

  PlayPreparation::LoadAhead();
  PlayPreparation::DropHud();
  EXPECT_FALSE(PlayPreparation::TakeHud(MatchHud::kPosition));
  DestroyImmediate(hud);
}

// The killer's window built as the match loads stays hidden with its figure made; the HUD takes it among its windows
// and prepares no other, and one that no HUD took goes with the match.
TEST(PlayPreparation, TheKillerWindowBuiltAheadIsTheOneTheHudTakes) {
  LocalPlayerFlags::Current().watchingKiller = false;
  ASSERT_TRUE(PlayPreparation::BuildKillerPanelAhead());
  ASSERT_TRUE(PlayPreparation::HoldsKillerPanel());
  PlayPreparation::LoadAhead();
  const Ref<GameObject> hud = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(hud && MatchHud::Instance);
  const size_t before = FindObjectsOfType<OpponentInfoWindow>(true).size();
  const Ref<OpponentInfoWindow> panel = MatchHud::Instance->get_KillerPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(FindObjectsOfType<OpponentInfoWindow>(true).size(), before) << "the HUD made a window of its own";
  EXPECT_FALSE(PlayPreparation::HoldsKillerPanel());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->transform()->parent(), MatchHud::Instance->get_LazyPanelParent());
  EXPECT_EQ(MatchHud::Instance->get_KillerPanel(), panel);
  EXPECT_TRUE(panel->GetComponentInChildren<CharacterPreview>(true)) << "the killer's figure was not made ahead";
  DestroyImmediate(hud);

  const auto windows = [] { return FindObjectsOfType<OpponentInfoWindow>(true).size(); };
  const size_t withNone = windows();
  ASSERT_TRUE(PlayPreparation::BuildKillerPanelAhead());
  ASSERT_TRUE(PlayPreparation::BuildKillerPanelAhead());
  EXPECT_EQ(windows(), withNone + 1) << "a window built again left the last one behind";
  PlayPreparation::DropKillerPanel();
  EXPECT_FALSE(PlayPreparation::HoldsKillerPanel());
  EXPECT_EQ(windows(), withNone);
}

// In a match the HUD lays the killer's window out where it shows, a while after it comes: the first death's window
// then shows each of its rectangles where they stood, and its frame only follows what the killer's details change.
TEST(PlayPreparation, TheKillerWindowIsLaidOutAheadWhereItShows) {
  LocalPlayerFlags::Current().watchingKiller = false;
  const bool wasMultiplayer = std::exchange(MatchType::Current().IsMultiplayer, true);
  ASSERT_TRUE(PlayPreparation::BuildKillerPanelAhead());
  PlayPreparation::LoadAhead();
  const Ref<GameObject> hud = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(hud && MatchHud::Instance);
  FrameLoop::StepFor(4);
  const Ref<OpponentInfoWindow> panel = MatchHud::Instance->get_KillerPanel();
  ASSERT_TRUE(panel);
  const std::vector<Ref<UIRect>> rects = panel->GetComponentsInChildren<UIRect>(true);
  std::vector<Rect> before;
  for (const Ref<UIRect>& rect : rects)
    before.push_back(rect->RectIn(hud->transform()));

  LocalPlayerFlags::Current().watchingKiller = true;
  panel->gameObject()->SetActive(true);
  FrameLoop::Step();
  int moved = 0;
  for (size_t k = 0; k < rects.size(); ++k) {
    if (!rects[k]->gameObject()->activeInHierarchy() || !rects[k]->isAnchored()) continue;
    const Rect now = rects[k]->RectIn(hud->transform());
    if (now != before[k]) {
      ++moved;
      ADD_FAILURE() << rects[k]->transform()->Path() << " moved as the window showed";
    }
  }
  EXPECT_EQ(moved, 0);
  panel->Hide();
  MatchType::Current().IsMultiplayer = wasMultiplayer;
  DestroyImmediate(hud);
}

// The bars' badges pop and shrink as health and armour change: each of their pictures at each step of its size is
// kept aside as the match loads, outside the sheet, so that no frame of play paints one.
TEST(PlayPreparation, KeepsTheBarsBadgesAheadAtEachStepOfTheirSize) {
  UISheet& sheet = UISheet::Shared();
  sheet.DropKept();
  PlayPreparation::PaintAhead();
  // Three hearts and six shields at four steps of size, less what the sheet holds already.
  EXPECT_GE(sheet.keptWaiting(), 9 * 3);
  PlayPreparation::DropHud();
  EXPECT_EQ(sheet.keptWaiting(), 0);
}

// The streak badges' atlas comes with the player prefab, which start-up loads, and is painted only behind the match's
// loading screen, so that neither start-up nor the first badge shown paints it.
TEST(PlayPreparation, PaintsThePlayersBadgeAtlasAhead) {
  const Ref<UIAtlas> badges = Resources::Load<UIAtlas>("match/streak_badges");
  ASSERT_TRUE(badges);
  PlayPreparation::LoadAhead();
  EXPECT_TRUE(badges->painted());
  PlayPreparation::DropHud();
}

}  // namespace
}  // namespace quenzo
