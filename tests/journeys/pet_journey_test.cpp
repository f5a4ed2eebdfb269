// The pet that follows its owner into matches, the eggs it hatches from, the reward box and the daily rewards.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/base/clock.h"
#include "engine/base/enum_names.h"
#include "engine/device/key_value_file.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_time.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_progress_bar.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/json/json.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/items/pets/definition_table.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/localization/localizer.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_tabs.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/settings/item_overrides.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/pets/pet_effects.h"
#include "game/progression/pets/pet_hatch_window.h"
#include "game/progression/pets/pet_tap_reaction.h"
#include "game/progression/premium/premium_window.h"
#include "game/progression/rewards/daily_reward_ladder.h"
#include "game/progression/rewards/daily_reward_popup.h"
#include "game/progression/rewards/free_box_indicator.h"
#include "game/progression/rewards/gift_egg_window.h"
#include "game/progression/rewards/lobby_gift.h"
#include "game/progression/rewards/reward_box.h"
#include "game/progression/rewards/reward_box_screen.h"
#include "game/progression/rewards/reward_chest_model.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"
#include "support/journey.h"
#include "support/layout.h"
#include "support/matches.h"

namespace quenzo {
namespace {

// A trained player who owns one pet of the family and has it selected.
TestProfile WithPet(const std::string& family, TestProfile profile = TrainedProfile()) {
  return profile.Prepared([family] {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    pets->AddPet(family);
    pets->SetSelection(pets->FindPetById(family)->id);
  });
}

Ref<PetBehaviour> OwnPet() {
  const Ref<PlayerController> player = PlayerController::Local();
  return player ? player->petKeeper->get_Pet() : nullptr;
}

Ref<PetBehaviour> OthersPet() {
  for (const Ref<GameObject>& object : MatchSceneInitializer::petObjects) {
    const Ref<PetBehaviour> pet = object ? object->GetComponent<PetBehaviour>() : nullptr;
    if (pet && !pet->get_IsMine()) return pet;
  }
  return nullptr;
}

// An arena without enemies, so that nothing but the script harms the player or draws the pet away.
void BeginQuietArena(Game& game) {
  BeginArena(game);
  WaveSpawner::Instance->set_enabled(false);
  for (const Ref<GameObject>& enemy : MatchSceneInitializer::creatureObjects) {
    if (enemy) Destroy(enemy);
  }
  game.Step();
}

// One egg of the device's clock, kept ready to hatch.
void SaveAReadyEgg() {
  EggStateList saved;
  saved.states.push_back({.id = EggsManager::kDeviceClockEggId, .counter = 1, .startTime = 1, .ready = true});
  Storage::SetString(EggsManager::kEggsStorageKey, saved.ToString());
}

// Once the ready egg is in, taps the menu's Eggs button and waits for the hatching window it opens.
Ref<PetHatchWindow> OpenTheReadyEgg(Game& game) {
  game.WaitUntil("the ready egg", [] { return !EggsManager::get_Instance()->GetEggsMatchingSecondFilter().empty(); });
  game.Tap("Eggs");
  game.WaitUntil("the hatch window", [] { return static_cast<bool>(FindObjectOfType<PetHatchWindow>()); });
  return FindObjectOfType<PetHatchWindow>();
}

class PetJourney : public Journey {};

TEST_F(PetJourney, APetFollowsItsOwnerIsKilledAndComesBackAfterItsDelay) {
  Play(WithPet("puppy").StartingIn("Blank"), [](Game& game) {
    BeginQuietArena(game);
    game.WaitUntil("the pet", [] { return OwnPet() && OwnPet()->get_Definition(); });
    const Ref<PetBehaviour> pet = OwnPet();
    const Ref<PlayerController> owner = PlayerController::Local();
    EXPECT_FLOAT_EQ(pet->get_Health(), pet->get_Definition()->get_MaxHealth());

    // It keeps up with its owner, who walks off.
    game.Wait(1);
    const Vector3 start = owner->myTransform->position();
    owner->myTransform->set_position(start + owner->myTransform->forward() * 6);
    game.WaitUntil(
        "the pet at its owner's side",
        [&] { return Vector3::Distance(pet->transform()->position(), owner->myTransform->position()) < 4; }, 10);
    owner->myTransform->set_rotation(
        Quaternion::LookRotation(pet->transform()->position() - owner->myTransform->position()));
    owner->playerCamera->transform()->set_localRotation(Quaternion::Euler(12, 0, 0));
    game.Wait(0.1f);
    game.Screenshot("pet_follows");

    // Without the settings' own numbers for the family, a pet has 9 health and comes back after 4 s.
    const std::string id = pet->get_Definition()->Id;
    ItemOverrides::MaxHealthOverrides.erase(id);
    ItemOverrides::ReviveDelayOverrides.erase(id);
    EXPECT_FLOAT_EQ(pet->get_MaxHealth(), 9);
    EXPECT_FLOAT_EQ(pet->GetRespawnDelay(), 4);
    game.WaitUntil("the end of its protection", [&] { return !pet->revival.IsProtected(); }, 10);
    pet->ApplyDamage(nullptr, HitKind::Normal, 9);
    EXPECT_FALSE(pet->get_IsAlive());
    game.WaitUntil("the death effect", [&] { return pet->get_DeathEffect()->IsShown(); }, 5);
    game.WaitUntil("the end of the death effect", [&] { return !pet->get_DeathEffect()->IsShown(); }, 5);
    const double gone = Time::realtimeSinceStartup();
    // The HUD shows it down, and fills its revive bar: three quarters with a second to go.
    game.WaitUntil("a second to its return", [&] { return pet->get_RemainingReviveTime() <= 1; }, 10);
    game.Step();
    const Ref<Transform> status = game.Find("PetStatus/Shown")->transform();
    EXPECT_NEAR(status->Find("Revive")->GetComponent<UIProgressBar>()->value(), 0.75f, 0.02f);
    EXPECT_NE(status->Find("Icon")->GetComponent<UITexture>()->color(), Color::white);
    EXPECT_FALSE(status->Find("Health")->gameObject()->activeSelf());
    game.WaitUntil("its return", [&] { return pet->get_IsAlive(); }, 10);
    EXPECT_GE(Time::realtimeSinceStartup() - gone, 3.9);
    EXPECT_LE(Time::realtimeSinceStartup() - gone, 4.3);
    EXPECT_FLOAT_EQ(pet->get_Health(), 9);
    game.WaitUntil(
        "the pet beside its owner",
        [&] { return Vector3::Distance(pet->transform()->position(), owner->myTransform->position()) < 4; }, 5);
  });
}

void HoldFire(bool held) {
  Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (!controls) controls = GameObject::CreateDormant("Controls")->AddComponent<TouchControls>();
  controls->fireRequested = held;
}

void EnterDuel(Game& game, bool local, bool host) {
  if (local) {
    host ? HostLanMatch(game, GameMode::kFreeForAll) : JoinLanMatch(game, GameMode::kFreeForAll);
  } else {
    host ? HostOnlineMatch(game, GameMode::kFreeForAll) : JoinOnlineMatch(game, GameMode::kFreeForAll);
  }
  EnterPlay(game);
  game.WaitUntil("both bodies", [] { return MatchSceneInitializer::players.size() == 2; });
}

// The owner stands still with its pet; the other player sees the pet, and shoots it until it falls.
void OwnerOfThePet(Game& game, bool local) {
  EnterDuel(game, local, true);
  game.WaitUntil("the pet", [] { return OwnPet() && OwnPet()->get_IsAlive(); });
  const Ref<PetBehaviour> pet = OwnPet();
  // The first spawn area of the map is clear of walls and faces open ground.
  const Ref<Transform> clearing = GameObject::FindGameObjectsWithTag("PlayerSpawn").at(0)->transform();
  PlayerController::Local()->myTransform->set_position(clearing->position());
  PlayerController::Local()->myTransform->set_rotation(clearing->rotation());
  pet->SnapToFollowPoint();
  game.WaitUntil("the pet at rest",
                 [&] { return pet->CurrentStateId() == PetStateId::Guard && !pet->motion.IsMoving(); });
  game.Cue("pet ready");
  game.WaitUntil("the pet's death", [&] { return !pet->get_IsAlive(); }, 30);
  game.WaitUntil("its death clip and puff", [&] { return pet->CurrentStateId() == PetStateId::AwaitRespawn; }, 10);
  game.Cue("pet dead");
  game.AwaitCue("seen");
}

void HunterOfThePet(Game& game, bool local) {
  EnterDuel(game, local, false);
  game.AwaitCue("pet ready");
  game.WaitUntil("the other's pet",
                 [] { return OthersPet() && OthersPet()->get_IsAlive() && OthersPet()->get_Owner(); });
  const Ref<PetBehaviour> pet = OthersPet();
  // The owner's figure was told which pet it walks with.
  const Ref<PlayerAppearance> look = pet->get_Owner()->appearance;
  game.WaitUntil("the pet's name on the owner's figure", [&] { return look && !look->petId.empty(); });
  EXPECT_EQ(DefinitionCollection::Normalise(look->petId), "wolf");
  // A copy plays its owner's pet back from a buffer, most of a second behind.
  game.Wait(1.5f);
  const Ref<PlayerController> me = PlayerController::Local();
  const Vector3 target = pet->transform()->position();
  const Vector3 ahead = pet->get_Owner()->myTransform->forward();
  const Vector3 place = target + Vector3{ahead.x, 0, ahead.z}.normalized() * 5 + Vector3{0, 1, 0};
  me->myTransform->set_position(place);
  me->myTransform->set_rotation(Quaternion::LookRotation(Vector3(target.x - place.x, 0, target.z - place.z)));
  game.Step();
  const Vector3 eye = me->playerCamera->transform()->position();
  me->playerCamera->transform()->set_rotation(Quaternion::LookRotation(target + Vector3{0, 0.3f, 0} - eye));
  game.Wait(0.2f);
  game.Screenshot("pet_seen_by_another");
  HoldFire(true);
  game.WaitUntil("the pet's fall", [&] { return !pet->get_IsAlive(); }, 20);
  HoldFire(false);
  game.AwaitCue("pet dead");
  game.WaitUntil("the pet hidden", [&] { return pet->transform()->position().y < -1000; }, 10);
  game.Cue("seen");
}

// The pet beside the player's figure in the lobby hops at a tap, not at a drag, once at a time, and not while the
// menu's cover or a window hides it.
TEST_F(PetJourney, TheLobbysPetHopsAtATapButNotAtADragOrUnderAWindow) {
  Play(WithPet("puppy"), [](Game& game) {
    game.WaitUntil("the figure's pet", [] {
      const Ref<LobbySceneObject> lobby = LobbySceneObject::Instance;
      return lobby && lobby->get_Preview() && lobby->get_Preview()->get_PetObject() && PetTapReaction::CanInteract();
    });
    const Ref<GameObject> petObject = LobbySceneObject::Instance->get_Preview()->get_PetObject();
    const Ref<PetTapReaction> tap = petObject->GetComponent<PetTapReaction>();
    ASSERT_TRUE(tap && tap->enabled());
    const Ref<PetBehaviour> pet = tap->get_Pet();
    ASSERT_TRUE(pet);
    const auto pointOnPet = [&] {
      const Vector3 seen = Camera::main()->WorldToScreenPoint(petObject->transform()->position() + Vector3{0, 0.3f, 0});
      return Vector2{seen.x, seen.y};
    };
    // While the menu gets ready its cover hides the pet, which a tap there leaves be.
    ASSERT_TRUE(game.Sees("Getting ready..."));
    game.TapAt(pointOnPet());
    game.Step();
    EXPECT_FALSE(tap->get_Reacting()) << "the pet hopped under the cover";
    game.WaitUntil("the menu", [&] { return !game.Sees("Getting ready..."); });
    game.Wait(0.5f);
    const Vector2 point = pointOnPet();
    game.Screenshot("lobby_pet");

    game.Drag(point, point + Vector2{11, 0}, 0.1f);  // Travels too far to be a tap.
    game.Step();
    EXPECT_FALSE(tap->get_Reacting());

    game.TapAt(point);
    game.Step();
    ASSERT_TRUE(tap->get_Reacting());
    EXPECT_TRUE(pet->parts.get_Animation()->IsPlaying(PetTapReaction::kTapClip));
    game.Wait(0.1f);
    game.Screenshot("lobby_pet_hop");
    game.TapAt(point);  // During the hop: nothing new.
    game.WaitUntil("the hop's end", [&] { return !tap->get_Reacting(); }, 5);
    EXPECT_EQ(pet->clipTable.NameOf(PetClipKind::IdleVariant), "Bored");
    EXPECT_TRUE(pet->parts.get_Animation()->IsPlaying("Bored"));

    game.Tap("Quests");  // A window over the lobby.
    game.WaitUntil("the quests' window", [] { return !PetTapReaction::CanInteract(); });
    game.TapAt(point);
    game.Step();
    EXPECT_FALSE(tap->get_Reacting());
  });
}

TEST_F(PetJourney, ANewPlayersFreeBoxPaysTheStarterPrizeAndComesBackInFourHours) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
    const Ref<RewardBox> box = RewardBox::get_Instance();
    EXPECT_EQ(RewardBox::GetStarterOpeningsLeft(), EconomyRules::Get().starterBoxOpenings);
    // A new player's first free box is ready a second after the server's time is known.
    const int64_t waited = ServerClock::get_ServerTimeSeconds() - Storage::GetInt(RewardBox::kFreeBoxStartKey);
    EXPECT_GE(waited, EconomyRules::Get().freeRewardBoxSeconds);
    EXPECT_LE(waited, EconomyRules::Get().freeRewardBoxSeconds + 2);
    // The lobby's chest opens its lid at the tap, and shuts it when the screen closes.
    int lidOpened = 0;
    int lidShut = 0;
    RewardChestModel::Opened.Add([&] { ++lidOpened; });
    RewardChestModel::Closed.Add([&] { ++lidShut; });
    game.Tap("Reward box");
    game.WaitUntil("the chest open", [&] { return lidOpened == 1; }, 3);
    game.WaitUntil("the prizes", [] {
      const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance();
      return screen && screen->get_IsVisible() && !screen->get_Strip()->get_Cells().empty();
    });
    game.Wait(0.5f);
    game.Screenshot("reward_box_screen");
    // A row that the view holds shows whole, centred in it.
    const Ref<RewardPrizeStrip> strip = RewardBoxScreen::get_Instance()->get_Strip();
    const auto& cells = strip->get_Cells();
    if (cells.size() <= 7) {
      const float shift = strip->gridParent->transform()->localPosition().x;
      const float left = cells.front()->transform()->localPosition().x + shift;
      const float right = cells.back()->transform()->localPosition().x + shift;
      EXPECT_NEAR(left, -right, 1);
      EXPECT_LE(right, 466 - 66);  // Half the view, less half a cell.
    }
    const int coins = game.Coins();
    const int gems = game.Gems();
    game.Tap("Open");
    const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance();
    game.WaitUntil("the prize", [&] { return screen->get_Phase() == RewardBoxScreen::OpeningPhase::PrizeShown; }, 10);
    game.Screenshot("reward_box_prize");
    const std::shared_ptr<RewardBoxPrize> prize = screen->get_RevealCell()->get_Prize();
    ASSERT_TRUE(prize);
    const RewardKind kind = prize->get_Kind();
    const RewardKindOverride* starter = box->FindKindOverride(kind);
    ASSERT_TRUE(starter) << "a starter opening gave " << EnumName(kind);
    EXPECT_EQ(prize->get_Count(), starter->count);
    if (kind == RewardKind::Coins) EXPECT_EQ(game.Coins(), coins + starter->count);
    if (kind == RewardKind::Gems) EXPECT_EQ(game.Gems(), gems + starter->count);
    EXPECT_EQ(RewardBox::GetStarterOpeningsLeft(), EconomyRules::Get().starterBoxOpenings - 1);
    EXPECT_FALSE(box->CanOpen());
    EXPECT_NEAR(box->get_SecondsLeft(), EconomyRules::Get().freeRewardBoxSeconds, 5);

