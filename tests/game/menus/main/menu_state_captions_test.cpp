/*
 * Spawns menu captions from text and steps one frame, after which the badges show what the static
 * unread count gives them and the title has reacted to the static match mode.
 */
#include "game/menus/main/menu_state_captions.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_label.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/online/social_data/dated_entry_store.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

TEST(SocialBadge, CountsWhatItIsAskedToAndHidesAtZeroWhileItsLabelStillReadsIt) {
  // The badge starts inactive here and active in the second object, so both checks need the
  // component to change something.
  const Ref<GameObject> both = SpawnObject(R"(
name: Both
SocialBadge: {countMessages: true, countRequests: true, badge: Badge, countLabel: Badge/Count}
children:
  - {name: Badge, active: false, children: [{name: Count, UILabel: {text: ""}}]}
)");
  const Ref<GameObject> requests = SpawnObject(R"(
name: Requests
SocialBadge: {countRequests: true, badge: Badge, countLabel: Count}
children:
  - {name: Badge}
  - {name: Count, UILabel: {text: ""}}
)");
  DatedEntryStore::unreadCount = 2;
  FrameLoop::Step();
  EXPECT_TRUE(both->transform()->Find("Badge")->gameObject()->activeSelf());
  EXPECT_EQ(both->transform()->Find("Badge/Count")->GetComponent<UILabel>()->text(), "2");
  // Only requests are counted here, so the 2 unread entries leave it at 0. Its label stands beside
  // the badge, not under it, and stays in view.
  EXPECT_FALSE(requests->transform()->Find("Badge")->gameObject()->activeSelf());
  EXPECT_EQ(requests->transform()->Find("Count")->GetComponent<UILabel>()->text(), "0");
}

TEST(ModeTitleLabel, ATeamModeHidesTheTitleAndItsCompanion) {
  // Set before the spawn, so the title's first frame already sees this mode.
  MatchModeState::set_CurrentMode(4);
  const Ref<GameObject> title = SpawnObject(R"(
name: Title
UILabel: {text: "Title"}
ModeTitleLabel: {companion: Companion}
children: [{name: Companion}]
)");
  const Ref<GameObject> companion = title->transform()->Find("Companion")->gameObject();
  FrameLoop::Step();
  EXPECT_FALSE(title->activeSelf());
  EXPECT_FALSE(companion->activeSelf());
}

}  // namespace
}  // namespace quenzo
