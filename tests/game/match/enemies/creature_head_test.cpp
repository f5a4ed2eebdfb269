#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "game/match/enemies/creature.h"
#include "game/match/weapons/target_tags.h"

namespace quenzo {
namespace {

// One kind of each body plan, and where its plan draws the head, in the plans' unit of 1/16 m before the kind's size:
// the head's middle, and the highest point drawn above that middle (a crest, ears or hood included).
struct DrawnHead {
  const char* kind;
  float y, z, over;
};
constexpr DrawnHead kHeads[] = {
    {"Shambler", 28.25f, 0, 31.5f},   // walker
    {"Sprinter", 28.5f, 4.8f, 34},    // runner, its crest
    {"Brute", 29.75f, 4.75f, 32.5f},  // brute
    {"Crawler", 8, 9, 11},            // crawler, the head ball at its front
    {"Toxicbat", 3.5f, 5.5f, 7},      // flyer, its ears
    {"Spitter", 27, 0, 37},           // caster: the face, under the hood
    {"Rustbot", 24.75f, 0, 27.5f},    // bot
    {"Hurler", 24.5f, 0.5f, 28},      // thrower, its band
};
constexpr float kUnit = 1.0f / 16;
constexpr float kClearance = 0.1f;  // How far over the drawn head a shot passes.

// The collider that a shot from `from` to `to` strikes first, or none.
std::string Struck(Vector3 from, Vector3 to) {
  RaycastHit hit;
  if (!Physics::Linecast(from, to, hit, Physics::AllLayers, QueryTriggerInteraction::Ignore)) return "nothing";
  return hit.collider->name();
}

TEST(CreatureHead, AShotAtTheDrawnHeadOrTheAimPointIsAHeadShotAndOneOverTheHeadIsNot) {
  float x = 0;
  for (const DrawnHead& drawn : kHeads) {
    SCOPED_TRACE(drawn.kind);
    const Ref<GameObject> prefab = Resources::Load<GameObject>(std::string("enemies/Enemy") + drawn.kind);
    ASSERT_TRUE(prefab);
    const Ref<GameObject> creature = Instantiate(prefab);
    creature->transform()->set_position({x, 0, 0});
    const Ref<Transform> model = creature->transform()->Find("Body/Model");
    ASSERT_TRUE(model);
    const float size = model->localScale().x;
    const Vector3 head(x, drawn.y * kUnit * size, drawn.z * kUnit * size);

    EXPECT_EQ(Struck(head + Vector3(0, 0, 5), head - Vector3(0, 0, 5)), TargetTags::kHeadName) << "from the front";
    EXPECT_EQ(Struck(head + Vector3(2, 0, 0), head - Vector3(2, 0, 0)), TargetTags::kHeadName) << "from the side";
    EXPECT_EQ(Struck(head - Vector3(2, 0, 0), head + Vector3(2, 0, 0)), TargetTags::kHeadName) << "from the other side";
    // What other creatures and a player's aim take for its head lies in the head, seen from any side.
    const Vector3 aim = creature->GetComponent<Creature>()->GetAimPoint();
    EXPECT_EQ(Struck(aim + Vector3(2, 0, 0), aim - Vector3(2, 0, 0)), TargetTags::kHeadName) << "at the aim point";
    EXPECT_EQ(Struck(aim + Vector3(0, 0, 5), aim - Vector3(0, 0, 5)), TargetTags::kHeadName) << "at the aim point";
    const Vector3 over(x, drawn.over * kUnit * size + kClearance, head.z);
    EXPECT_NE(Struck(over + Vector3(0, 0, 5), over - Vector3(0, 0, 5)), TargetTags::kHeadName) << "over the head";
    DestroyImmediate(creature);
    x += 10;
  }
}

}  // namespace
}  // namespace quenzo