    game.Tap("Click to carry on");
    game.WaitUntil(
        "the box at rest",
        [&] { return screen->get_Phase() == RewardBoxScreen::OpeningPhase::Idle && !RewardBoxScreen::isOpening; }, 10);
    const auto& row = box->get_Prizes();
    const auto same = std::ranges::find(row, kind, &RewardBoxPrize::get_Kind);
    ASSERT_NE(same, row.end());
    EXPECT_TRUE((*same)->opened) << "the kind just won can come again";
    game.Screenshot("reward_box_after");
    // Moving the device's clock five hours on brings the next free box no nearer: it waits by the server's clock.
    Clock::Simulate(Clock::UtcNow().AddSeconds(5 * 3600));
    game.Wait(1.5f);
    EXPECT_FALSE(box->CanOpen());
    EXPECT_GT(box->get_SecondsLeft(), EconomyRules::Get().freeRewardBoxSeconds - 60);
    EXPECT_EQ(lidShut, 0);
    game.Back();
    game.WaitUntil("the chest shut", [&] { return lidShut == 1; }, 3);
    EXPECT_FALSE(screen->get_IsVisible());
    EXPECT_EQ(lidOpened, 1);
  });
}

// A row of more prizes than one line of the view holds stands in two lines, at its own size while each line fits and
// drawn smaller past that, whole and centred; an opening lights card after card and stops on the drawn prize.
TEST_F(PetJourney, ARowLongerThanTheViewFitsItWhole) {
  for (const auto [count, fitsAtItsSize] : {std::pair{11, true}, std::pair{16, false}}) {
    Play(TrainedProfile(), [count, fitsAtItsSize](Game& game) {
      game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
      const Ref<RewardBox> box = RewardBox::get_Instance();
      std::string groups;
      for (int group = 1; group <= count; ++group) {
        groups += fmt::format(
            R"({}{{"kind": "{}", "group": {}, "name": "reward.coins", "entries": [{{"count": {}, "weight": 1}}]}})",
            group > 1 ? ", " : "", group % 2 ? "FirstCurrency" : "SecondCurrency", group, group * 5);
      }
      ASSERT_TRUE(box->ApplyConfig(Json::ParseOrNull(R"({"enabled": true, "price": 15, "groups": [)" + groups + "]}")));
      box->Refresh();
      game.WaitUntil("the long row", [&] { return box->get_Prizes().size() == static_cast<size_t>(count); });
      game.Tap("Reward box");
      const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance();
      const Ref<RewardPrizeStrip> strip = screen->get_Strip();
      game.WaitUntil("the prizes", [&] {
        return screen->get_IsVisible() && strip->get_Cells().size() == static_cast<size_t>(count);
      });
      game.Wait(0.5f);
      game.Screenshot(fmt::format("reward_box_row_of_{}", count));
      EXPECT_EQ(strip->get_LineCount(), 2) << count;
      const Ref<Transform> row = strip->gridParent->transform();
      const float scale = row->localScale().x;
      const auto inView = [&](const Ref<RewardPrizeCell>& cell) {
        return cell->transform()->localPosition().x * scale + row->localPosition().x;
      };
      const float half = 132 * 7 / 2.0f;  // Seven cells fill a line of the view.
      const size_t perLine = (count + 1) / 2;
      EXPECT_EQ(scale == 1, fitsAtItsSize) << count << " prizes drawn at " << scale;
      EXPECT_NEAR(inView(strip->get_Cells().front()), -inView(strip->get_Cells().at(perLine - 1)), 1);
      for (const Ref<RewardPrizeCell>& cell : strip->get_Cells()) {
        EXPECT_GE(inView(cell) - 66 * scale, -half - 1);
        EXPECT_LE(inView(cell) + 66 * scale, half + 1);
      }

      game.Tap("Open");
      game.Wait(0.3f);
      const auto lit = [&] {
        return std::ranges::count_if(
            strip->get_Cells(), [](const Ref<RewardPrizeCell>& cell) { return cell->transform()->localScale().x > 1; });
      };
      EXPECT_EQ(lit(), 1) << "one card is lit as the light hops";
      game.WaitUntil("the prize", [&] { return screen->get_Phase() == RewardBoxScreen::OpeningPhase::PrizeShown; }, 10);
      const std::shared_ptr<RewardBoxPrize> prize = screen->get_RevealCell()->get_Prize();
      ASSERT_TRUE(prize);
      EXPECT_EQ(lit(), 1);
      EXPECT_GT(strip->get_Cells().at(prize->index)->transform()->localScale().x, 1) << "the light stops on the prize";
    });
  }
}

