/*
 * Checks a relay on a child trigger of a projectile: that the child alone is told of its contacts,
 * and which touched objects it hands on. The first needs stepped frames and a real block in the
 * trigger; the second calls Passes directly, without physics. The answer of Passes depends on the
 * local player and on MatchType, so both are set before it is asked.
 */
#include "game/match/contacts/trigger_relay.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/scene/frame_loop.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/player/player_controller.h"
#include "game/match/state/match_type.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// A projectile's root with a body, and the relay on a child trigger of it two metres ahead.
Ref<TriggerRelay> RelayOnAProjectile() {
  // Without gravity the projectile stays where it is spawned, so the trigger keeps to its place
  // around z = 2 while frames run. Fin has no collider; it is there as another part of the same
  // projectile.
  const Ref<GameObject> root = SpawnObject(
      "{name: Shot, Rigidbody: {useGravity: false}, BoxCollider: {}, children: [{name: Swirl, position: [0, 0, 2], "
      "SphereCollider: {radius: 0.2, isTrigger: true}, TriggerRelay: {}}, {name: Fin}]}");
  return root->GetComponentInChildren<TriggerRelay>();
}

// Counts the entries told to the object it sits on. One on the relay and one on the root show
// which of them hears of a contact.
class Entries : public ScriptBehaviour {
 public:
  void OnTriggerEnter(Ref<Collider>) override { ++count; }
  int count = 0;
};

TEST(TriggerRelay, TakesABodyOfItsOwnSoThatTheRootIsNotToldOfItsContactsToo) {
  const Ref<TriggerRelay> relay = RelayOnAProjectile();
  // Something that only the relay's trigger reaches is told to the relay's object, and not to the root as well.
  const Ref<Entries> atRelay = relay->gameObject()->AddComponent<Entries>();
  const Ref<Entries> atRoot = relay->transform()->root()->gameObject()->AddComponent<Entries>();
  // The block is small and centred on the trigger, well ahead of the root. Both counters are in
  // place before it appears, so neither can miss the entry.
  AddBlock({0, 0, 2}, Vector3::one * 0.1f);
  FrameLoop::StepFor(0.2f);
  EXPECT_EQ(atRelay->count, 1);
  EXPECT_EQ(atRoot->count, 0);

  // A collider reports to the nearest body at or above it. Without a body of its own, the relay's
  // trigger would belong to the root's, and the root would be told as well.
  const Ref<Rigidbody> own = relay->GetComponent<Rigidbody>();
  ASSERT_TRUE(own);
  // Kinematic and without gravity, the added body moves with its parent instead of falling away
  // from it.
  EXPECT_TRUE(own->isKinematic);
  EXPECT_FALSE(own->useGravity);

  // One that has its own body already keeps it as it is.
  const Ref<GameObject> kept =
      SpawnObject("{SphereCollider: {isTrigger: true}, Rigidbody: {mass: 3}, TriggerRelay: {}}");
  EXPECT_EQ(kept->GetComponents<Rigidbody>().size(), 1u);
  EXPECT_EQ(kept->GetComponent<Rigidbody>()->mass, 3);
}

TEST(TriggerRelay, HandsOnWhatItTouchesSaveItsOwnPartsThePlayerWallsSensorsAndPets) {
  const Ref<TriggerRelay> relay = RelayOnAProjectile();
  ItemManager::sharedManager = GameObject::Create("Items")->AddComponent<ItemManager>();
  const Ref<GameObject> me = SpawnObject("{name: Me, tag: Player, children: [{name: MyBody}]}");
  // Made dormant, so it takes no part in the scene; myTransform, set by hand, is what ties it to
  // Me.
  const Ref<PlayerController> player = GameObject::CreateDormant("MyController")->AddComponent<PlayerController>();
  player->myTransform = me->transform();
  PlayerController::SetLocal(player);

  // Another player, or a part right under one, passes only online. The last two rows mark how far
  // a pet's tag reaches: Paw, directly under the tagged object, is refused, while Claw, two levels
  // below it, passes.
  const struct {
    const char* yaml;
    bool offline, online;
  } cases[] = {
      {"{name: Creature, tag: Enemy, children: [{name: Body}]}", true, true},
      {"{children: [{name: Barrier}]}", false, false},
      {"{children: [{name: Sensor}]}", false, false},
      {"{tag: BonusZone}", false, false},
      {"{tag: EnemyZone}", false, false},
      {"{layer: Sensor}", false, false},
      {"{name: Rival, tag: Player}", false, true},
      {"{tag: Player, children: [{name: Limb}]}", false, true},
      {"{tag: Pet}", false, false},
      {"{tag: Pet, children: [{name: Paw}]}", false, false},
      {"{tag: Pet, children: [{children: [{name: Claw}]}]}", true, true},
  };
  for (const auto& c : cases) {
    const Ref<GameObject> root = SpawnObject(c.yaml);
    // The deepest object of the case is the one touched. (A spawned root takes the name of its clone.)
    Ref<Transform> touched = root->transform();
    while (touched->childCount() > 0)
      touched = touched->GetChild(0);
    // The same object is asked about in both modes, so a difference between the answers comes from
    // MatchType alone.
    MatchType::Current().IsMultiplayer = false;
    EXPECT_EQ(relay->Passes(touched->gameObject()), c.offline) << c.yaml << " offline";
    MatchType::Current().IsMultiplayer = true;
    EXPECT_EQ(relay->Passes(touched->gameObject()), c.online) << c.yaml << " online";
  }

  for (const bool multiplayer : {false, true}) {
    MatchType::Current().IsMultiplayer = multiplayer;
    // Me has the same tag as the rival that passes online, but it is the local player's transform,
    // so it and its child are refused in both modes.
    EXPECT_FALSE(relay->Passes(me)) << multiplayer;
    EXPECT_FALSE(relay->Passes(me->transform()->GetChild(0)->gameObject())) << multiplayer;
    EXPECT_FALSE(relay->Passes(relay->transform()->root()->gameObject())) << "its own projectile";
    EXPECT_FALSE(relay->Passes(relay->transform()->parent()->Find("Fin")->gameObject())) << "its own fin";
  }
  // MatchType is shared by the whole process, so it is put back for the tests that run after this
  // one.
  MatchType::Current().IsMultiplayer = false;
}

}  // namespace
}  // namespace quenzo
