/*
 * Makes clones of a dormant prefab in advance, takes them out, and counts wake-ups to show that
 * neither step wakes one. Make and Take share a store kept per prefab: Make tops it up, Take draws
 * from it and clones afresh once it is empty, and Drop clears what still waits there. A taken
 * clone belongs to its taker, who has to destroy it.
 */
#include "engine/scene/clones_ahead.h"

#include <gtest/gtest.h>

#include "engine/scene/lifetime.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

class Waker : public ScriptBehaviour {
 public:
  static void Describe(Schema<Waker>& schema) { schema.Field("number", &Waker::number); }

  // Counts over all instances and across tests, so a test sets it to zero before relying on it.
  static inline int awoken = 0;
  int number = 0;

 private:
  void Awake() override { ++awoken; }
};

QUENZO_REGISTER(Waker);

Ref<GameObject> MakePrefab(const char* name, int number) {
  const Ref<GameObject> prefab = GameObject::CreateDormant(name);
  prefab->AddComponent<Waker>()->number = number;
  GameObject::Create("part", prefab->transform());
  return prefab;
}

// Clones made ahead sleep until taken, each is handed out once, and past them a fresh clone comes as before; another
// prefab's clones are its own.
TEST(ClonesAhead, EachCloneMadeAheadIsHandedOutOnceAsleepAndThenFreshOnesCome) {
  const Ref<GameObject> prefab = MakePrefab("body", 7);
  const Ref<GameObject> other = MakePrefab("crate", 1);
  Waker::awoken = 0;
  // The number is how many should be waiting, not how many to add, and the result is how many were
  // made: 2, then 0, then 3 - 2 = 1.
  EXPECT_EQ(ClonesAhead::Make(prefab, 2), 2);
  EXPECT_EQ(ClonesAhead::Make(prefab, 2), 0) << "topped up past the count";
  EXPECT_EQ(ClonesAhead::Make(prefab, 3), 1);
  EXPECT_EQ(ClonesAhead::Waiting(other), 0);
  EXPECT_EQ(Waker::awoken, 0) << "a clone made ahead woke";

  std::vector<Ref<GameObject>> taken;
  // Three are waiting, so the fourth Take has to make its clone on the spot.
  for (int clone = 0; clone < 4; ++clone) {
    taken.push_back(ClonesAhead::Take(prefab));
    ASSERT_TRUE(taken.back());
    EXPECT_TRUE(taken.back()->IsDormant());
    EXPECT_EQ(taken.back()->name(), "body(Clone)");
    EXPECT_EQ(taken.back()->GetComponent<Waker>()->number, 7);
    EXPECT_EQ(taken.back()->transform()->childCount(), 1);
  }
  EXPECT_EQ(ClonesAhead::Waiting(prefab), 0);
  for (size_t clone = 0; clone < taken.size(); ++clone) {
    for (size_t before = 0; before < clone; ++before)
      EXPECT_NE(taken[clone], taken[before]) << "a clone was handed out twice";
  }
  EXPECT_EQ(Waker::awoken, 0);
  // Entering the scene wakes this one clone; the other three sleep on, so the count is 1.
  taken.front()->EnterScene();
  EXPECT_EQ(Waker::awoken, 1);
  EXPECT_TRUE(taken.front()->activeInHierarchy());

  for (const Ref<GameObject>& clone : taken)
    DestroyImmediate(clone);
  DestroyImmediate(prefab);
  DestroyImmediate(other);
}

// The clones left as the scene ends go with Drop, and those already taken stay; after it clones come fresh.
TEST(ClonesAhead, DroppedClonesAreNotHandedOutAndTakenOnesStay) {
  const Ref<GameObject> prefab = MakePrefab("body", 3);
  ClonesAhead::Make(prefab, 3);
  const Ref<GameObject> taken = ClonesAhead::Take(prefab);
  EXPECT_EQ(ClonesAhead::Waiting(prefab), 2);
  ClonesAhead::Drop();
  EXPECT_EQ(ClonesAhead::Waiting(prefab), 0);
  EXPECT_TRUE(taken) << "a clone already taken went with the rest";
  const Ref<GameObject> fresh = ClonesAhead::Take(prefab);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->IsDormant());
  EXPECT_NE(fresh, taken);
  DestroyImmediate(fresh);
  DestroyImmediate(taken);
  DestroyImmediate(prefab);
}

}  // namespace
}  // namespace quenzo