// Each of the 22 kinds of prize reaches the player: currencies and counts add up, boxes are held, and every item,
// skin, unlock and feature that a slot names is the player's afterwards, so that the box offers it no more.
TEST_F(PetJourney, EveryPrizeKindOfTheRewardBoxIsGranted) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    game.WaitUntil("the reward box and the armoury",
                   [] { return RewardBox::get_Instance() && LobbyHub::Instance && ItemManager::sharedManager; });
    const Ref<RewardBox> box = RewardBox::get_Instance();
    const auto grant = [&](RewardKind kind, const std::string& id, int count = 1) {
      auto group = std::make_shared<RewardDropGroup>();
      group->kind = kind;
      group->entries.push_back({.id = id, .count = count, .weight = 1});
      RewardBoxPrize slot;
      slot.group = group;
      slot.entry = group->entries.front();
      box->GrantPrize(slot);
      game.Wait(0.1f);
    };
    const auto first = [](const std::vector<std::string>& ids) { return ids.empty() ? std::string() : ids.front(); };

    const int coins = game.Coins();
    const int gems = game.Gems();
    grant(RewardKind::Coins, CoinsCurrency::CoinsKey, 25);
    grant(RewardKind::Gems, RewardBox::kGemsId, 4);
    EXPECT_EQ(game.Coins(), coins + 25);
    EXPECT_EQ(game.Gems(), gems + 4);
    grant(RewardKind::Counter, "prize_counter", 3);
    grant(RewardKind::LegacyCounter, "prize_counter", 2);
    EXPECT_EQ(Storage::GetInt("prize_counter"), 5);
    const int boxes = box->get_BoxCount();
    grant(RewardKind::Boxes, "boxes", 3);
    EXPECT_EQ(box->get_BoxCount(), boxes + 3);
    EXPECT_EQ(Storage::GetInt(RewardBox::kBoxCountKey), boxes + 3);
    const int before = game.Coins();
    grant(RewardKind::Empty, "nothing");
    EXPECT_EQ(game.Coins(), before);
    const std::string armour = ItemCategoryTable::GetArmourRewardTag(7);
    ASSERT_FALSE(armour.empty());
    grant(RewardKind::NextArmour, armour);
    EXPECT_TRUE(ItemRegistry::IsOwned(armour)) << armour;
    EXPECT_EQ(Storage::GetInt(RewardBox::kGearWonKey), 1);

    // What the box may offer once, it offers no more once won.
    std::vector<std::string> skins;
    for (const ItemSkin* skin : ItemSkinCatalogue::GetPurchasable())
      skins.push_back(skin->skinId);
    const std::vector<std::pair<RewardKind, std::string>> once = {
        {RewardKind::Skin, SkinsStore::PickRandomUnownedSkin()},
        {RewardKind::Item, "pocket_rocket"},
        {RewardKind::SpecialUnlock, RewardBox::kStickerPackUnlockId},
        {RewardKind::SpecialUnlock, RewardBox::kSkinPainterUnlockId},
        {RewardKind::CatalogueMask, first(RewardDropGroup::GetCategoryItems(ItemCategory::kMask))},
        {RewardKind::CatalogueCape,
         first(RewardDropGroup::GetCategoryItems(ItemCategory::kCape, -1, {RewardBox::kStickerPackItem}))},
        {RewardKind::CatalogueBoots, first(RewardDropGroup::GetCategoryItems(ItemCategory::kBoots))},
        {RewardKind::CatalogueHat, first(RewardDropGroup::GetCategoryItems(ItemCategory::kHat))},
        {RewardKind::TierItem, first(RewardBox::GetTierItems())},
        {RewardKind::FeatureFlag, "Smiles"},
        {RewardKind::CatalogueSkin, first(skins)},
        {RewardKind::Upgrade, first(UpgradeCatalogue::UpgradeCandidates(ExperienceController::GetCurrentTier()))},
    };
    for (const auto& [kind, id] : once) {
      ASSERT_FALSE(id.empty()) << EnumName(kind);
      ASSERT_TRUE(RewardDropGroup::IsEntryAvailable(id, kind)) << EnumName(kind) << " " << id;
      grant(kind, id);
      EXPECT_FALSE(RewardDropGroup::IsEntryAvailable(id, kind)) << EnumName(kind) << " " << id;
    }
    EXPECT_TRUE(SkinsStore::IsSkinOwned(once[0].second));
    EXPECT_EQ(Storage::GetInt(RewardBox::kSkinWonKey), 1);
    // The four stored kinds grant what their id names, by its own category.
    const std::vector<std::pair<RewardKind, std::vector<std::string>>> stored = {
        {RewardKind::MaskById, RewardDropGroup::GetCategoryItems(ItemCategory::kMask)},
        {RewardKind::BootsById, RewardDropGroup::GetCategoryItems(ItemCategory::kBoots)},
        {RewardKind::HatById, RewardDropGroup::GetCategoryItems(ItemCategory::kHat)},
        {RewardKind::CapeById,
         RewardDropGroup::GetCategoryItems(ItemCategory::kCape, -1, {RewardBox::kStickerPackItem})},
    };
    for (const auto& [kind, ids] : stored) {
      ASSERT_FALSE(ids.empty()) << EnumName(kind);
      ASSERT_TRUE(RewardDropGroup::IsEntryAvailable(ids.front(), kind)) << ids.front();
      grant(kind, ids.front());
      EXPECT_FALSE(RewardDropGroup::IsEntryAvailable(ids.front(), kind)) << ids.front();
    }
  });
}

