#include "game/match/player_parts/name_plate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/resources.h"
#include "engine/ui/drawing/ui_scene.h"
#include "engine/ui/ui_label.h"

namespace quenzo {
namespace {

// Which of the objects under `top` are on, by name.
std::string PartsOn(const Ref<Transform>& top) {
  std::string on;
  for (const Ref<Transform>& child : top->children())
    on += " " + child->gameObject()->name() + (child->gameObject()->activeSelf() ? "+" : "-") + PartsOn(child);
  return on;
}

// Plates held ready for players stay on and show nothing while nobody takes them; a player's name given one shows the
// parts that a plate switched on for him shows, and switches nothing in the interface's lists; one released is off and
// free for anyone again.
TEST(NamePlatePool, APlateHeldReadyNamesAPlayerWithoutChangingTheInterfacesLists) {
  const Ref<NamePlatePool> before = NamePlatePool::instance;
  const Ref<GameObject> pools = Instantiate(Resources::Load<GameObject>("match/name_plates"));
  ASSERT_TRUE(pools);
  const Ref<NamePlatePool> pool = pools->GetComponent<NamePlatePool>();
  ASSERT_TRUE(pool);
  const Ref<GameObject> player = GameObject::Create("Player");
  const Ref<GameObject> other = GameObject::Create("Other");

  // A plate switched on for a player's name the way every plate was before any was held ready.
  const Ref<NamePlate> fresh = pool->TakeNext();
  ASSERT_TRUE(fresh);
  ASSERT_FALSE(fresh->gameObject()->activeSelf());
  fresh->Setup(NamePlateKind::Player, other->transform());
  const std::string freshParts = PartsOn(fresh->transform());
  fresh->Release();

  EXPECT_EQ(pool->HoldReadyForPlayers(3), 3);
  EXPECT_EQ(pool->HoldReadyForPlayers(3), 0) << "held past the count";
  std::vector<Ref<NamePlate>> ready;
  for (const Ref<NamePlate>& plate : pool->get_Plates()) {
    if (plate->IsHeldReady()) ready.push_back(plate);
  }
  ASSERT_EQ(ready.size(), 3u);
  for (int frame = 0; frame < 3; ++frame)
    FrameLoop::Step();
  for (const Ref<NamePlate>& plate : ready) {
    EXPECT_TRUE(plate->gameObject()->activeInHierarchy()) << "a plate held ready was let go with nobody to follow";
    EXPECT_FALSE(plate->IsPlaced());
    EXPECT_EQ(plate->nameLabel->text(), "");
    EXPECT_FALSE(plate->target);
  }

  UIScene& lists = UIScene::Shared();
  lists.Refresh();
  const uint64_t mended = lists.mendings();
  const uint64_t built = lists.wholeBuilds();
  const Ref<NamePlate> taken = pool->TakeForPlayer();
  ASSERT_TRUE(taken);
  EXPECT_TRUE(taken->IsHeldReady());
  taken->Setup(NamePlateKind::Player, player->transform());
  lists.Refresh();
  EXPECT_EQ(lists.mendings(), mended) << "naming a player on a plate held ready mended the interface's lists";
  EXPECT_EQ(lists.wholeBuilds(), built);
  EXPECT_FALSE(taken->IsHeldReady());
  EXPECT_EQ(taken->target, player->transform());
  EXPECT_EQ(PartsOn(taken->transform()), freshParts);
  EXPECT_NE(pool->TakeForPlayer(), taken) << "a plate in use was handed out again";

  taken->Release();
  EXPECT_FALSE(taken->gameObject()->activeSelf());
  EXPECT_FALSE(taken->IsHeldReady());
  EXPECT_EQ(pool->HoldReadyForPlayers(3), 1) << "no other was held ready in the released one's stead";

  DestroyImmediate(player);
  DestroyImmediate(other);
  DestroyImmediate(pools);
  NamePlatePool::instance = before;
}

// The plate of a player who has gone is held ready again while fewer than the room wants are, and the player who comes
// in his place takes it without the interface's lists being mended; past that count it is switched off as before.
TEST(NamePlatePool, APlateWhosePlayerHasGoneIsHeldReadyForTheNextWhileTheRoomWantsIt) {
  const Ref<NamePlatePool> before = NamePlatePool::instance;
  const Ref<GameObject> pools = Instantiate(Resources::Load<GameObject>("match/name_plates"));
  ASSERT_TRUE(pools);
  const Ref<NamePlatePool> pool = pools->GetComponent<NamePlatePool>();
  ASSERT_TRUE(pool);
  const auto heldReady = [&] {
    return std::ranges::count_if(pool->get_Plates(), [](const Ref<NamePlate>& plate) { return plate->IsHeldReady(); });
  };

  ASSERT_EQ(pool->HoldReadyForPlayers(2), 2);
  const Ref<GameObject> first = GameObject::Create("First");
  const Ref<GameObject> second = GameObject::Create("Second");
  const Ref<NamePlate> firstPlate = pool->TakeForPlayer();
  firstPlate->Setup(NamePlateKind::Player, first->transform());
  const Ref<NamePlate> secondPlate = pool->TakeForPlayer();
  ASSERT_NE(secondPlate, firstPlate);
  secondPlate->Setup(NamePlateKind::Player, second->transform());
  ASSERT_EQ(heldReady(), 0);

  DestroyImmediate(first);
  FrameLoop::Step();
  EXPECT_TRUE(firstPlate->gameObject()->activeSelf()) << "the plate of the player who left was switched off";
  EXPECT_TRUE(firstPlate->IsHeldReady());
  EXPECT_EQ(firstPlate->kind, NamePlateKind::Free);
  EXPECT_EQ(firstPlate->nameLabel->text(), "");
  EXPECT_FALSE(firstPlate->IsPlaced());

  UIScene& lists = UIScene::Shared();
  lists.Refresh();
  const uint64_t mended = lists.mendings();
  const Ref<GameObject> third = GameObject::Create("Third");
  const Ref<NamePlate> thirdPlate = pool->TakeForPlayer();
  EXPECT_EQ(thirdPlate, firstPlate) << "the player in the leaver's place did not take the plate held for him";
  thirdPlate->Setup(NamePlateKind::Player, third->transform());
  lists.Refresh();
  EXPECT_EQ(lists.mendings(), mended) << "the player in the leaver's place mended the interface's lists";

  // Where the room wants one held and none is, of two players gone in one frame one plate is held, the other off.
  pool->HoldReadyForPlayers(1);
  EXPECT_EQ(heldReady(), 1);
  for (const Ref<NamePlate>& plate : pool->get_Plates()) {
    if (plate->IsHeldReady()) plate->Release();
  }
  DestroyImmediate(second);
  DestroyImmediate(third);
  FrameLoop::Step();
  EXPECT_EQ(heldReady(), 1);
  EXPECT_NE(secondPlate->gameObject()->activeSelf(), thirdPlate->gameObject()->activeSelf());

  DestroyImmediate(pools);
  NamePlatePool::instance = before;
}

}  // namespace
}  // namespace quenzo
