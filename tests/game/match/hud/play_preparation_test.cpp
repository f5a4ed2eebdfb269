#include "game/match/hud/play_preparation.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_atlas.h"
#include "game/match/hud/match_hud.h"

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