TEST_F(PetJourney, AReadyEggHatchesAtTheThirdTapAndItsFirstPetFollowsIntoAMatch) {
  const TestProfile profile = TrainedProfile().Prepared(SaveAReadyEgg);
  Play(profile, [](Game& game) {
    const Ref<PetHatchWindow> window = OpenTheReadyEgg(game);
    game.Wait(0.3f);
    game.Screenshot("egg_window");
    game.Tap("Body/Stage");
    game.Wait(0.5f);
    EXPECT_EQ(window->get_TapsLeft(), 2);
    game.Tap("Body/Stage");
    game.Wait(0.5f);
    EXPECT_EQ(window->get_TapsLeft(), 1);
    EXPECT_TRUE(window->get_PetId().empty());  // Two taps only shake it.
    game.Tap("Body/Stage");
    game.WaitUntil("the new pet", [&] { return !window->get_PetId().empty() && window->petCard->activeInHierarchy(); });
    EXPECT_TRUE(window->get_IsFirstPet());
    EXPECT_TRUE(EggsManager::get_Instance()->GetEggs().empty());
    game.Wait(0.5f);
    game.Screenshot("egg_hatched");
    // Nothing stands bright over the window: the level bar is out of sight, and the quest's notice waits until the
    // window has closed, where it would slide over the title.
    EXPECT_FALSE(game.Sees("XP 0 /")) << "the level bar is above the window's backdrop";
    EXPECT_FALSE(game.Sees("Hatchling")) << "a notice slid over the window's title";
    // The new pet stands within the picture, clear of the words under it, whatever its size.
    {
      const Ref<GameObject> stage = game.Find("Body/Stage");
      ASSERT_TRUE(stage);
      const auto frame = stage->GetComponent<UIWidget>()->worldCorners();
      for (const Ref<Renderer>& part : stage->transform()->Find("Holder")->GetComponentsInChildren<Renderer>()) {
        EXPECT_GE(part->bounds().min().y, frame[0].y) << part->gameObject()->Path() << " hangs below the picture";
        EXPECT_LE(part->bounds().max().y, frame[2].y) << part->gameObject()->Path() << " reaches above the picture";
      }
    }
    const std::string pet = window->get_PetId();
    // The new pet's card is closed by its OK, which stands alone under the name.
    game.WaitUntil("the card's OK", [&] { return game.CanTap("Actions/Select"); }, 2);
    EXPECT_FALSE(game.Find("Actions/Upgrade")) << "a first copy offers the next stage";
    game.Tap("Actions/Select");
    game.WaitUntil("the window closed", [] { return !FindObjectOfType<PetHatchWindow>(); });
    EXPECT_EQ(DefinitionCollection::GetSavedSelection(), pet);
    game.WaitToSee("Hatchling", 10);
    EXPECT_TRUE(game.Sees("XP 0 /"));
    // The menu's figure brings it at once.
    game.WaitUntil(
        "the pet beside the menu's figure",
        [] {
          const Ref<LobbySceneObject> lobby = LobbySceneObject::Instance;
          const Ref<GameObject> shown = lobby && lobby->get_Preview() ? lobby->get_Preview()->get_PetObject() : nullptr;
          return shown && shown->activeInHierarchy();
        },
        3);
    game.Wait(0.5f);
    game.Screenshot("egg_first_pet_on_stage");
    // The new companion comes along into the next match.
    BeginQuietArena(game);
    game.WaitUntil("the pet in the match", [] { return OwnPet() && OwnPet()->get_Definition(); });
    EXPECT_EQ(OwnPet()->get_Definition()->Id, pet);
  });
}

// A newcomer fresh from the yard, whose armoury visit is still ahead and whose armoury has never been shown, hatches
// the menu's ready egg: the card's OK closes the window and the first pet becomes the companion, and the armoury
// opens on it afterwards, its tour still waiting.
TEST_F(PetJourney, AFirstPetHatchedBeforeTheArmouryWasEverShownClosesItsWindowAndFollows) {
  const TestProfile profile = TestProfile().Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::ArmouryVisit));
    Storage::SetInt(ProgressKeys::get_TutorialFinishedKey(), 0);
    SaveAReadyEgg();
  });
  Play(profile, [](Game& game) {
    ASSERT_FALSE(TrainingState::get_IsTrainingFinished());
    if (game.CanTap("That's me")) game.Tap("That's me");
    const Ref<PetHatchWindow> window = OpenTheReadyEgg(game);
    ASSERT_FALSE(ArmouryVisibility::IsLobbyShown());
    game.Wait(0.3f);
    for (int tap = 0; tap < PetHatchWindow::kTaps; ++tap) {
      game.Tap("Body/Stage");
      game.Wait(0.5f);
    }
    game.WaitUntil("the card's OK", [&] { return game.CanTap("Actions/Select"); }, 5);
    const std::string pet = window->get_PetId();
    ASSERT_FALSE(pet.empty());
    game.Tap("Actions/Select");
    game.WaitUntil("the window closed", [] { return !FindObjectOfType<PetHatchWindow>(); }, 3);
    EXPECT_EQ(DefinitionCollection::GetSavedSelection(), pet);
    game.Wait(0.5f);
    game.Screenshot("first_pet_before_the_armoury");
    game.Tap("Armoury");
    game.WaitUntil("the armoury shown", [] { return ArmouryVisibility::IsLobbyShown(); });
    game.Wait(0.5f);
    EXPECT_EQ(LobbyHub::Instance->get_Tabs()->GetSelectedTab(), HubTab::Pets);
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Current(), (HubSelection{pet, ItemCategory::kPet}));
    game.LookAtScreen("armoury_after_the_first_pet");
  });
}

