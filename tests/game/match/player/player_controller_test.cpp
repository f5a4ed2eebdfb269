#include "game/match/player/player_controller.h"

#include <gtest/gtest.h>

#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/text/text_mesh.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/cloak.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/name_tag.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_balance.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_respawn.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_type.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"
#include "support/log_watch.h"
#include "support/test_world.h"

namespace quenzo {

// A player stood dead as the death sequence leaves him, without the match it needs.
struct PlayerDeathForTests {
  static void StandDead(PlayerController& player) { player.set_IsDead(true); }
};

namespace {

// A player that has not woken, so that its rules can be tried without a match around it.
Ref<PlayerController> DormantPlayer() {
  const auto body = InstantiateDormant(Resources::Load<GameObject>(PlayerController::kPrefab));
  return body->GetComponentInChildren<PlayerController>(true);
}

TEST(PlayerArmour, ArmourIsSpentFromHatThenVestThenBase) {
  Storage::SetString(ItemStorageKeys::get_WornArmourKey(), "vest");
  Storage::SetString(ItemStorageKeys::get_WornHatKey(), "hat");
  ItemCategoryTable::armourCache = {{"vest", 5.f}, {"hat", 20.f}};
  PlayerArmour armour;
  armour.base = 10;

  const struct {
    float total, hat, vest, base;
  } steps[] = {{25, 10, 5, 10}, {12, 0, 2, 10}, {5, 0, 0, 5}};
  for (const auto& step : steps) {
    armour.Consume(step.total);
    EXPECT_EQ(PlayerArmour::get_Hat(), step.hat);
    EXPECT_EQ(PlayerArmour::get_Vest(), step.vest);
    EXPECT_EQ(armour.base, step.base);
    EXPECT_EQ(armour.get_Total(), step.total);
  }
}

// A hit is spent on the armour first, and only what the armour cannot take reaches health.
TEST(DamageIntake, AHitEmptiesTheArmourBeforeItReachesHealth) {
  Storage::SetString(ItemStorageKeys::get_WornArmourKey(), "vest");
  Storage::SetString(ItemStorageKeys::get_WornHatKey(), "hat");
  const struct {
    float amount;
    bool protectedBySpawn;
    float health, base;
    bool healthUntouchedFlag;
  } hits[] = {
      {30, false, 100, 5, true},   // 20 from the hat, 5 from the vest, 5 from the base.
      {35, false, 100, 0, false},  // Exactly the armour: health is spared, but the flag counts it as reached.
      {40, false, 95, 0, false},
      {40, true, 100, 10, true},  // Nothing while protected after a respawn.
  };
  for (const auto& hit : hits) {
    ItemCategoryTable::armourCache = {{"vest", 5.f}, {"hat", 20.f}};
    CampaignLevelState::noDamageStar = true;
    const auto player = DormantPlayer();
    player->vitals->health = 100;
    player->vitals->armour.base = 10;
    player->damageIntake->spawnProtected = hit.protectedBySpawn;
    player->damageIntake->ReceiveDamageLocal(HitKind::Normal, 0, "", 0, hit.amount, Vector3::zero);
    EXPECT_EQ(player->vitals->health, hit.health) << hit.amount;
    EXPECT_EQ(player->vitals->armour.base, hit.base) << hit.amount;
    EXPECT_EQ(player->vitals->armour.get_Total() - player->vitals->armour.base, hit.protectedBySpawn ? 25 : 0)
        << hit.amount;
    EXPECT_EQ(CampaignLevelState::noDamageStar, hit.healthUntouchedFlag) << hit.amount;
  }
}

// A copy knows the life that its owner told, which falls at once with a hit dealt on this device and rises only by
// the owner's forced word.
TEST(PlayerVitals, ACopysLifeFallsWithTheHitsDealtHereAndRisesOnlyByItsOwnersWord) {
  const auto player = DormantPlayer();
  PlayerVitals& vitals = *player->vitals;
  player->isMine = false;
  player->death->deathEffectShown = true;
  vitals.SetSyncedLife(true, 13, 4);
  EXPECT_EQ(vitals.syncedLife, 13);
  EXPECT_EQ(vitals.syncedArmour, 4);
  EXPECT_FALSE(player->death->deathEffectShown);

  const struct {
    float life, armour, knownLife, knownArmour;
  } unforced[] = {{15, 5, 13, 4}, {10, 2, 10, 2}, {12, 1, 10, 1}};
  for (const auto& word : unforced) {
    vitals.SetSyncedLife(false, word.life, word.armour);
    EXPECT_EQ(vitals.syncedLife, word.knownLife) << word.life;
    EXPECT_EQ(vitals.syncedArmour, word.knownArmour) << word.life;
  }
  vitals.AddSyncedLife(100);
  EXPECT_EQ(vitals.syncedLife, vitals.get_MaxHealth() + 1);

  player->isMultiplayer = true;  // And not this device's: a copy.
  EXPECT_FALSE(vitals.PredictRemoteDamage(4));
  EXPECT_EQ(vitals.syncedLife, vitals.get_MaxHealth() - 3);
  EXPECT_EQ(vitals.syncedArmour, 0);
  EXPECT_TRUE(vitals.PredictRemoteDamage(100));
  EXPECT_EQ(vitals.syncedLife, 0);
  player->isMultiplayer = false;
}

TEST(MessageFeed, TheFeedKeepsTheNewestThreeAndSurvivesAnUnknownKind) {
  const auto player = DormantPlayer();
  for (const char* text : {"a", "b", "c"})
    player->feed->ShowFeedMessage(text);
  player->feed->feedLineTimers[0] = 1.2f;
  player->feed->AddFeedLineFromTable("d", static_cast<HitKind>(99));

  EXPECT_EQ(player->feed->feedLines[0].killerOrMessage, "d");
  EXPECT_EQ(player->feed->feedLines[0].killSprite, "");
  EXPECT_EQ(player->feed->feedLines[2].killerOrMessage, "b");
  EXPECT_EQ(player->feed->feedLineTimers, (std::array{3.f, 1.2f, 3.f}));
}

TEST(PlayerStatuses, AStatusIsRenewedNotRepeatedAndBadOnesAreIgnored) {
  const auto player = DormantPlayer();
  player->statuses->ApplyStatusLocal(StatusKind::Stunned, 0);
  player->statuses->ApplyStatusLocal(static_cast<StatusKind>(40), 5);
  EXPECT_FALSE(player->statuses->isStunned);

  player->statuses->ApplyStatusLocal(StatusKind::Stunned, 5);
  player->statuses->ApplyStatusLocal(StatusKind::Stunned, 9);
  ASSERT_EQ(player->statuses->timedStatuses.size(), 1u);
  EXPECT_EQ(player->statuses->timedStatuses[0].endTime, Time::time() + 9);
  EXPECT_TRUE(player->statuses->isStunned);

  player->statuses->EndStatusNow(StatusKind::Stunned);
  EXPECT_FALSE(player->statuses->isStunned);
}

TEST(Cloak, TheCloakLastsWhileEitherSourceIsOn) {
  const auto player = DormantPlayer();
  player->isMultiplayer = true;
  player->networkView = player->transform()->root()->GetComponent<NetworkView>();
  player->cloak->Apply(true, true);
  player->cloak->Apply(true, false);
  player->cloak->Apply(false, true);
  EXPECT_FALSE(player->mountRoot->activeSelf());
  player->cloak->Apply(false, false);
  EXPECT_TRUE(player->mountRoot->activeSelf());
}

// A copy of another player: what arrives is only shown.
Ref<PlayerController> CopyOfAnotherPlayer() {
  const auto player = DormantPlayer();
  player->isMultiplayer = true;
  player->networkView = player->transform()->root()->GetComponent<NetworkView>();
  return player;
}

float BodyHeight(const Ref<PlayerController>& player) {
  return player->transform()->root()->Find("BodyCollider")->GetComponent<CapsuleCollider>()->height();
}

TEST(PlayerMounts, TheRideIsThePeacefulScenesAndACopyStandsUpWhenItEnds) {
  const auto player = CopyOfAnotherPlayer();
  const float standing = BodyHeight(player);
  player->mounts->EnterRide();
  EXPECT_FALSE(player->mounts->riding) << "only in the peaceful scene";

  player->sceneIsPeaceful = true;
  player->mounts->EnterRide();
  EXPECT_TRUE(player->mounts->riding);
  EXPECT_FALSE(player->mountRoot->activeSelf());
  EXPECT_TRUE(player->mounts->ride->activeSelf());
  EXPECT_EQ(player->mounts->Body(), player->mounts->ride);
  EXPECT_GT(BodyHeight(player), standing);
  EXPECT_GT(player->nameTag->text->transform()->localPosition().y, PlayerController::kNameHeight);

  player->mounts->LeaveRide();
  EXPECT_FALSE(player->mounts->riding);
  EXPECT_TRUE(player->mountRoot->activeSelf());
  EXPECT_EQ(BodyHeight(player), standing);
  EXPECT_EQ(player->nameTag->text->transform()->localPosition().y, PlayerController::kNameHeight);
}

// A hit on a mounted copy is taken by the mount, whose end gives the figure and its colliders back.
TEST(PlayerMounts, AMountTakesTheHitsUntilItsArmourIsGoneAndOnlyItsOwnEffectEndsIt) {
  const auto player = CopyOfAnotherPlayer();
  const float standing = BodyHeight(player);
  player->mounts->Enter(EffectId::GroundMount, nullptr);
  ASSERT_TRUE(player->mounts->mounted);
  EXPECT_FALSE(player->mountRoot->activeSelf());
  EXPECT_NE(player->heldItem->ActiveWeapon(), player->heldItem->item);
  EXPECT_EQ(player->heldItem->ActiveWeapon(), player->mounts->Weapon());

  player->mounts->Enter(EffectId::FlyingMount, nullptr);
  player->mounts->LeaveEffect(EffectId::FlyingMount);
  EXPECT_TRUE(player->mounts->mounted) << "the other mount's effect leaves this one be";

  const float armour = player->mounts->armour;
  EXPECT_FALSE(player->mounts->TakeDamage(armour - 1));
  EXPECT_TRUE(player->mounts->mounted);
  EXPECT_TRUE(player->mounts->TakeDamage(1));
  EXPECT_FALSE(player->mounts->mounted);
  EXPECT_FALSE(player->mounts->current);
  EXPECT_TRUE(player->mountRoot->activeSelf());
  EXPECT_EQ(BodyHeight(player), standing);
}

TEST(PlayerGadgets, AHealthPackIsKeptAtFullHealthAndHealsNoFurtherThanTheMaximum) {
  const auto player = DormantPlayer();
  const float most = player->vitals->get_MaxHealth();
  const float heal = CatalogueRecord().get_HealAmount();
  const struct {
    float before;
    bool used;
    float after;
  } cases[] = {{most, false, most}, {most - heal / 2, true, most}, {most - 2 * heal, true, most - heal}};
  for (const auto& step : cases) {
    player->vitals->health = step.before;
    EXPECT_EQ(player->gadgets->UseHealthPack(CatalogueRecord()), step.used) << step.before;
    EXPECT_EQ(player->vitals->health, step.after) << step.before;
  }
}

TEST(PlayerGadgets, ABurstThatIsNotArmedBackfiresToAPointOfHealth) {
  const auto player = DormantPlayer();
  player->vitals->health = 80;
  player->gadgets->burstArmed = false;
  player->gadgets->BurstOrBackfire(CatalogueRecord());
  EXPECT_EQ(player->vitals->health, 1);
}

// Offline the body wears the skin chosen in the armoury, pixel sharp, or without one the figure's own.
TEST(PlayerSkin, OfflineTheBodyWearsTheChosenSkinElseItsOwn) {
  const auto player = DormantPlayer();
  player->skin->SetUpMaterials();
  const Ref<Material> body =
      player->transform()->root()->Find("Figure/body")->GetComponent<Renderer>()->sharedMaterial();
  const Ref<Texture> own = body->mainTexture;

  SkinsStore::selectedSkinTexture = nullptr;
  player->skin->WearOfflineSkin();
  EXPECT_EQ(player->skin->texture, own);

  const Ref<Texture2D> chosen = Create<Texture2D>(Image::Filled(2, 2, Color::blue));
  SkinsStore::selectedSkinTexture = chosen;
  player->skin->WearOfflineSkin();
  SkinsStore::selectedSkinTexture = nullptr;
  EXPECT_EQ(player->skin->texture, chosen);
  EXPECT_EQ(body->mainTexture, chosen);
  EXPECT_EQ(chosen->filterMode, FilterMode::Point);
}

// Over a copy's head the name stands aside for a screen plate that shows it, and for the cloak.
TEST(NameTag, ACopysNameShowsUnlessItsPlateOrTheCloakHidesIt) {
  const auto player = CopyOfAnotherPlayer();
  const auto shown = [&] { return player->nameTag->text->gameObject()->activeSelf(); };
  player->nameTag->SetPlayerName("Marble");
  EXPECT_EQ(player->nameTag->text->text, "Marble");
  EXPECT_TRUE(shown());

  player->nameTag->SetOnPlate(true);
  EXPECT_FALSE(shown());
  player->nameTag->SetOnPlate(false);
  EXPECT_TRUE(shown());

  player->cloak->Apply(true, false);
  EXPECT_FALSE(shown());
  player->cloak->Apply(false, false);
  EXPECT_TRUE(shown());

  player->nameTag->SetPlayerName(std::string(65, 'x'));
  EXPECT_EQ(player->nameTag->text->text, "Marble") << "a name longer than 64 letters is refused";
}

TEST(NetworkPlayerLink, TheLocalNetworkLinksTheRecordWhoseViewIdIsTheOneSent) {
  const auto player = DormantPlayer();
  std::vector<Ref<MatchNetworkPlayer>> records;
  for (const int id : {12, 1, 21}) {
    const auto record = GameObject::Create("Network player")->AddComponent<MatchNetworkPlayer>();
    record->gameObject()->set_tag(MatchNetworkPlayer::kTag);
    record->gameObject()->AddComponent<NetworkView>()->set_viewID(id);
    records.push_back(record);
  }
  player->networkLink->LinkByViewId("1");
  EXPECT_EQ(player->networkLink->record, records[1]);
  player->networkLink->LinkByViewId("2");
  EXPECT_EQ(player->networkLink->record, records[1]);
}

// The owner's factors are kept within bounds; a copy takes them from its owner alone, and they scale the hits it takes.
TEST(PlayerBalance, TheFactorsStayInBoundsComeFromTheOwnerAndScaleTheHitsTaken) {
  const auto player = DormantPlayer();
  player->balance->Set(40, 0);
  EXPECT_EQ(player->balance->get_AttackFactor(), 10);
  EXPECT_EQ(player->balance->get_DefenceFactor(), 0.01f);

  player->balance->Apply(2, 4);
  EXPECT_EQ(player->balance->get_AttackFactor(), 2) << "a copy takes what its owner sends";
  EXPECT_EQ(player->balance->get_DefenceFactor(), 4);
  player->isMine = true;
  player->balance->Apply(3, 3);
  EXPECT_EQ(player->balance->get_AttackFactor(), 2) << "the owner's device chooses its own";

  ItemCategoryTable::armourCache = {};
  player->vitals->health = 100;
  player->vitals->armour.base = 0;
  player->damageIntake->spawnProtected = false;
  player->damageIntake->ReceiveDamage(40, HitKind::Normal, 0, Vector3::zero, 0, "");
  EXPECT_EQ(player->vitals->health, 90) << "a defence of 4 takes a quarter of the hit";
}

// The grenades of a match are the stored ones, at least one; what is left is stored again, but the last-standing mode
// lends its own and keeps none.
TEST(GrenadeThrower, AMatchTakesTheStoredGrenadesAndStoresWhatIsLeft) {
  const struct {
    int stored;
    bool lastStanding;
    int taken, thrown, storedAfter;
  } matches[] = {{4, false, 4, 1, 3}, {0, false, 1, 1, 0}, {5, true, 0, 0, 5}};
  for (const auto& match : matches) {
    Storage::SetInt(TieredItemTags::kGrenade, match.stored);
    const auto player = DormantPlayer();
    player->sessionLastStanding = match.lastStanding;
    player->thrower->LoadStored();
    EXPECT_EQ(player->thrower->get_GrenadesLeft(), match.taken) << match.stored;
    player->thrower->set_GrenadesLeft(match.taken - match.thrown);
    player->thrower->SaveStored();
    EXPECT_EQ(Storage::GetInt(TieredItemTags::kGrenade), match.storedAfter) << match.stored;
  }
}

// On a peaceful map the throwing slot holds confetti, stored under its own tag. The way back to the main menu marks the
// match to come as no peaceful one before this match's scene unloads and its player stores what he holds, which is
// still confetti.
TEST(GrenadeThrower, WhatAPeacefulMatchLeavesIsStoredAsConfettiOnTheWayOut) {
  MatchType::Current().OnPeacefulMap = true;
  Storage::SetInt(TieredItemTags::kConfetti, 4);
  Storage::SetInt(TieredItemTags::kGrenade, 2);
  const auto player = DormantPlayer();
  player->sceneIsPeaceful = true;  // As his waking reads it of the match.
  player->thrower->LoadStored();
  EXPECT_EQ(player->thrower->get_GrenadesLeft(), 4);
  player->thrower->set_GrenadesLeft(3);
  MatchType::Current().OnPeacefulMap = false;
  player->thrower->SaveStored();
  EXPECT_EQ(Storage::GetInt(TieredItemTags::kConfetti), 3);
  EXPECT_EQ(Storage::GetInt(TieredItemTags::kGrenade), 2);
}

// The field of view that the options choose reaches the view at once, unless the scope is raised: then it waits for
// the scope to come down. Without an item in hand there is no scope to raise.
TEST(WeaponScope, TheChosenFieldOfViewWaitsWhileTheScopeIsRaised) {
  const auto player = DormantPlayer();
  player->scope->Toggle();
  EXPECT_FALSE(player->scope->IsZoomed());

  player->scope->set_ViewFieldOfView(80);
  EXPECT_EQ(player->playerCamera->fieldOfView, 80);
  player->scope->Set(true);
  player->scope->set_ViewFieldOfView(95);
  EXPECT_EQ(player->playerCamera->fieldOfView, 80);
  EXPECT_EQ(player->scope->get_ViewFieldOfView(), 95);
}

TEST(PlayerRespawn, ARevivedPlayerNeedsItsBody) {
  for (const bool attached : {true, false}) {
    const auto player = DormantPlayer();
    if (!attached) player->transform()->SetParent(nullptr);
    PlayerDeathForTests::StandDead(*player);
    player->respawn->RespawnAtPoint();
    EXPECT_EQ(player->get_IsDead(), !attached) << (attached ? "on its body" : "torn from its body");
  }
}

// A slow-down ends with the life it slowed, on a map with no area to come back to as well.
TEST(PlayerRespawn, ARespawnPutsTheSpeedBackEvenWithNowhereToStand) {
  const auto player = DormantPlayer();
  EquippedItems::SetGlobalFactor(0.4f);
  {
    const ExpectedErrors errors("no area tagged PlayerSpawn");
    player->respawn->Respawn();
  }
  EXPECT_EQ(EquippedItems::get_GlobalFactor(), 1);
}

// An arena has no spawn areas, only the start: a player who comes back there comes back at the start.
TEST(PlayerRespawn, ARespawnInAnArenaComesBackAtTheStart) {
  const Ref<GameObject> world = SpawnObject("map: maps/arenas/ArenaQuarry");
  const std::vector<Ref<GameObject>> starts = GameObject::FindGameObjectsWithTag("PlayerStart");
  ASSERT_EQ(starts.size(), 1u);
  const auto player = DormantPlayer();
  player->itemManager = GameObject::Create("Items")->AddComponent<ItemManager>();
  player->myTransform->set_position({30, 5, 30});
  player->respawn->Respawn();
  EXPECT_LT(Vector3::Distance(player->myTransform->position(), starts[0]->transform()->position()), 0.01f);
  DestroyImmediate(world);
}

// A player is on the list of its own team only, once, however often it is linked or its team changes.
TEST(NetworkPlayerLink, ALinkedPlayerIsOnItsOwnTeamsListOnce) {
  const auto player = DormantPlayer();
  const Ref<GameObject> recordObject = GameObject::CreateDormant("Network player");
  const auto record = recordObject->AddComponent<MatchNetworkPlayer>();
  const auto listsHold = [&](size_t first, size_t second) {
    const Ref<PlayerController> self = player;
    EXPECT_EQ(std::ranges::count(MatchSceneInitializer::teamOnePlayers, self), first);
    EXPECT_EQ(std::ranges::count(MatchSceneInitializer::teamTwoPlayers, self), second);
  };
  record->team = TeamSide::kBlue;
  player->networkLink->Link(recordObject);
  player->networkLink->Link(recordObject);
  listsHold(1, 0);
  EXPECT_EQ(player->networkLink->record, record);
  record->team = TeamSide::kRed;
  player->networkLink->Link(recordObject);
  listsHold(0, 1);
  EXPECT_EQ(player->get_Team(), 2);
}

}  // namespace
}  // namespace quenzo
