/*
 * Drives a running game through its fights and checks what targets, players and the HUD hold
 * afterwards. Solo tests mostly go through OnTheRange, which starts a game, raises a weapon and
 * hands the script a Range; the online tests pair two scripts with PlayTogether and keep them in
 * step with named cues. A shot begins as the fireRequested flag on the shared TouchControls, is
 * carried out as the game steps, and is read back from a HitRecorder, a dummy or a player's
 * vitals. So the order of setting state, letting time pass and checking is part of what a test
 * says.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/input/input_feed.h"
#include "engine/net/session/session.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/touch_screen_keyboard.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/gadget.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/contacts/range_falloff.h"
#include "game/match/hud/chat_window.h"
#include "game/match/hud/gadget_slots.h"
#include "game/match/hud/hud_item_element.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/weapon_button.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/cloak.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_cues.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_menus.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_change.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/player_parts/timed_hide_object.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_controls.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/scene/training/training_dummy.h"
#include "game/storage/storage.h"
#include "support/hit_recorder.h"
#include "support/journey.h"
#include "support/matches.h"
#include "support/skin_pixels.h"

namespace quenzo {
namespace {

// The try-out range, with a player on it.
class Range {
 public:
  // Try reaches the holder through its static instance, so the prefab is instantiated and given
  // one step before the first call.
  Range(Game& running, const std::string& tag) : game(running) {
    Instantiate(Resources::Load<GameObject>(SpawnedObjectHolder::kPrefab));
    game.Step();
    Try(tag);
  }

  // Ends the try-out that is running before it begins the next, then takes the holder's player
  // anew. Scripts therefore read range.player and its held item again after a call, as
  // EveryWeaponFiresAndHurts does on each turn of its loop.
  void Try(const std::string& tag) {
    SpawnedObjectHolder::instance->End();
    SpawnedObjectHolder::instance->Begin(tag);
    player = SpawnedObjectHolder::instance->playerController;
    // Both halves are needed: an item may already be in hand while the change to it is still
    // running, and a trigger pulled then would fall into the change.
    game.WaitUntil("a raised weapon", [&] { return player->heldItem->item && !player->weaponChange->IsChanging(); });
    game.Step();
  }

  // Presses and lets go within one call. The last step lets the game see the release before the
  // caller checks results or pulls again. Scripts here pass 0.05 for one short press and 0.6 for
  // weapons that have to charge.
  void PullTrigger(float seconds) {
    HoldTrigger(true);
    game.Wait(seconds);
    HoldTrigger(false);
    game.Step();
  }

  // Sets a flag and does nothing else, so no shot comes until the game is next stepped or waited
  // on. The flag stays as it was set, which means a script that holds the trigger must also
  // release it.
  void HoldTrigger(bool held) {
    // Taken by reference on purpose: the controls created below are stored in TouchControlRoot
    // itself, where the game looks for them. A copy would leave the root empty.
    Ref<TouchControls>& controls = TouchControlRoot::touchControls;
    if (!controls) controls = GameObject::CreateDormant("Controls")->AddComponent<TouchControls>();
    controls->fireRequested = held;
  }

  // Hangs a target on the camera's line of sight, so the distance counts from the eyes and follows
  // the view's tilt. The place is worked out once, at the call; turning the player later leaves
  // the target where it was. Shape picks the collider: the head shot test asks for a
  // SphereCollider, the others take the box.
  template <class Shape = BoxCollider>
  Ref<HitRecorder> PutTargetAhead(float metres) {
    const Ref<GameObject> target = GameObject::Create("Target");
    target->set_tag("Enemy");
    target->transform()->set_position(player->playerCamera->transform()->TransformPoint({0, 0, metres}));
    target->AddComponent<Shape>();
    return target->AddComponent<HitRecorder>();
  }

  // Looks up the holder's ammo at each call, so after a Try it gives the rounds of the new weapon.
  // The result is a live reference; copy the counts to compare before with after.
  WeaponAmmo& ammo() { return *SpawnedObjectHolder::instance->triedAmmo; }

  Game& game;
  // Set by Try, and replaced at each call of it.
  Ref<PlayerController> player;
};

// Goes through the registry in its own order, loading each weapon's prefab component for the
// predicate, and stops at the first that suits. The answer is a tag ready for Range::Try, or an
// empty string when none suits.
std::string FirstWeaponThat(const std::function<bool(const ItemPrefab&)>& suits) {
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    if (suits(*ItemRegistry::LoadWeaponComponent(record.PrefabName))) return record.Tag;
  }
  return {};
}

class CombatJourney : public Journey {
 protected:
  // The Range is built inside the running game because its constructor already loads a prefab and
  // steps. The script is captured by value, so it does not depend on this function's argument
  // staying alive.
  void OnTheRange(std::function<void(Range&)> script) {
    Play(TrainedProfile().StartingIn("Blank"), [script](Game& game) {
      Range range(game, FixedWeapons::GetDefaultWeaponTag());
      script(range);
    });
  }
};

// The recorder gains one entry per hit, so the number of entries stands for the rounds that were
// fired and landed. With a clip of 30 and a reserve of 90, the test expects 30 hits, then a clip
// of 30 again and a reserve of 60.
TEST_F(CombatJourney, AHeldTriggerEmptiesTheClipWhichThenReloads) {
  OnTheRange([](Range& range) {
    const Ref<HitRecorder> target = range.PutTargetAhead(3);
    // Both counts are copied before the first shot, as ammo() shows them falling while the trigger
    // is held.
    const int clip = range.ammo().clipAmmo;
    const int reserve = range.ammo().reserveAmmo;

    range.HoldTrigger(true);
    range.game.WaitUntil("the reload", [&] { return range.player->reload->running; });
    // Let go as soon as the reload runs. A trigger still held would spend rounds of the new clip,
    // and the wait for a full clip below could miss it.
    range.HoldTrigger(false);
    EXPECT_EQ(std::ssize(target->kinds), clip);

    range.game.WaitUntil("a full clip", [&] { return range.ammo().clipAmmo == clip; });
    EXPECT_EQ(range.ammo().reserveAmmo, reserve - clip);
  });
}

// The flash is found under the muzzle of the model in hand, lit by a shot and put out once its moment is over.
TEST_F(CombatJourney, TheMuzzleOfTheItemInHandFlashesAsItFires) {
  OnTheRange([](Range& range) {
    const Ref<Transform> point = range.player->heldItem->muzzleFlashPoint;
    ASSERT_TRUE(point && point->childCount() > 0) << "the model in hand has no muzzle with a flash";
    // Checks that the muzzle belongs to the model now in hand and is not a point left over from
    // another item.
    EXPECT_TRUE(point->IsChildOf(range.player->heldItem->model->transform()));
    const Ref<GameObject> flash = point->GetChild(0)->gameObject();
    EXPECT_FALSE(flash->activeSelf());

    range.HoldTrigger(true);
    // The flash is lit for a moment, so the test watches for it at each step; a fixed wait could
    // look too late. Both waits are limited to one second, which also bounds how long the flash
    // may stay lit.
    range.game.WaitUntil("the flash", [&] { return flash->activeSelf(); }, 1);
    range.HoldTrigger(false);
    range.game.WaitUntil("the flash put out", [&] { return !flash->activeSelf(); }, 1);
  });
}

TEST_F(CombatJourney, AHeadShotDealsDouble) {
  OnTheRange([](Range& range) {
    const Ref<HitRecorder> head = range.PutTargetAhead<SphereCollider>(3);
    // A critical hit would change the total as well. A chance below zero rules it out, leaving the
    // head shot's doubling as the one factor measured.
    range.player->heldItem->item->critChance = -1;
    range.PullTrigger(0.05f);
    // Comparing the whole list checks two things: the hit was a head shot, and the short press
    // made exactly one. A second shot would also spoil the total below.
    EXPECT_EQ(head->kinds, std::vector{HitKind::HeadShot});
    EXPECT_FLOAT_EQ(head->total, 2 * range.player->damageDealer->BaseDamage(range.player->heldItem->item));
  });
}

// Calls ComputeDamage directly, with no shot fired, and sets the weapon's ranges by hand so that
// the expected factors do not depend on which weapon is in hand.
TEST_F(CombatJourney, DamageFallsOffAsTheWeaponSays) {
  OnTheRange([](Range& range) {
    const Ref<ItemPrefab> weapon = range.player->heldItem->item;
    // Divides by the base damage, so the result is a plain factor: 1 is the base, 0.75 three
    // quarters of it. The distance goes in squared, so 4 stands for 2 m and 25 for 5 m.
    const auto share = [&](float sqrDistance) {
      return range.player->damageDealer->ComputeDamage(weapon, true, sqrDistance) /
             range.player->damageDealer->BaseDamage(weapon);
    };
    weapon->isFadingSweep = true;
    weapon->closeRange = 4;
    weapon->closeBonusRange = 4;
    // At no distance the close bonus counts in full, so a bonus factor of 0.5 would give 1.5. At 2
    // m, half of the close range of 4, the expected share is 0.75.
    EXPECT_FLOAT_EQ(share(0), 1 + weapon->closeBonusFactor);
    EXPECT_FLOAT_EQ(share(4), 0.75f);

    // The sweep flag stays set while the blast flag is added, so this also checks that the blast
    // rule wins: the share at no distance is 1, without the sweep's bonus. At 5 m, the very edge
    // of falloffRange, 0.7 is left.
    weapon->isBlastWeapon = true;
    weapon->falloffRange = 5;
    EXPECT_FLOAT_EQ(share(0), 1);
    EXPECT_FLOAT_EQ(share(25), 0.7f);
  });
}

TEST_F(CombatJourney, ABeamPassesThroughTargetsButNotWalls) {
  OnTheRange([](Range& range) {
    // Charge weapons are passed over because the pull below lasts just 0.05 seconds, which suits a
    // beam that fires at once.
    range.Try(
        FirstWeaponThat([](const ItemPrefab& weapon) { return weapon.firesBeamThroughAll && !weapon.isChargeWeapon; }));
    // The three stand in one line along the view, at 2, 4 and 40 m. A beam that stopped at the
    // first body would leave the second at zero, and one that ignored walls would reach the third.
    const Ref<HitRecorder> near = range.PutTargetAhead(2);
    const Ref<HitRecorder> far = range.PutTargetAhead(4);
    const Ref<HitRecorder> behindTheWall = range.PutTargetAhead(40);
    range.PullTrigger(0.05f);
    range.game.Screenshot("combat_beam");
    EXPECT_GT(near->total, 0);
    EXPECT_GT(far->total, 0);
    EXPECT_EQ(behindTheWall->total, 0);
  });
}

TEST_F(CombatJourney, EveryWeaponFiresAndHurts) {
  // These numbers are compared with a weapon's projectileTimer, which in this test tells kinds of
  // shot apart.
  static constexpr int kBouncingBall = 103;
  static constexpr std::array kHarmlessShots = {116, 122};
  OnTheRange([](Range& range) {
    const Ref<HitRecorder> target = range.PutTargetAhead(1.5f);
    // Both places are worked out once, before the loop, so the loop counts on Try putting the
    // player back at the same spot with the same view.
    const Vector3 near = target->transform()->position();
    const Vector3 far = range.player->playerCamera->transform()->TransformPoint({0, 0, 4});
    // Blasts and strikes on the ground find what they hurt in the match's list of targets.
    MatchSceneInitializer::targetObjects.push_back(target->gameObject());
    for (const ItemRecord& record : ItemRegistry::get_Records()) {
      range.Try(record.Tag);
      const Ref<ItemPrefab> weapon = range.player->heldItem->item;
      // A launched shot leaves the muzzle further out than a close target stands.
      target->transform()->set_position(weapon->isBurstLauncher ? far : near);
      // A bouncing ball bursts on chests alone.
      target->gameObject()->set_tag(weapon->projectileTimer == kBouncingBall ? "Chest" : "Enemy");
      // One recorder serves the whole loop and adds up what it takes. Without the reset, the
      // damage of an earlier weapon would end the next wait at once and prove nothing.
      target->total = 0;
      range.player->damageDealer->ClearStatusEffects();
      // Weapons that charge, or that fire when the trigger is let go, get 0.6 seconds; a short
      // press might release them before they are ready.
      range.PullTrigger(weapon->isChargeWeapon || weapon->chargeReleaseOnTrigger ? 0.6f : 0.05f);
      // A toy's launched shot tags whom it hits, a curse marks the nearest player and a vortex pulls: none hurts.
      const bool harmless = std::ranges::count(kHarmlessShots, weapon->projectileTimer) > 0 || weapon->announcesHits;
      // The harmless launchers have been fired by now, so their launch is still exercised; just
      // the wait for damage is skipped. Both conditions must hold: a weapon that announces its
      // hits but is no burst launcher still has to hurt the target.
      if (weapon->isBurstLauncher && harmless) continue;
      // A lobbed shell may roll on until its fuse burns down.
      range.game.WaitUntil("a hit by " + record.Tag, [&] { return target->total > 0; }, 8);
    }
  });
}

// The knife strikes what stands within its reach, measured from the eyes to the training dummy's chest before them,
// and nothing a step beyond it.
TEST_F(CombatJourney, TheKnifeReachesADummyWithinItsReach) {
  OnTheRange([](Range& range) {
    range.Try("cadet_knife");
    const Ref<ItemPrefab> knife = range.player->heldItem->item;
    // The gaps in the loop hang on this value. A reach of 2 m gives 0.6, 1.7 and 2.6 m: two
    // strikes that land and one that does not. The margins keep clear of the exact edge, where the
    // line from eyes to chest slants and may be longer than the gap along the ground.
    const float reach = knife->closeRange;
    const Ref<Transform> eyes = range.player->playerCamera->transform();
    Vector3 ahead = range.player->myTransform->forward();
    // Flattened and brought back to length one, so that a gap multiplied by it is a true distance
    // along the ground even if the player's forward is tilted.
    ahead.y = 0;
    ahead = ahead.normalized();
    // The player's position lies 1 m above the ground, so this is the point on the ground below
    // it.
    const Vector3 feet = range.player->myTransform->position() - Vector3{0, 1, 0};
    // The dummy's chest board stands 0.17 m before its middle, its centre 1.4 m above the ground.
    for (const float gap : {0.6f, reach - 0.3f, reach + 0.6f}) {
      const Ref<GameObject> dummyObject = Instantiate(Resources::Load<GameObject>("training/dummy"));
      const Ref<TrainingDummy> dummy = dummyObject->GetComponent<TrainingDummy>();
      // A gap of 0.6 puts the dummy's middle at 0.77 m, which brings the face of its chest to 0.6
      // m.
      dummyObject->transform()->set_position(feet + ahead * (gap + 0.17f));
      // Turned against the player's forward, so the chest board is on the near side. Facing away,
      // the board would stand 0.17 m behind the middle and the gap would be wrong.
      dummyObject->transform()->set_rotation(Quaternion::LookRotation(-ahead));
      dummy->BeginRise(0);
      range.game.WaitUntil("the dummy to stand", [&] { return dummy->IsStanding(); }, 5);
      const Vector3 chest = feet + ahead * gap + Vector3{0, 1.4f, 0};
      // The eyes are aimed at the chest itself, since the strike follows the view. The step after
      // it lets the game take up the new aim before the trigger is pulled.
      eyes->LookAt(chest);
      range.game.Step();
      // Read once the dummy stands, so that nothing in its rise can be mistaken for the knife's
      // work.
      const int before = dummy->HitsLeft();
      range.PullTrigger(0.05f);
      // The blow need not land in the step of the press. A miss can't be waited for, so both
      // outcomes get the same full second.
      range.game.Wait(1);
      EXPECT_EQ(dummy->HitsLeft() < before, gap <= reach) << "a knife of reach " << reach << " at " << gap << " m";
      // Removed, with a step for the removal to take effect, so the next and farther dummy is not
      // hidden behind this one.
      Destroy(dummyObject);
      range.game.Step();
    }
  });
}

TEST_F(CombatJourney, AMountFiresItsOwnWeaponAndIsHurtFirst) {
  OnTheRange([](Range& range) {
    const Ref<PlayerController> player = range.player;
    // Under spawn protection the hits below would take nothing, and the checks on health would
    // have nothing to measure.
    player->damageIntake->EndSpawnProtection();
    const float health = player->vitals->get_Health();
    player->mounts->Enter(EffectId::GroundMount, nullptr);
    const Ref<HitRecorder> target = range.PutTargetAhead(3);
    range.PullTrigger(0.05f);
    range.game.Screenshot("combat_mount");
    // One entry of the kind Mount shows that the mount's weapon fired and that the weapon in hand
    // stayed silent.
    EXPECT_EQ(target->kinds, std::vector{HitKind::Mount});

    // The damage equals the mount's armour exactly: enough to end the mount, with nothing over to
    // pass on to the rider. Health must therefore be untouched.
    player->damageIntake->ReceiveDamage(player->mounts->armour, HitKind::Creature, 0, Vector3::zero, 0, "");
    EXPECT_FALSE(player->mounts->mounted);
    EXPECT_EQ(player->vitals->get_Health(), health);

    // The blow comes from 5 m behind the player, so the back marker must light and the front one
    // stay out. With the mount gone, the 2 points now come off health.
    player->damageIntake->ReceiveDamage(2, HitKind::Creature, 0, player->myTransform->TransformPoint({0, 0, -5}), 0,
                                        "");
    EXPECT_FLOAT_EQ(player->vitals->get_Health(), health - 2);
    EXPECT_GT(player->damageIntake->hitMarkerBackTime, 0);
    EXPECT_LE(player->damageIntake->hitMarkerFrontTime, 0);
  });
}

TEST_F(CombatJourney, ATimedItemEndsByItself) {
  OnTheRange([](Range& range) {
    ItemEffectTimers::instance->StartWithDefault(TieredItemTags::kCloak, range.player);
    EXPECT_TRUE(range.player->cloak->active);
    // A tenth of a second beyond the item's duration leaves room for the step in which the timer
    // runs out.
    range.game.Wait(ItemEffectTimers::DurationOf(TieredItemTags::kCloak) + 0.1f);
    EXPECT_FALSE(ItemEffectTimers::HasTimer(TieredItemTags::kCloak));
    EXPECT_FALSE(range.player->cloak->active);
  });
}

// A weapon's skin shows in the player's hands as on its card: the Copper Carbine in Tiger is orange with black stripes.
TEST_F(CombatJourney, TheWeaponInHandWearsItsSkin) {
  OnTheRange([](Range& range) {
    const ItemSkin* skin = ItemSkinCatalogue::FindById("finish_tiger");
    ASSERT_TRUE(skin);
    // The order matters: the skin is owned before it is selected, and selected before Try puts the
    // carbine in hand, so that the model is dressed with it from the start.
    ItemSkinCatalogue::MarkOwned(skin->skinId);
    ASSERT_TRUE(ItemSkinCatalogue::SelectForItem(skin->skinId, skin->BaseItemName()));
    range.Try("copper_carbine");
    range.game.Wait(1);
    const Ref<GameObject> part =
        CommonUtils::FindChildByName(range.player->heldItem->model, skin->parts.at(0).objectNames.at(0), true);
    ASSERT_TRUE(part);
    const SkinOnScreen seen = LookAtSkinnedPart(part, *skin->parts.at(0).GetTexture());
    EXPECT_TRUE(seen.ShowsThePattern()) << "the carbine in hand: " << seen.Describe();
    range.game.Screenshot("combat_skin_in_hand");
  });
}

TEST_F(CombatJourney, TheViewAndTheChat) {
  OnTheRange([](Range& range) {
    range.Try("copper_carbine");
    range.game.Wait(3.2f);
    range.player->myTransform->Rotate({0, 6, 0});
    range.PullTrigger(0.5f);
    range.game.Wait(0.5f);
    range.HoldTrigger(true);
    // A single step with the trigger down, so the picture is taken while the weapon is firing.
    range.game.Step();
    range.game.Screenshot("combat_shot");
    range.HoldTrigger(false);

    // Added before the window is opened, so the window has to show lines that came earlier and not
    // just new ones.
    range.player->feed->AddChatLine({.text = "Mira: behind you!", .team = TeamSide::kBlue, .senderViewId = -1});
    range.player->menus->OpenChatWindow();
    range.game.WaitToSee("behind you!");
    // A blue player's line is blue, in the window and on the HUD.
    int blueLines = 0;
    for (const Ref<UILabel>& label : FindObjectsOfType<UILabel>()) {
      if (label->text() != "Mira: behind you!") continue;
      ++blueLines;
      EXPECT_LT(label->color().r, 0.5f) << label->gameObject()->name();
      EXPECT_EQ(label->color().b, 1) << label->gameObject()->name();
    }
    // Without this count the loop above would pass even if no label showed the line.
    EXPECT_GE(blueLines, 1);
    range.game.Wait(0.5f);
    range.game.Screenshot("combat_chat");
    // The window stands above the keyboard while the player types, and comes down when the phrases take its place.
    ASSERT_TRUE(TouchScreenKeyboard::visible());
    const Ref<Transform> window = range.game.Find("Window")->transform();
    // Kept while the keyboard is up, to compare with the height after the phrases have replaced
    // it.
    const float typing = window->localPosition().y;
    range.game.Tap("OpenPhrases");
    range.game.Wait(0.5f);
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_LT(window->localPosition().y, typing);
    range.game.Tap("Nice shot!");
    // The window object and the player's own chatOpen flag are separate state, and closing has to
    // clear both. A flag left set would have the player still counted as chatting with no window
    // on the screen.
    EXPECT_FALSE(ChatWindow::instance);
    EXPECT_FALSE(range.player->menus->chatOpen);

    // Cancelling the typing closes the chat.
    range.player->menus->OpenChatWindow();
    range.game.WaitUntil("the chat", [] { return static_cast<bool>(ChatWindow::instance); });
    range.game.Type("gg");
    range.game.Back();
    range.game.Wait(0.2f);
    EXPECT_FALSE(ChatWindow::instance);
    EXPECT_FALSE(range.player->menus->chatOpen);
  });
}

// Finds the first body in the scene's list that this device does not control. It gives null until
// the other player's body has arrived, so scripts wait for it before they use it. The online tests
// here have two players, which makes the first match the right one.
Ref<PlayerController> OtherPlayer() {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && !player->isMine) return player;
  }
  return nullptr;
}

// Does for online matches what Range::HoldTrigger does on the range, where no Range object exists
// to call.
void HoldFireButton(bool held) {
  Ref<TouchControls>& controls = TouchControlRoot::touchControls;
  if (!controls) controls = GameObject::CreateDormant("Controls")->AddComponent<TouchControls>();
  controls->fireRequested = held;
}

// Stands a few metres before the other player, facing it, and holds the trigger until the condition holds, or for the
// whole time without one.
void FireAtTheOther(Game& game, const std::function<bool()>& done, float seconds) {
  const Ref<PlayerController> me = PlayerController::Local();
  const Ref<PlayerController> other = OtherPlayer();
  const Vector3 target = other->myTransform->position();
  // In front of the other along its own forward. With the other at the origin looking along +z,
  // the place is (0, 0, 4) and the direction to face is (0, 0, -4).
  const Vector3 place = target + other->myTransform->forward() * 4;
  me->myTransform->set_position(place);
  // The height difference is left out so that the body turns about the upright axis and does not
  // lean.
  me->myTransform->set_rotation(Quaternion::LookRotation(Vector3(target.x - place.x, 0, target.z - place.z)));
  // Clears any tilt of the view, so the shots go level in the direction the body faces.
  me->playerCamera->transform()->set_localRotation(Quaternion::identity);
  // Gives the new place and heading time to take effect before the first shot.
  game.Wait(0.2f);
  HoldFireButton(true);
  // An empty function, as the nullptr passed for the second volley, means there is nothing to wait
  // for: the trigger is simply held for the whole time. With a condition, the seconds become a
  // limit.
  if (done) {
    game.WaitUntil("the shots to tell", done, seconds);
  } else {
    game.Wait(seconds);
  }
  HoldFireButton(false);
}

// A player shot down watches the killer until the countdown ends, then comes back whole: full health, a full clip
// and reserve, and three seconds in which the hands pulse and no shot hurts.
TEST_F(CombatJourney, AFallenPlayerComesBackWholeAndUntouchableForThreeSeconds) {
  // The cues run in a fixed order: the victim gives "standing" once its first protection is over,
  // the killer shoots it down, the victim gives "back" on its return, and the killer fires again
  // and gives "fired". Renaming one means renaming it in both scripts.
  const auto killer = [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    game.WaitUntil("the other's body", [] { return static_cast<bool>(OtherPlayer()); });
    game.AwaitCue("standing");
    const Ref<PlayerController> me = PlayerController::Local();
    // The wait compares with this earlier count, so it ends on a new kill whatever the count stood
    // at.
    const int kills = me->tallies.get_KillCount();
    FireAtTheOther(game, [&] { return me->tallies.get_KillCount() > kills; }, 20);
    game.AwaitCue("back");
    game.Wait(0.5f);  // The new place reaches this device.
    // Half a second of waiting, 0.2 in the helper and 1.5 of fire end about 2.2 seconds after the
    // cue, inside the three seconds of protection. Longer fire would run past it and hurt the
    // victim by right.
    FireAtTheOther(game, nullptr, 1.5f);
    game.Cue("fired");
  };
  const auto victim = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    const Ref<PlayerController> me = PlayerController::Local();
    // Protected from the start, the victim could not be shot down yet, so the killer is called
    // once that is over.
    game.WaitUntil("the end of the first protection", [&] { return !me->damageIntake->spawnProtected; }, 10);
    game.Wait(0.5f);
    game.Cue("standing");
    game.WaitUntil("the death", [&] { return me->get_IsDead(); }, 30);
    const float diedAt = Time::time();
    game.WaitUntil("the next life", [&] { return !me->get_IsDead(); }, 30);
    EXPECT_GT(Time::time() - diedAt, 14);  // The killer was watched for the whole countdown.
    // Compared with the maximum itself, so partial healing on the return would fail.
    EXPECT_EQ(me->vitals->health, me->vitals->get_MaxHealth());
    const WeaponAmmo& ammo = ItemManager::sharedManager->get_CurrentSlot();
    EXPECT_EQ(ammo.clipAmmo, ammo.get_Item()->clipSize);
    EXPECT_GT(ammo.reserveAmmo, 0);
    EXPECT_TRUE(me->damageIntake->spawnProtected);
    game.Cue("back");

    // The highlight pulses, so one reading might catch it at its peak of 1. The wait's condition
    // samples it at each check and keeps the lowest value seen.
    float lowestHighlight = 1;
    game.WaitUntil(
        "the killer's shots",
        [&] {
          lowestHighlight = std::min(lowestHighlight, me->skin->lastHighlight);
          // Also ends as soon as health is lost, so that a shot that hurts shows up in the check
          // right after this wait.
          return game.IsCued("fired") || me->vitals->health < me->vitals->get_MaxHealth();
        },
        5);
    EXPECT_EQ(me->vitals->health, me->vitals->get_MaxHealth());
    EXPECT_LT(lowestHighlight, 0.9f);
    game.WaitUntil("the end of the protection", [&] { return !me->damageIntake->spawnProtected; }, 3);
    // The hands must go back to full highlight and not stay at whatever point the pulse had
    // reached.
    EXPECT_EQ(me->skin->lastHighlight, 1);
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), killer}, {TrainedProfile().StartingIn("Blank"), victim}});
}

// In co-op the best score kept on a device is its own player's, not that of another player who was ahead when the
// match was left.
TEST_F(CombatJourney, ACoopBestIsTheLocalPlayersOwnScore) {
  const auto host = [](Game& game) {
    HostOnlineMatch(game, GameMode::kCoop, "GloomGarden");
    EnterPlay(game);
    game.WaitUntil("the guest's body", [] { return static_cast<bool>(OtherPlayer()); });
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    MatchScores::Current().set_MatchScore(300);  // As the creatures' points add up.
    // Setting the score changes the match's own tally; this call brings the network player's score
    // into line with it, which is how the other device comes to see it.
    me->ReloadScore();
    const Ref<PlayerController> guest = OtherPlayer();
    // The guest's 900 must have arrived before the host leaves. Otherwise nobody would be ahead,
    // and saving 300 would not show whose score was taken.
    game.WaitUntil("the guest's score",
                   [&] { return guest->networkLink->record && guest->networkLink->record->GetScore() == 900; });
    game.Back();
    game.Tap("Leave match", 5);
    game.WaitForScene("MainMenu");
    // Read once the main menu is up, when leaving the match has had its chance to store the best
    // score.
    EXPECT_EQ(Storage::GetInt(ProgressKeys::get_BestCoopScoreKey()), 300);
    game.Cue("left");
  };
  const auto guest = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kCoop, "GloomGarden");
    EnterPlay(game);
    const Ref<MatchNetworkPlayer> me = ItemManager::sharedManager->myNetworkPlayer;
    MatchScores::Current().set_MatchScore(900);
    me->ReloadScore();
    // The guest stays in the match until the host has left and checked, so it is still present and
    // ahead at the moment of leaving.
    game.AwaitCue("left");
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), host}, {TrainedProfile().StartingIn("Blank"), guest}});
}

// A guest speaks on the view of the host's player, claiming to be the host: it switches the host's effects, cloaks
// him, shows his indicator, and chats and tells of flags in his name. The host's game believes none of it.
TEST_F(CombatJourney, APeerCannotSpeakForAnotherPlayer) {
  const auto host = [](Game& game) {
    HostOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    game.WaitUntil("the guest's body", [] { return static_cast<bool>(OtherPlayer()); });
    const Ref<PlayerController> me = PlayerController::Local();
    // This and the two values below are copied before "ready" is given, so they show the state
    // before the guest sends anything.
    const std::string feed = me->feed->feedLines[0].killerOrMessage;
    const size_t chatLines = me->feed->chatMessages.size();
    ASSERT_FALSE(me->cues->indicators.empty());
    const bool indicatorShown = me->cues->indicators[0]->gameObject()->activeSelf();
    game.Cue("ready");
    game.AwaitCue("forged");
    // A thing that must not happen can't be waited for. The fixed pause gives the sent calls time
    // to arrive and take effect, should the cue get here before them.
    game.Wait(1.5f);
    EXPECT_FALSE(me->effects->Has(EffectId::Reflect));
    EXPECT_FALSE(me->effects->Has(EffectId::Flight));
    EXPECT_FALSE(me->cloak->active);
    EXPECT_FALSE(me->jetpack->thrusting);
    EXPECT_EQ(me->feed->chatMessages.size(), chatLines);
    EXPECT_EQ(me->cues->indicators[0]->gameObject()->activeSelf(), indicatorShown);
    EXPECT_EQ(me->feed->feedLines[0].killerOrMessage, feed);
    game.Cue("checked");
  };
  const auto forger = [](Game& game) {
    JoinOnlineMatch(game, GameMode::kFreeForAll);
    EnterPlay(game);
    game.AwaitCue("ready");
    const Ref<PlayerController> hostPlayer = OtherPlayer();
    ASSERT_TRUE(hostPlayer);
    const int claimedSender = hostPlayer->networkView->ownerId();
    // Builds the call by hand and sends it straight through the session, so that both the sender
    // and the view name the host's player. The connection it travels on is still the guest's,
    // which is what lets the host tell the difference.
    const auto forge = [&](const std::string& method, protocol::Values arguments) {
      Session::Get().Send(protocol::Call{.sender = claimedSender,
                                         .recipients = protocol::Recipients::Others,
                                         .view = hostPlayer->networkView->viewID(),
                                         .method = method,
                                         .arguments = std::move(arguments)});
    };
    forge("RpcEffectSwitch", {static_cast<int>(EffectId::Reflect), true, std::string()});
    forge("RpcEffectSwitch", {static_cast<int>(EffectId::Flight), true, std::string()});
    forge("RpcCloak", {true, true});
    forge("RpcSetEffectState", {true});
    forge("RpcIntValue", {0});
    forge("RpcChatLine",
          {std::string("<Host> I give up"), false, std::string(), std::string(), std::string(), std::string()});
    forge("RpcFlagCaptured", {true, std::string("Host")});
    game.Cue("forged");
    // Keeps the guest connected until the host has finished its checks, so that its leaving
    // changes nothing the host is looking at.
    game.AwaitCue("checked");
  };
  PlayTogether({{TrainedProfile().StartingIn("Blank"), host}, {TrainedProfile().StartingIn("Blank"), forger}});
}

// Armour shows beside health, and a hit spends it before any health.
TEST_F(CombatJourney, ArmourShowsBesideHealthAndTakesTheHitFirst) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    BeginArena(game);
    const Ref<PlayerController> player = PlayerController::Local();
    player->damageIntake->EndSpawnProtection();
    // Set by hand to 8 so that two hits of 5 cover both cases: one that armour takes whole, and
    // one that it takes in part.
    player->vitals->armour.base = 8;
    const float health = player->vitals->get_Health();
    game.Wait(1.5f);
    game.Screenshot("combat_armour");
    const auto hitFromBehind = [&] {
      player->damageIntake->ReceiveDamage(5, HitKind::Creature, 0, player->myTransform->TransformPoint({0, 0, -5}), 0,
                                          "");
    };
    // 8 less 5 leaves 3 points of armour and health as it was.
    hitFromBehind();
    EXPECT_EQ(player->vitals->armour.get_Total(), 3);
    EXPECT_EQ(player->vitals->get_Health(), health);
    // The 3 points left take part of the blow and the other 2 reach health. Armour stops at zero
    // and does not go below.
    hitFromBehind();
    EXPECT_EQ(player->vitals->armour.get_Total(), 0);
    EXPECT_EQ(player->vitals->get_Health(), health - 2);
    game.Wait(1.5f);
    game.Screenshot("combat_armour_spent");
  });
}

// Each status runs on the player in hand and ends by itself when its time is up; each effect switches on and off
// again, and the two mounts and the cloak take hold while they are on.
TEST_F(CombatJourney, EveryStatusEndsInItsTimeAndEveryEffectSwitchesOnAndOff) {
  OnTheRange([](Range& range) {
    const Ref<PlayerController> player = range.player;
    for (int number = 1; number <= 13; ++number) {
      const auto kind = static_cast<StatusKind>(number);
      SCOPED_TRACE(fmt::format("status {}", number));
      // Given for one second and looked at twice: at 0.5 it must be running, and at 1.2 it must
      // have ended by itself.
      player->statuses->ApplyStatusRpc(kind, 1);
      range.game.Wait(0.5f);
      EXPECT_TRUE(player->statuses->HasTimedStatus(kind));
      // Compares in both directions: the stun flag is set for Stunned and must stay clear for the
      // other kinds.
      EXPECT_EQ(player->statuses->isStunned, kind == StatusKind::Stunned);
      if (kind == StatusKind::Shielded) range.game.Screenshot("combat_shielded");
      range.game.Wait(0.7f);
      EXPECT_FALSE(player->statuses->HasTimedStatus(kind));
      EXPECT_FALSE(player->statuses->isStunned);
    }
    range.game.Wait(3);  // Past the lift's rise and fall.

    for (int number = 0; number <= 7; ++number) {
      const auto id = static_cast<EffectId>(number);
      SCOPED_TRACE(fmt::format("effect {}", number));
      player->effects->Switch(id, true, "");
      range.game.Wait(0.3f);
      EXPECT_TRUE(player->effects->Has(id));
      // Also an equality in both directions. An effect other than the two mounts fails here if it
      // leaves the player mounted, and the cloak is checked in the same way.
      EXPECT_EQ(player->mounts->mounted, id == EffectId::GroundMount || id == EffectId::FlyingMount);
      EXPECT_EQ(player->cloak->active, id == EffectId::Cloak);
      // Switched off before the next one starts, so what is seen on the next turn belongs to that
      // effect alone.
      player->effects->Switch(id, false, "");
      range.game.Wait(0.3f);
      EXPECT_FALSE(player->effects->Has(id));
      EXPECT_FALSE(player->mounts->mounted);
      EXPECT_FALSE(player->cloak->active);
    }
  });
}

// What moves the player besides the stick: a lift, the pull of another's zone, and landing after a blast.
TEST_F(CombatJourney, ALiftRaisesAZonePullsAndLandingEndsABlastsThrow) {
  OnTheRange([](Range& range) {
    const Ref<PlayerController> player = range.player;
    const auto position = [&] { return player->myTransform->position(); };
    // Leaves height out, so a fall or a small hop does not count as being pulled.
    const auto Across = [](Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); };
    // Set by hand while the player stands on the ground, with no blast at all: being on the ground
    // must be enough to clear it.
    player->thrownByBlast = true;
    range.game.Wait(0.3f);
    EXPECT_FALSE(player->thrownByBlast) << "still counted as thrown up by a blast, on the ground";

    const float ground = position().y;
    player->statuses->ApplyStatusLocal(StatusKind::Lifted, 0.2f);
    range.game.Wait(0.2f);
    EXPECT_GT(position().y - ground, 3);
    // Time to come down again, so that the place kept as the start for the zone is one at rest.
    range.game.Wait(3);

    // Zones pull in networked matches only, and a player's own zone leaves it alone.
    const Vector3 start = position();
    const Ref<RangeFalloff> zone = GameObject::Create("Pull")->AddComponent<RangeFalloff>();
    // The zone stands 6 m ahead. The last check asks for less than 5 m, so half a second of pull
    // has to bring the player at least 1 m closer.
    zone->transform()->set_position(start + player->myTransform->forward() * 6);
    // A setting of the whole match, raised just for the two zone checks and put back right after
    // them.
    MatchType::Current().IsMultiplayer = true;
    // The zone first belongs to the player, who must stay put, and then to nobody, who counts as
    // another. The same zone at the same place makes the owner the one difference between the two.
    zone->owner = player;
    range.game.Wait(0.5f);
    EXPECT_LT(Across(position(), start), 0.1f) << "the player's own zone pulled it";
    zone->owner = nullptr;
    range.game.Wait(0.5f);
    MatchType::Current().IsMultiplayer = false;
    EXPECT_LT(Across(position(), zone->transform()->position()), 5);
  });
}

// With the jetpack on, a held jump keeps lifting the player; let go, it falls back.
TEST_F(CombatJourney, AJetpackFliesWhileTheJumpIsHeld) {
  OnTheRange([](Range& range) {
    const Ref<PlayerController> player = range.player;
    const auto height = [&] { return player->myTransform->position().y; };
    // Lets the player settle first, since the heights below are measured from here.
    range.game.Wait(0.5f);
    const float ground = height();
    ItemEffectTimers::instance->StartWithDefault(TieredItemTags::kJetpack, player);
    TouchControlRoot::touchControls->PressJump();
    range.game.Wait(1.5f);
    // The bound of 5 m is set above what a jump alone would reach, so passing it takes the
    // jetpack.
    EXPECT_GT(height() - ground, 5) << "a plain jump, not a flight";
    range.game.Screenshot("combat_jetpack");
    // Clearing the request is how a held jump is let go; PressJump set it and nothing in the
    // script has touched it since.
    TouchControlRoot::touchControls->jumpRequested = false;
    range.game.Wait(4);
    EXPECT_LT(height() - ground, 0.5f);
    // Ended by hand so that the test need not wait for the item's own timer.
    ItemEffectTimers::instance->End(TieredItemTags::kJetpack, player);
  });
}

// A rocket leaves the muzzle at speed and bursts on what it meets, long before its fuse.
TEST_F(CombatJourney, ARocketFliesToItsTarget) {
  OnTheRange([](Range& range) {
    range.Try("door_knocker");
    const Ref<HitRecorder> target = range.PutTargetAhead(15);
    MatchSceneInitializer::targetObjects.push_back(target->gameObject());
    range.PullTrigger(0.05f);
    // 15 m within 1.5 seconds asks for roughly 10 m/s on average. A rocket that crawled, or burst
    // only when its fuse ran out, would miss the limit.
    range.game.WaitUntil("the rocket's burst", [&] { return target->total > 0; }, 1.5f);
  });
}

// Each weapon tried on the range is the one the HUD shows: its picture on the carousel and its own rounds, with
// neither the loadout's slot row nor the campaign's caption, however many weapons were tried before it.
TEST_F(CombatJourney, TheRangesHudShowsEachWeaponTried) {
  OnTheRange([](Range& range) {
    // A weapon with a clip is chosen because the rounds shown are compared below. It comes after
    // the default weapon that OnTheRange tried, so the HUD has had to change once already.
    const std::string second = FirstWeaponThat([](const ItemPrefab& weapon) {
      return weapon.weaponCategory != 1 && !weapon.isProjectileWeapon && weapon.clipSize > 0;
    });
    ASSERT_FALSE(second.empty());
    range.Try(second);
    range.game.Wait(0.3f);
    range.game.Screenshot("combat_range_second_try");
    const Ref<Transform> hud = range.player->hud->transform();
    // A part counts as shown when it and its parents are active. A path that is not found counts
    // as hidden, so these paths must follow the HUD's own names.
    const auto shown = [&](const char* path) {
      const Ref<Transform> part = hud->Find(path);
      return part && part->gameObject()->activeInHierarchy();
    };
    EXPECT_FALSE(shown("Main/Slots")) << "the loadout's slot row on the range";
    EXPECT_FALSE(shown("Main/Status/Modes/Campaign")) << "the range is no campaign";
    const WeaponAmmo& ammo = range.ammo();
    // A clip of 12 with 48 in reserve has to read "[b]12[/b] / 48", markup included.
    EXPECT_EQ(hud->Find("Main/AmmoInHand/Value")->GetComponent<UILabel>()->text(),
              fmt::format("[b]{}[/b] / {}", ammo.clipAmmo, ammo.reserveAmmo));
    const Ref<Transform> buttons = hud->Find("Main/Carousel/View/Buttons");
    // An empty carousel would let the loop below pass without a single comparison.
    ASSERT_TRUE(buttons && buttons->childCount() > 0);
    for (const Ref<Transform>& button : buttons->children()) {
      EXPECT_EQ(button->GetComponent<WeaponButton>()->get_Icon()->mainTexture(),
                Ref<Texture>(SpawnedObjectHolder::instance->LoadTriedItemPrefab()))
          << button->name() << " of the carousel shows another weapon than the one tried";
    }
  });
}

// A tap on the gadget button throws the grenade: it leaves the hand, flies ahead, bursts and hurts what stands near,
// and the weapon fires again once the throw is over. The range keeps the stock full.
TEST_F(CombatJourney, AThrownGrenadeFliesBurstsAndHurtsWhatIsNear) {
  OnTheRange([](Range& range) {
    const Ref<PlayerController> player = range.player;
    range.game.Wait(0.5f);
    const Ref<HitRecorder> target = range.PutTargetAhead(7);
    // Brought down 1.2 m from the line of sight, nearer to the ground where the grenade ends up.
    target->transform()->set_position(target->transform()->position() - Vector3(0, 1.2f, 0));
    MatchSceneInitializer::targetObjects.push_back(target->gameObject());
    const int grenades = player->thrower->get_GrenadesLeft();

    const Ref<TouchControls>& controls = TouchControlRoot::touchControls;
    ASSERT_TRUE(GadgetSlots::get_Selected() && GadgetSlots::get_Selected()->IsReady());
    // The middle of the first slot, so the touch lands on the button whatever the layout makes of
    // its size.
    const Vector2 button = controls->get_GadgetSlotRects()[0].center();
    Game::TouchDown(3, controls->get_GadgetElement()->gameObject(), button);
    // A step between down and up lets the game see the press. The same finger number, 3, must be
    // used for both, or the touch would not count as ended.
    range.game.Step();
    InputFeed::TouchUp(3);
    range.game.WaitUntil("the grenade in hand", [&] { return static_cast<bool>(player->thrower->get_Grenade()); }, 1);
    range.game.Wait(0.25f);
    range.game.Screenshot("combat_grenade_hand");
    // The throw shows its aim, and leaves the screen undimmed: the dark overlay belongs to a death.
    const Ref<MatchHud>& hud = player->hud;
    EXPECT_TRUE(hud->throwAimObject->activeSelf()) << "no aim while the grenade is in the hand";
    EXPECT_FALSE(hud->transitionOverlay->activeSelf()) << "the throw dimmed the screen";
    // IsThrowing alone is true while the grenade is still held, so the empty hand is asked for as
    // well: together they mean it has left and the throw is not over.
    range.game.WaitUntil(
        "the grenade in flight", [&] { return player->thrower->IsThrowing() && !player->thrower->get_Grenade(); }, 2);
    range.game.Wait(0.2f);
    EXPECT_FALSE(player->heldItem->item->get_Data()->tintPart->activeSelf()) << "the grenade is still in the hand";
    range.game.Screenshot("combat_grenade_flight");
    range.game.WaitUntil("the burst", [&] { return target->total > 0; }, 5);
    range.game.Step();
    range.game.Screenshot("combat_grenade_burst");
    // The count is the same as before the throw because the range fills the stock up again.
    EXPECT_EQ(player->thrower->get_GrenadesLeft(), grenades);
    range.game.WaitUntil("the hands free again", [&] { return !player->thrower->IsThrowing(); }, 2);
    EXPECT_FALSE(hud->throwAimObject->activeSelf()) << "the throw's aim stayed after the throw";
  });
}

// A hurt player heals himself a point of health every 15 seconds, and no further than his maximum.
TEST_F(CombatJourney, AHurtPlayerHealsAPointEveryFifteenSeconds) {
  OnTheRange([](Range& range) {
    const Ref<PlayerController> player = range.player;
    player->damageIntake->EndSpawnProtection();
    range.game.Wait(1);
    const float full = player->vitals->get_MaxHealth();
    ASSERT_EQ(player->vitals->get_Health(), full);
    // Two points are taken, so that there are two healing steps and the time between them can be
    // measured.
    player->damageIntake->ReceiveDamage(2, HitKind::Creature, 0, Vector3::zero, 0, "");
    ASSERT_EQ(player->vitals->get_Health(), full - 2);

    // The steps keep their own time, so the first comes within a period of the hit, the next a period later.
    range.game.WaitUntil("a point healed", [&] { return player->vitals->get_Health() > full - 2; }, 15.5f);
    const float firstAt = Time::time();
    EXPECT_EQ(player->vitals->get_Health(), full - 1);
    // Waits for exact equality with the maximum, so a step that overshot it would let the wait run
    // out.
    range.game.WaitUntil("the next point", [&] { return player->vitals->get_Health() == full; }, 16);
    EXPECT_NEAR(Time::time() - firstAt, 15, 0.1f);
    // Two more periods of 15 seconds. Without a stop at the maximum, health would now stand 2
    // points above it.
    range.game.Wait(30);
    EXPECT_EQ(player->vitals->get_Health(), full);
  });
}

// Every gadget that is thrown is held up, then leaves the hand and flies on its own, as a model of its own.
TEST_F(CombatJourney, EveryThrownGadgetLeavesTheHand) {
  OnTheRange([](Range& range) {
    const Ref<PlayerController> player = range.player;
    range.game.Wait(0.5f);
    // Maps a projectile's model id to the gadget that first flew with it, to find two gadgets that
    // share a model.
    std::map<int, std::string> flownBy;
    for (const char* tag : {"gadget_frag_grenade", "gadget_smoke_bomb", "gadget_seeker_bee", "gadget_pop_mine",
                            "gadget_proximity_mine", "gadget_zap_spike", "gadget_fire_flask", "gadget_gravity_bomb",
                            "gadget_guard_drone", "gadget_charm_bomb", "gadget_gamblers_box", "gadget_confetti_ball"}) {
      // Begin and Finish are called directly, without the gadget button, so gadgets that are not
      // in a slot can be thrown too.
      player->thrower->Begin(tag);
      player->thrower->Finish();
      range.game.WaitUntil(
          std::string(tag) + " in hand", [&] { return static_cast<bool>(player->thrower->get_Grenade()); }, 1);
      // Kept while it is still in the hand, because get_Grenade gives null once it has left and
      // the test could no longer find it.
      const Ref<GameObject> thrown = player->thrower->get_Grenade();
      range.game.WaitUntil(std::string(tag) + " thrown", [&] { return !player->thrower->get_Grenade(); }, 2);
      range.game.Wait(0.2f);
      const Vector3 eye = player->playerCamera->transform()->position();
      // A fifth of a second after leaving, more than 2 m from the eyes shows that it moves on its
      // own, and less than 10 m that it has not shot off.
      EXPECT_GT(Vector3::Distance(thrown->transform()->position(), eye), 2) << tag << " did not fly";
      EXPECT_LT(Vector3::Distance(thrown->transform()->position(), eye), 10) << tag << " is not in the yard";
      // If the id is already there, emplace changes nothing and returns the earlier entry, so the
      // message can name both gadgets.
      const auto [other, first] = flownBy.emplace(thrown->GetComponent<WeaponProjectile>()->get_ModelId(), tag);
      EXPECT_TRUE(first) << tag << " flies as " << other->second << " does";
      // The next Begin has to find the hands free, or it would fall into the throw that is still
      // ending.
      range.game.WaitUntil("the hands free again", [&] { return !player->thrower->IsThrowing(); }, 2);
    }
  });
}

}  // namespace
}  // namespace quenzo