// The back key hatches a waiting egg at once and does nothing while it cracks; on the result it closes the window,
// whose closing runs once. The egg's animation counts down to taking the egg away.
TEST_F(PetJourney, TheBackKeyHatchesAWaitingEggAndThenClosesTheWindowOnce) {
  const TestProfile profile = TrainedProfile().Prepared(SaveAReadyEgg);
  Play(profile, [](Game& game) {
    const Ref<PetHatchWindow> window = OpenTheReadyEgg(game);
    game.Wait(0.3f);
    const PetHatchWindow::HatchTiming timing = window->ReadHatchTiming();
    EXPECT_NEAR(timing.fade, 0.225f, 1e-4f);  // A quarter of the 0.9 s crack, after half of it.
    EXPECT_NEAR(timing.delay, 0.45f, 1e-4f);
    window->OnBack();
    EXPECT_FALSE(window->get_PetId().empty());  // Hatched at once.
    EXPECT_EQ(window->get_TapsLeft(), 0);
    window->OnBack();  // While it cracks: nothing.
    EXPECT_FALSE(window->get_Closing());
    game.WaitUntil("the new pet", [&] { return window->petCard->activeInHierarchy(); });
    game.Wait(0.5f);
    game.Screenshot("egg_hatched_by_back");

    const Ref<GameObject> egg = window->eggModel->gameObject();
    window->ResetEggEventCount();
    for (int count = 0; count < 4; ++count)
      window->CountEggEvent();
    game.Step();
    EXPECT_TRUE(egg);
    window->CountEggEvent();
    game.Step();
    EXPECT_FALSE(egg);

    game.Back();
    game.Step();
    EXPECT_TRUE(window->get_Closing());
    window->OnBack();
    game.WaitUntil("the window closed", [] { return !FindObjectOfType<PetHatchWindow>(); });
  });
}

// As a player plays it, with the keyboard only: the back key hatches the waiting egg, and once the pet stands there
// the next press closes the window.
TEST_F(PetJourney, TheBackKeyAloneHatchesTheEggAndThenLeavesTheWindow) {
  const TestProfile profile = TrainedProfile().Prepared(SaveAReadyEgg);
  Play(profile, [](Game& game) {
    const Ref<PetHatchWindow> window = OpenTheReadyEgg(game);
    game.Wait(0.5f);
    game.Back();
    game.WaitUntil("the new pet", [&] { return window->petCard->activeInHierarchy(); });
    game.Wait(2);
    game.Screenshot("egg_hatched_by_the_back_key");
    game.Back();
    game.WaitUntil("the window closed", [] { return !FindObjectOfType<PetHatchWindow>(); }, 3);
  });
}

// The screen rectangle, in pixels, of the shown text of that wording.
Rect TextRectOf(std::string_view text) {
  for (const Ref<UILabel>& label : FindObjectsOfType<UILabel>()) {
    if (!label->gameObject()->activeInHierarchy() || label->text() != text) continue;
    const Ref<Transform> root = label->transform()->root();
    const Bounds box = label->CalculateBounds(root);
    const Ref<Camera> camera = UICamera::mainCamera();
    const Vector3 low = camera->WorldToScreenPoint(root->TransformPoint(box.min()));
    const Vector3 high = camera->WorldToScreenPoint(root->TransformPoint(box.max()));
    return Rect::MinMaxRect(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                            std::max(low.y, high.y));
  }
  return {};
}

// At level 2 after the training the lobby's gift is due at once; it gives the first egg, and the next gift waits
// 900 s by the server's clock. The gift's exact claim time survives a restart.
TEST_F(PetJourney, TheLobbyGiftGivesTheFirstEggAndThenWaitsAQuarterOfAnHour) {
  const TestProfile profile = TrainedProfile().WithLevel(2);
  Play(profile, [](Game& game) {
    game.WaitUntil("the gift",
                   [] { return LobbyGift::Instance && LobbyGift::Instance->giftObject->activeInHierarchy(); });
    const Ref<LobbyGift> gift = LobbyGift::Instance;
    EXPECT_EQ(gift->GetStep(), 0);
    EXPECT_TRUE(gift->IsDue());
    // A hint points at the first gift, and a tap on it opens the gift.
    game.WaitUntil("the hint", [&] { return game.CanTap("Your gift is ready. Click!"); }, 30);
    game.Wait(0.5f);
    game.Screenshot("lobby_gift_due");
    // The hint's words stand clear of the figure and the gun in its hands.
    const Rect words = TextRectOf("Your gift is ready. Click!");
    const Rect figure = FigureRect(game);
    EXPECT_GT(words.width, 0);
    EXPECT_GT(figure.width, 0);
    EXPECT_FALSE(words.Overlaps(figure)) << "the gift's hint, from x " << words.x << " to " << words.x + words.width
                                         << ", lies over the figure, which reaches x " << figure.x + figure.width;
    const size_t eggs = EggsManager::get_Instance()->GetEggs().size();
    game.Tap("Your gift is ready. Click!");
    game.WaitUntil("the gift's window", [&] { return gift->IsWindowShown(); }, 5);
    const Ref<GiftEggWindow> window = gift->get_Window();
    ASSERT_TRUE(window->get_Egg());
    EXPECT_EQ(window->get_Egg()->get_Definition()->id, LobbyGift::firstEggId);
    EXPECT_EQ(EggsManager::get_Instance()->GetEggs().size(), eggs + 1);
    EXPECT_EQ(gift->GetStep(), 1);
    EXPECT_EQ(gift->GetCurrentDelay(), 900);
    ASSERT_TRUE(gift->GetSecondsLeft());
    EXPECT_NEAR(static_cast<double>(*gift->GetSecondsLeft()), 900, 2);
    game.Wait(0.5f);
    game.Screenshot("lobby_gift_window");

    // A tap closes the window; the gift is not due, and its clock shows over it.
    game.TapAt({100, 100});
    game.WaitUntil("the window closed", [&] { return !gift->IsWindowShown() && !gift->get_IsOpening(); }, 5);
    EXPECT_FALSE(game.Sees("Your gift is ready. Click!")) << "the hint shows once";
    EXPECT_FALSE(gift->IsDue());
    game.Tap("Gift/Box");
    game.Wait(1);
    EXPECT_FALSE(gift->IsWindowShown()) << "a gift that is not due opened";
    EXPECT_EQ(gift->GetStep(), 1);
    game.Screenshot("lobby_gift_waiting");
  });
  // Leaving the game leaves a reminder for the next gift, a quarter of an hour on.
  KeyValueFile notifications(profile.folder() / "notifications");
  int giftReminders = 0;
  for (const JsonValue& record : notifications.Get("local").AsList()) {
    if (record["body"].ToText() == "A gift egg is waiting for you!") ++giftReminders;
  }
  EXPECT_EQ(giftReminders, 1);
  // Kept as a float, the claim time would be off by up to two minutes at today's times.
  Play(profile, [](Game& game) {
    game.WaitUntil("the gift",
                   [] { return LobbyGift::Instance && LobbyGift::Instance->giftObject->activeInHierarchy(); });
    const Ref<LobbyGift> gift = LobbyGift::Instance;
    EXPECT_EQ(gift->GetStep(), 1);
    ASSERT_TRUE(gift->GetSecondsLeft());
    EXPECT_NEAR(static_cast<double>(*gift->GetSecondsLeft()), 900, 10);
  });
}

// The gift's hint belongs to the menu: a window opened over the menu hides it, and it comes back when the window
// closes, still leading to the gift.
TEST_F(PetJourney, TheGiftsHintStaysUnderAWindowOpenedOverTheMenu) {
  Play(TrainedProfile().WithLevel(3), [](Game& game) {
    game.WaitUntil("the hint", [&] { return game.CanTap("Your gift is ready. Click!"); }, 30);
    game.WaitUntil("the premium button", [&] { return game.CanTap("Premium"); }, 5);
    game.Tap("Premium");
    game.WaitUntil("the premium window", [] { return static_cast<bool>(PremiumWindow::get_Instance()); }, 5);
    game.Wait(0.5f);
    game.Screenshot("gift_hint_under_the_premium_window");
    EXPECT_FALSE(game.Sees("Your gift is ready. Click!")) << "the menu's hint is drawn over the premium window";
    EXPECT_FALSE(game.CanTap("Your gift is ready. Click!"));
    game.LeaveByBack();
    game.WaitUntil("the window closed", [] { return !PremiumWindow::get_Instance(); }, 5);
    game.WaitUntil("the hint again", [&] { return game.CanTap("Your gift is ready. Click!"); }, 5);
    game.Screenshot("gift_hint_after_the_premium_window");
    const Ref<LobbyGift> gift = LobbyGift::Instance;
    game.Tap("Your gift is ready. Click!");
    game.WaitUntil("the gift's window", [&] { return gift->IsWindowShown(); }, 5);
  });
}

