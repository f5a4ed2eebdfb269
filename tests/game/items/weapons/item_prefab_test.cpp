/*
 * Drives single items without a running match: who holds them, how their spread grows and settles,
 * how far their damage table reaches and what an override replaces. Some tests need only a bare
 * component with a name, others the prefab of a default weapon. Several answers depend on shared
 * state in MatchType, Storage and RemoteSettings, which is therefore set before the item is made.
 */
#include "game/items/weapons/item_prefab.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/weapons/item_model_data.h"
#include "game/match/player/player_controller.h"
#include "game/match/state/match_type.h"
#include "game/online/config/remote_settings.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The name ends as an instantiated object's does, so an item made as "stick(Clone)" must still
// find the settings kept under "stick".
Ref<ItemPrefab> BareItem(const std::string& name) {
  return GameObject::Create(name + "(Clone)")->AddComponent<ItemPrefab>();
}

// Placed off the origin, so that a part left at the origin cannot pass for one that stands where
// the item does.
Ref<ItemPrefab> Held(ItemTagTable::Role role) {
  return Instantiate(ItemRegistry::LoadWeaponComponentOfTag(ItemTagTable::Tag(role)), Vector3(5, 1, 0),
                     Quaternion::identity);
}

// The holder of an item is kept from frame to frame, and follows the item when it is handed to other hands.
TEST(ItemPrefab, TheHolderIsTheOneWhoseHandsTheItemIsIn) {
  MatchType::Current().IsMultiplayer = true;
  MatchType::Current().IsInternetMatch = true;
  // The body is made inactive, so the search has to be told with true to include inactive objects.
  const auto dormantPlayer = [] {
    const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
    return body->GetComponentInChildren<PlayerController>(true);
  };
  const Ref<PlayerController> first = dormantPlayer();
  const Ref<PlayerController> second = dormantPlayer();
  const Ref<ItemPrefab> pistol = Held(ItemTagTable::kDefaultBackup);

  pistol->transform()->SetParent(first->transform());
  pistol->PlayRemoteIdleAnimation();
  EXPECT_EQ(pistol->holderController, first);
  // A second call under the same parent must keep the holder that the first one found.
  pistol->PlayRemoteIdleAnimation();
  EXPECT_EQ(pistol->holderController, first);

  pistol->transform()->SetParent(second->transform());
  pistol->PlayRemoteIdleAnimation();
  EXPECT_EQ(pistol->holderController, second) << "still the hands it was taken from";

  pistol->transform()->SetParent(nullptr);
  pistol->PlayRemoteIdleAnimation();
  EXPECT_FALSE(pistol->holderController) << "held by nobody";
}

TEST(ItemPrefab, SpreadRisesToItsCapAndSettlesAgain) {
  const Ref<ItemPrefab> pistol = Held(ItemTagTable::kDefaultBackup);
  pistol->AddRecoil();
  EXPECT_FLOAT_EQ(pistol->currentSpread, 1.7f);
  // The first shot took the spread from 1 to 1.7. Six such steps would reach 5.2, so the 4.2
  // expected below is the cap.
  for (int shot = 0; shot < 5; ++shot) {
    pistol->AddRecoil();
  }
  EXPECT_FLOAT_EQ(pistol->currentSpread, 4.2f);

  FrameLoop::Step();
  // One frame must bring the spread down, but only a little: it stays between 4 and 4.2.
  EXPECT_LT(pistol->currentSpread, 4.2f);
  EXPECT_GT(pistol->currentSpread, 4);
  for (int frame = 0; frame < 600; ++frame) {
    FrameLoop::Step();
  }
  // Compared exactly, so the spread has to land on 1 and not merely come near it.
  EXPECT_EQ(pistol->currentSpread, 1);
}

TEST(ItemPrefab, WithoutACompanionItHasNoPartsAndItsSpreadStaysANumber) {
  const Ref<ItemPrefab> item = BareItem("stick");
  // With no recovery a division by it could give NaN, which equals nothing and would fail the
  // comparison with 1 below.
  item->spreadRecovery = 0;
  item->AddRecoil();
  FrameLoop::Step();
  EXPECT_EQ(item->currentSpread, 1);
  EXPECT_FALSE(item->get_AnimationHost());
  EXPECT_FALSE(item->get_ZoomOutSound());
}

TEST(ItemPrefab, TheServersTableStopsAtTheStoredLevel) {
  RemoteSettings::ItemDamageByTier["stick"] = {1, 2, 3, 4, 5, 6};
  // A level opens the entries up to its own index and repeats the last one after that: level 2
  // gives 1, 2, 3 and then 3 again. Level 9 lies past the table's end and gives it whole.
  const std::pair<int, std::vector<float>> cases[] = {
      {0, {1, 1, 1, 1, 1, 1}}, {2, {1, 2, 3, 3, 3, 3}}, {9, {1, 2, 3, 4, 5, 6}}};
  for (const auto& [level, damage] : cases) {
    Storage::SetInt("upgradeLevel.stick", level);
    const Ref<ItemPrefab> item = BareItem("stick");
    // Until useStoredLevels is set, the whole table comes back whatever level is stored, so its
    // last value is 6 in all three cases.
    EXPECT_EQ(item->GetStoredLevels().back(), 6);
    item->useStoredLevels = true;
    EXPECT_EQ(item->GetStoredLevels(), damage);
  }
}

TEST(ItemPrefab, OnlyAToyOnAPeacefulMapHasAnOverride) {
  MatchType::Current().OnPeacefulMap = true;
  const Ref<ItemPrefab> toy = Held(ItemTagTable::kPeacefulMelee);
  toy->SetOverrideActive(true);
  EXPECT_EQ(toy->get_AnimationHost(), toy->get_OverrideObject());
  EXPECT_FALSE(toy->get_Data()->modelRoot->activeSelf());
  EXPECT_EQ(toy->get_ShotSound(), toy->overrideRecord->shotSound);
  // The override brings its own shot sound, but the reload sound still comes from the item's data.
  EXPECT_EQ(toy->get_ReloadSound(), toy->get_Data()->reloadSound);

  const Ref<ItemPrefab> knife = Held(ItemTagTable::kDefaultMelee);
  knife->SetOverrideActive(true);
  // The knife has nothing to switch to, so the same call must leave its own model showing.
  EXPECT_TRUE(knife->get_AnimationHost()->activeSelf());
  EXPECT_EQ(knife->get_Data()->transform()->position(), knife->transform()->position());
}

}  // namespace
}  // namespace quenzo