// The gift's egg window closes by the back key as well as by a tap, for the menu, which answers again.
TEST_F(PetJourney, TheGiftsEggWindowClosesByTheBackKey) {
  Play(TrainedProfile().WithLevel(2), [](Game& game) {
    game.WaitUntil("the hint", [&] { return game.CanTap("Your gift is ready. Click!"); }, 30);
    const Ref<LobbyGift> gift = LobbyGift::Instance;
    game.Tap("Your gift is ready. Click!");
    game.WaitUntil("the gift's window", [&] { return gift->IsWindowShown(); }, 5);
    game.Wait(0.5f);
    game.LookAtScreen("the gift's egg window");
    game.LeaveByBack();
    game.WaitUntil("the window closed", [&] { return !gift->IsWindowShown() && !gift->get_IsOpening(); }, 5);
    game.Wait(0.5f);
    EXPECT_TRUE(game.CanTap("Online")) << game.WhyNotTappable("Online");
    game.LookAtScreen("the menu after the egg window");
  });
}

// The ladder's popup comes once the day's reward is due; a claim pays today's step and moves on to the next day.
TEST_F(PetJourney, TheDailyLadderPaysTodaysStepAndMovesOn) {
  const TestProfile profile = TrainedProfile().Prepared([] {
    Storage::SetInt(ProgressKeys::get_DailyRewardAvailableKey(), 1);
    Storage::SetInt(ProgressKeys::get_DailyRewardDayKey(), 2);
  });
  Play(profile, [](Game& game) {
    game.WaitUntil(
        "the ladder's popup",
        [] {
          const Ref<PopupQueue> queue = PopupQueue::get_Instance();
          return queue && queue->IsCurrent(PopupKind::DailyLadder);
        },
        20);
    const Ref<DailyRewardPopup> popup = FindObjectOfType<DailyRewardPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetCells().size(), 30u);
    const RewardRecord today = *DailyRewardLadder::get_Instance().GetEntry(2);
    EXPECT_EQ(today.kind, 1) << "day 3 pays gems";
    game.Wait(1);
    game.Screenshot("daily_ladder");
    EXPECT_EQ(Outside(game, "DailyLadderPopup/Window", {"Days/Grid/Day00", "Days/Grid/Day02"}),
              std::vector<std::string>{})
        << "the first days show whole from the row's start";
    const int gems = game.Gems();
    game.Tap("Claim");
    game.WaitUntil("the popup closed", [] { return !PopupQueue::get_Instance()->IsCurrent(PopupKind::DailyLadder); });
    EXPECT_EQ(game.Gems(), gems + today.amount);
    EXPECT_EQ(today.amount, DailyRewardLadder::GetAmount(3));
    EXPECT_EQ(DailyRewardLadder::get_Instance().get_DayIndex(), 3);
    EXPECT_FALSE(DailyRewardLadder::IsRewardAvailable());
  });
}

// Once the free box is spent, a video earns another: the indicator shows, the video plays to its end, a box is added
// and the indicator waits out the configured interval.
TEST_F(PetJourney, AVideoWatchedToTheEndEarnsABoxAndTheOfferWaitsItsInterval) {
  Play(TrainedProfile(), [](Game& game) {
    game.WaitUntil("the free box", [] { return RewardBox::get_Instance() && RewardBox::get_Instance()->CanOpen(); });
    const Ref<RewardBox> box = RewardBox::get_Instance();
    EXPECT_FALSE(FreeBoxIndicator::IsFreeBoxAvailable()) << "a box is there to open";
    ASSERT_TRUE(box->OpenBox(false));
    game.WaitUntil("the video offer", [] { return FreeBoxIndicator::IsFreeBoxAvailable(); });
    EXPECT_DOUBLE_EQ(FreeBoxIndicator::MinutesSinceLastFreeBox(), std::numeric_limits<float>::max());
    game.WaitUntil("the offer in view", [&] { return game.CanTap("FreeBoxVideo"); });
    game.Wait(0.5f);
    game.Screenshot("free_box_video_offer");
    const int boxes = box->get_BoxCount();
    game.Tap("FreeBoxVideo");
    game.WaitToSee("local stand-in of the ad service", 8);
    game.Tap("Watch it all");
    game.WaitUntil("the box", [&] { return box->get_BoxCount() == boxes + 1; }, 10);
    game.Wait(1);
    EXPECT_NEAR(FreeBoxIndicator::MinutesSinceLastFreeBox(), 0, 1);
    EXPECT_FALSE(FreeBoxIndicator::IsFreeBoxAvailable());
    EXPECT_FALSE(FreeBoxIndicator::get_Current()->indicator->activeSelf());
    ASSERT_TRUE(box->OpenBox(true));
    EXPECT_NE(FreeBoxIndicator::GetBlockReason(), "") << "the day's interval has not passed";
  });
}

// A player who owns every family hatches a copy: the window shows the pet's level and its way to the next stage.
TEST_F(PetJourney, AHatchedCopyShowsItsLevelAndItsWayToTheNextStage) {
  const TestProfile profile = TrainedProfile().Prepared([] {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    for (const auto& [id, record] : DefinitionCollection::get_Definitions()) {
      if (record.Stage == 0) pets->AddPet(id);
    }
    SaveAReadyEgg();
  });
  Play(profile, [](Game& game) {
    const Ref<PetHatchWindow> window = OpenTheReadyEgg(game);
    for (int tap = 0; tap < PetHatchWindow::kTaps; ++tap) {
      game.Tap("Body/Stage");
      game.Wait(0.5f);
    }
    game.WaitUntil("the copy", [&] { return window->copyPanel->activeInHierarchy(); }, 5);
    EXPECT_FALSE(window->petCard->activeInHierarchy());
    EXPECT_TRUE(window->levelLabel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(window->maxLevelObject->activeInHierarchy());
    game.Wait(3);
    game.Screenshot("egg_hatched_copy");
  });
}

// In the armoury, a pet with the copies for its next stage opens in the pet window with that stage's price; buying it
// turns the pet into that stage, chosen, for what it cost. Back at 0 copies, the window offers only its OK, centred.
TEST_F(PetJourney, AnOwnedPetWithItsCopiesBuysItsNextStageInThePetWindow) {
  const TestProfile profile =
      WithPet("puppy", TrainedProfile().WithCoins(5000).WithGems(500).StartingIn("Blank")).Prepared([] {
        DefinitionCollection::get_Instance()->AddPet("puppy");
      });
  Play(profile, [](Game& game) {
    const auto openPetWindow = [&game] {
      game.Tap("Pets");
      game.Tap("PetsRow/Pet");
      LobbyHub::Instance->ListCategory({DefinitionCollection::GetSavedSelection(), ItemCategory::kPet});
      game.Wait(0.2f);
      game.Tap("Info/Evolve");
      game.WaitUntil("the pet window", [] { return static_cast<bool>(FindObjectOfType<PetHatchWindow>()); });
      game.Wait(0.5f);
      return FindObjectOfType<PetHatchWindow>();
    };
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
    ArmouryVisibility::SetLobbyShown(true);
    game.Wait(0.2f);
    const std::string first = DefinitionCollection::GetSavedSelection();
    ASSERT_EQ(DefinitionCollection::get_Instance()->FindPetById(first)->count, 2);
    const Ref<PetHatchWindow> window = openPetWindow();
    EXPECT_EQ(window->get_IsOwnedView(), 1);
    EXPECT_FALSE(window->eggView);  // The egg is taken away with the rest of the stage.
    EXPECT_FALSE(window->tapPrompt->activeInHierarchy());
    EXPECT_TRUE(window->petCard->activeInHierarchy());
    EXPECT_TRUE(game.Sees("Your pet"));
    EXPECT_EQ(window->titleIcon->spriteName(), PetHatchWindow::kOwnedTitleIcon) << "no egg in an owned pet's title";
    EXPECT_TRUE(game.Sees("Level 1 / 6"));
    const DefinitionRecord* next = DefinitionCollection::GetNextStage(first);
    ASSERT_TRUE(next);
    const std::optional<ItemPrice> price =
        ItemPrices::TryGetItemPrice(next->Id, ItemCategory::kPet, false, true, false);
    ASSERT_TRUE(price);
    EXPECT_GT(price->get_Amount(), 0);
    EXPECT_TRUE(game.CanTap("Actions/Upgrade"));
    EXPECT_EQ(game.TextOf("Upgrade/Price/Label"), std::to_string(price->get_Amount()));
    EXPECT_EQ(window->coinIcon->activeSelf(), price->get_Currency() == CoinsCurrency::CoinsKey);
    EXPECT_FLOAT_EQ(window->selectButton->transform()->localPosition().x, PetHatchWindow::kShiftedSelectX);
    game.Screenshot("pet_window_owned");

    const int balance = Storage::GetInt(price->get_Currency());
    game.Tap("Actions/Upgrade");
    game.Wait(0.3f);
    EXPECT_TRUE(window->upgradeEffect->activeInHierarchy());
    game.Screenshot("pet_window_upgraded");
    game.WaitUntil("the window closed", [] { return !FindObjectOfType<PetHatchWindow>(); });
    EXPECT_EQ(Storage::GetInt(price->get_Currency()), balance - price->get_Amount());
    const PetRecord* pet = DefinitionCollection::get_Instance()->FindPetById(first);
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->get_Id(), next->Id);
    EXPECT_EQ(pet->count, 0);
    EXPECT_EQ(DefinitionCollection::GetSavedSelection(), next->Id);
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Current(), (HubSelection{next->Id, ItemCategory::kPet}));

    const Ref<PetHatchWindow> again = openPetWindow();
    EXPECT_TRUE(game.Sees("Level 2 / 6"));
    EXPECT_FALSE(again->upgradeButton->activeInHierarchy());
    EXPECT_FLOAT_EQ(again->selectButton->transform()->localPosition().x, 0);
    game.Screenshot("pet_window_owned_short");
    game.Tap("Actions/Select");
    game.WaitUntil("the window closed", [] { return !FindObjectOfType<PetHatchWindow>(); });
    EXPECT_EQ(Storage::GetInt(price->get_Currency()), balance - price->get_Amount());
  });
}

// From the main menu's Eggs button, a copy that fills its pet's bar offers the next stage; bought there, the pet is
// the armoury's choice at once, not only when the armoury next opens, and the armoury then opens on it.
TEST_F(PetJourney, ANextStageBoughtFromTheEggsButtonIsTheArmourysChoiceAtOnce) {
  const TestProfile profile = TrainedProfile().WithCoins(50000).WithGems(5000).Prepared([] {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    for (const auto& [id, record] : DefinitionCollection::get_Definitions()) {
      if (record.Stage != 0) continue;
      for (int copy = 0; copy < PetHatchWindow::GetRequiredCount(id); ++copy)
        pets->AddPet(id);
    }
    SaveAReadyEgg();
  });
  Play(profile, [](Game& game) {
    game.WaitUntil("the armoury", [] { return static_cast<bool>(LobbyHub::Instance); });
    const Ref<PetHatchWindow> window = OpenTheReadyEgg(game);
    for (int tap = 0; tap < PetHatchWindow::kTaps; ++tap) {
      game.Tap("Body/Stage");
      game.Wait(0.5f);
    }
    game.WaitUntil("the next stage offered", [&] { return game.CanTap("Actions/Upgrade"); }, 8);
    const std::string hatched = window->get_PetId();
    const DefinitionRecord* next = DefinitionCollection::GetNextStage(hatched);
    ASSERT_TRUE(next) << hatched;
    ASSERT_FALSE(ArmouryVisibility::IsLobbyShown());
    game.Tap("Actions/Upgrade");
    game.WaitUntil("the window closed", [] { return !FindObjectOfType<PetHatchWindow>(); });
    EXPECT_EQ(DefinitionCollection::GetSavedSelection(), next->Id);
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Current(), (HubSelection{next->Id, ItemCategory::kPet}));
    EXPECT_FALSE(ArmouryVisibility::IsLobbyShown()) << "the purchase leaves the player in the menu";

    game.Tap("Armoury");
    game.WaitUntil("the armoury shown", [] { return ArmouryVisibility::IsLobbyShown(); });
    game.Wait(0.3f);
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Current(), (HubSelection{next->Id, ItemCategory::kPet}));
  });
}

// The armoury's eggs page without an egg says where eggs come from, and offers no hatching.
TEST_F(PetJourney, TheEggsPageWithoutAnEggSaysWhereEggsComeFrom) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
    ASSERT_TRUE(EggsManager::get_Instance()->GetEggs().empty());
    ArmouryVisibility::SetLobbyShown(true);
    game.Wait(0.2f);
    game.Tap("Pets");
    game.Wait(0.3f);
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Category(), ItemCategory::kEgg);
    EXPECT_TRUE(game.Sees("No eggs yet"));
    EXPECT_FALSE(game.CanTap("Info/Eggs/Hatch"));
    game.Screenshot("armoury_no_eggs");
    // A waiting egg is described, and has nothing to hatch; once it is ready, the button hatches it.
    const std::shared_ptr<Egg> egg = EggsManager::get_Instance()->AddEggById("rare_egg");
    ASSERT_TRUE(egg);
    game.Wait(0.2f);
    ASSERT_FALSE(egg->IsReadyToHatch());
    EXPECT_TRUE(game.Sees("Eggs hatch into pets"));
    EXPECT_FALSE(game.CanTap("Info/Eggs/Hatch"));
    egg->state.ready = true;
    game.Wait(0.2f);
    game.Tap("Info/Eggs/Hatch");
    game.WaitUntil("the hatch window", [] { return static_cast<bool>(FindObjectOfType<PetHatchWindow>()); });
  });
}

// The eggs page sells the three starter eggs at the shop egg's price in gems. With too few gems the same button opens
// the bank under the armoury, which steps aside for it, sells nothing meanwhile, and comes back at the eggs once the
// bank is closed.
TEST_F(PetJourney, TheEggsPageSellsThreeEggsAndAShortBalanceOpensTheBankThenComesBackToTheEggs) {
  Play(TrainedProfile().WithGems(45).StartingIn("Blank"), [](Game& game) {
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
    const Ref<EggsManager> eggs = EggsManager::get_Instance();
    ASSERT_TRUE(eggs && eggs->GetEggs().empty());
    ArmouryVisibility::SetLobbyShown(true);
    game.Wait(0.2f);
    game.Tap("Pets");
    game.Wait(0.3f);
    ASSERT_EQ(LobbyHub::Instance->get_Choice()->get_Category(), ItemCategory::kEgg);
    game.Tap("Three eggs");
    game.WaitUntil("the eggs bought", [&] { return eggs->GetEggs().size() == 3; }, 3);
    EXPECT_EQ(game.Gems(), 5) << "three eggs cost the shop egg's 40 gems";
    EXPECT_FALSE(CurrencyShop::get_Instance()->IsWindowOpen());

    game.Tap("Three eggs");
    const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
    game.WaitUntil("the bank", [&] { return shop->IsWindowOpen(); });
    game.Wait(0.5f);
    EXPECT_TRUE(game.Sees("Bank"));
    EXPECT_FALSE(ArmouryVisibility::IsLobbyShown()) << "the armoury stands over the bank it opened";
    EXPECT_EQ(eggs->GetEggs().size(), 3u);
    EXPECT_EQ(game.Gems(), 5);
    game.Tap("ShopWindow/Close");
    game.WaitUntil("the armoury", [] { return ArmouryVisibility::IsLobbyShown(); });
    game.Wait(0.5f);
    EXPECT_FALSE(shop->IsWindowOpen());
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Category(), ItemCategory::kEgg);
    EXPECT_TRUE(game.CanTap("Three eggs"));
  });
}

// A family that the player does not own yet shows, beside where it comes from, what its first form is worth: the stats
// panel of the pet page is never drawn empty.
TEST_F(PetJourney, APetNotOwnedYetShowsTheStatsOfTheFormAnEggHatches) {
  Play(WithPet("rabbit", TrainedProfile().StartingIn("Blank")), [](Game& game) {
    game.WaitUntil("the armoury", [] { return LobbyHub::Instance && ItemManager::sharedManager; });
    ArmouryVisibility::SetLobbyShown(true);
    game.Wait(0.2f);
    game.Tap("Pets");
    game.Tap("PetsRow/Pet");
    game.Tap("Puppy");
    game.Wait(0.3f);
    game.LookAtScreen("armoury_pet_not_owned");
    const DefinitionRecord* first = DefinitionCollection::GetBaseDefinition("puppy");
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->DisplayedStats.empty());
    EXPECT_TRUE(game.Sees("Hatch it from an egg"));
    EXPECT_TRUE(game.Sees("Kind: Pets"));
    for (const CatalogueStat stat : first->DisplayedStats) {
      const std::string caption = Localizer::Get("armoury.stat." + std::string(EnumName(stat)));
      EXPECT_TRUE(game.Sees(caption)) << caption << ": " << fmt::format("{}", fmt::join(game.ScreenTexts(), " | "));
    }
    EXPECT_FALSE(game.CanTap("Equip")) << "a pet not owned is equipped";
  });
}

// Between the training and the first level-up the eggs page sells no eggs, but a ready egg, which has left the list of
// the eggs still waiting, is said to hatch beside the figure and has its Hatch button there, as the menu's Eggs button
// hatches it.
TEST_F(PetJourney, AReadyEggChosenBeforeTheTrainingIsDoneHatchesFromTheEggsPage) {
  const TestProfile profile = TrainedProfile().Prepared([] {
    Storage::SetInt(TrainingState::kStepKey, static_cast<int>(TrainingStep::FirstMatches));
    Storage::SetInt(ProgressKeys::get_TutorialFinishedKey(), 0);
    SaveAReadyEgg();
  });
  Play(profile, [](Game& game) {
    game.WaitUntil("the ready egg", [] { return !EggsManager::get_Instance()->GetEggsMatchingSecondFilter().empty(); });
    ASSERT_FALSE(TrainingState::get_IsTrainingFinished());
    game.Tap("That's me");
    game.Tap("Armoury");
    game.WaitUntil("the armoury shown", [] { return ArmouryVisibility::IsLobbyShown(); });
    game.Tap("Pets");
    game.Wait(0.3f);
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Category(), ItemCategory::kEgg);
    EXPECT_TRUE(LobbyHub::Instance->get_CardGrid()->FilledCards().empty()) << "a ready egg is listed as waiting";
    EXPECT_TRUE(game.Sees("Starter Egg is ready to hatch!"));
    game.FailOnLayoutFaults(true);
    game.LookAtScreen("armoury_ready_egg_before_training_done");
    EXPECT_TRUE(game.Sees("Eggs hatch into pets"));
    EXPECT_FALSE(game.CanTap("Info/Eggs/BuyEggs")) << "eggs are sold before the training is done";
    game.Tap("Info/Eggs/Hatch");
    game.WaitUntil("the hatch window", [] { return static_cast<bool>(FindObjectOfType<PetHatchWindow>()); });
  });
}

// A pet hatched from the armoury's eggs page is the armoury's choice once its OK closes the window; the pet equipped
// before stays equipped. The equipped family is rarer than the starter egg hatches, so the egg brings another.
TEST_F(PetJourney, APetHatchedInTheArmouryIsItsChoiceOnceItsWindowCloses) {
  const TestProfile profile = TrainedProfile().Prepared([] {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    for (const auto& [id, record] : DefinitionCollection::get_Definitions()) {
      if (record.Stage != 0 || record.RarityGroup == 0) continue;
      pets->AddPet(id);
      pets->SetSelection(pets->FindPetById(id)->id);
      break;
    }
    SaveAReadyEgg();
  });
  Play(profile, [](Game& game) {
    const std::string equipped = DefinitionCollection::GetSavedSelection();
    ASSERT_FALSE(equipped.empty());
    game.WaitUntil("the ready egg", [] { return !EggsManager::get_Instance()->GetEggsMatchingSecondFilter().empty(); });
    game.Tap("Armoury");
    game.WaitUntil("the armoury shown", [] { return ArmouryVisibility::IsLobbyShown(); });
    game.Tap("Pets");
    game.Tap("Info/Eggs/Hatch");
    game.WaitUntil("the hatch window", [] { return static_cast<bool>(FindObjectOfType<PetHatchWindow>()); });
    const Ref<PetHatchWindow> window = FindObjectOfType<PetHatchWindow>();
    for (int tap = 0; tap < PetHatchWindow::kTaps; ++tap) {
      game.Tap("Body/Stage");
      game.Wait(0.5f);
    }
    game.WaitUntil("the card's OK", [&] { return game.CanTap("Actions/Select"); }, 5);
    const std::string hatched = window->get_PetId();
    ASSERT_NE(hatched, equipped);
    game.Tap("Actions/Select");
    game.WaitUntil("the window closed", [] { return !FindObjectOfType<PetHatchWindow>(); });
    game.Wait(0.3f);
    EXPECT_EQ(LobbyHub::Instance->get_Choice()->get_Current(), (HubSelection{hatched, ItemCategory::kPet}));
    EXPECT_EQ(DefinitionCollection::GetSavedSelection(), equipped);
    game.LookAtScreen("armoury_hatched_pet_chosen");
  });
}

// All the families side by side, walkers in front and flyers above, as a sheet to look at.
TEST_F(PetJourney, TheSheetOfEveryFamily) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const Ref<GameObject> eye = GameObject::Create("SheetCamera");
    eye->set_tag("MainCamera");
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 40;
    camera->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);
    eye->transform()->set_position({0, 1.7f, -8.5f});
    eye->transform()->set_rotation(Quaternion::Euler(8, 0, 0));
    int walkers = 0;
    int flyers = 0;
    for (const std::string& family : DefinitionTable::DisplayOrder()) {
      const DefinitionRecord* record = DefinitionCollection::GetBaseDefinition(family);
      if (!record) continue;
      const Ref<GameObject> prefab = Resources::Load<GameObject>(record->get_PrefabPath());
      ASSERT_TRUE(prefab) << family;
      const Ref<Transform> model = prefab->transform()->Find(PetBehaviour::kModelChild);
      const Ref<GameObject> figure = Instantiate(model->gameObject());
      const bool flies = record->SpawnPointKind == 1;
      const int place = flies ? flyers++ : walkers++;
      const float x = (static_cast<float>(place) - (flies ? 2.5f : 5)) * (flies ? 1.3f : 0.95f);
      figure->transform()->set_position({x, flies ? 2.1f : 0, flies ? 1.5f : 0});
      figure->transform()->set_rotation(Quaternion::Euler(0, 200, 0));
    }
    EXPECT_EQ(walkers + flyers, 17);
    game.Wait(0.3f);
    game.Screenshot("pet_sheet");
  });
}

class PetMatchJourney : public Journey, public testing::WithParamInterface<bool> {};

TEST_P(PetMatchJourney, AnotherPlayerSeesThePetAndCanKillIt) {
  const bool local = GetParam();
  PlayTogether({{WithPet("wolf").StartingIn("Blank"), [local](Game& game) { OwnerOfThePet(game, local); }},
                {TrainedProfile().StartingIn("Blank"), [local](Game& game) { HunterOfThePet(game, local); }}});
}

INSTANTIATE_TEST_SUITE_P(Both, PetMatchJourney, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Lan" : "Rooms"; });

}  // namespace
}  // namespace quenzo
