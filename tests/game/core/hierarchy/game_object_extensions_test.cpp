/*
 * Checks walking, placing, cloning and template building on a small tree that is built anew for
 * each test. Results are compared as strings of one-letter names, so both the members and their
 * order count. Adding makes copies and leaves the source where it was, while moving takes the
 * object itself.
 */
#include "game/core/hierarchy/game_object_extensions.h"

#include "game/core/hierarchy/hierarchy_template.h"
#include "game/core/util/common_utils.h"

namespace quenzo {
namespace {

using Tools = GameObjectExtensions;

// Clones carry a "(Clone)" suffix; the clean name drops it, so a copy reads the same as its
// source.
std::string Names(const Tools::List& objects) {
  std::string names;
  for (const Ref<GameObject>& object : objects) {
    names += CommonUtils::GetCleanName(object);
  }
  return names;
}

// O holds A, B and C; A holds x and y.
class Hierarchy : public testing::Test {
 protected:
  // The declaration order matters: members are initialized from top to bottom, and each object
  // needs its parent to exist already.
  Ref<GameObject> root = GameObject::Create("O");
  Ref<GameObject> a = GameObject::Create("A", root->transform());
  Ref<GameObject> b = GameObject::Create("B", root->transform());
  Ref<GameObject> c = GameObject::Create("C", root->transform());
  Ref<GameObject> x = GameObject::Create("x", a->transform());
  Ref<GameObject> y = GameObject::Create("y", a->transform());
};

TEST_F(Hierarchy, WalksEachAxisInItsOrder) {
  EXPECT_EQ(Names(Tools::DescendantsAndSelf(root)), "OAxyBC");
  EXPECT_EQ(Names(Tools::Descendants(root, "y")), "y");
  // The name filter applies to the starting object too, so O is left out.
  EXPECT_EQ(Names(Tools::ChildrenAndSelf(root, "A")), "A");
  // The null is skipped, and ancestors shared by x and y are listed once for each of them.
  EXPECT_EQ(Names(Tools::WalkEach({x, nullptr, y}, &Tools::Ancestors)), "AOAO");
  EXPECT_EQ(Names(Tools::SiblingsBeforeAndSelf(c)), "ABC");
  EXPECT_EQ(Names(Tools::SiblingsAfter(a)), "BC");
  // Without a parent there are no siblings to walk, which leaves the object itself.
  EXPECT_EQ(Names(Tools::SiblingsAfterAndSelf(root)), "O");
  EXPECT_EQ(Names(Tools::DescendantsAndSelf(nullptr)), "");
}

TEST_F(Hierarchy, PlacesSeveralObjectsTogetherInOrder) {
  Tools::AddSiblingsAfter(a, {x, y});
  EXPECT_EQ(Names(Tools::Children(root)), "AxyBC");
  // These are the originals, taken from A in the order y, x. The copies made above stay, so the
  // children now read AxyByxC before B and C are copied to the front.
  Tools::MoveAllBefore(c, {y, x}, MovePoseMode::KeepWorld);
  Tools::AddFirstChildren(root, {b, c});
  EXPECT_EQ(Names(Tools::Children(root)), "BCAxyByxC");
  // The root has no parent that could hold a sibling.
  EXPECT_THROW(Tools::AddSiblingBefore(root, x), InvalidOperation);
  EXPECT_THROW(Tools::AddChild(root, nullptr), ArgumentError);

  Tools::DetachAndDestroyAll(Tools::Children(root));
  // Detaching takes the children off the root at once, so the count is already 0 without a frame
  // step.
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(Hierarchy, AClonesPoseFollowsTheMode) {
  x->transform()->set_localPosition({1, 2, 3});
  b->transform()->set_localPosition({10, 0, 0});
  b->set_layer(5);
  // KeepWorld subtracts the new parent's position: x stands at (1,2,3) in the world and b at
  // (10,0,0), which gives (-9,2,3).
  const std::pair<ClonePoseMode, Vector3> cases[] = {{ClonePoseMode::SourceLocal, {1, 2, 3}},
                                                     {ClonePoseMode::ParentLocal, {10, 0, 0}},
                                                     {ClonePoseMode::ResetLocal, {0, 0, 0}},
                                                     {ClonePoseMode::KeepWorld, {-9, 2, 3}}};
  for (const auto& [mode, position] : cases) {
    const Ref<GameObject> clone = Tools::AddChild(b, x, mode);
    EXPECT_EQ(clone->transform()->localPosition(), position);
    // The layer comes from the new parent b in every mode, not from the source x.
    EXPECT_EQ(clone->layer(), 5);
  }
}

TEST_F(Hierarchy, ATemplateSwitchesAllButItsRoot) {
  const Ref<GameObject> clone = HierarchyTemplate{b, {{x, {{y}}}, {c}}}.Instantiate({}, false);
  EXPECT_EQ(Names(Tools::DescendantsAndSelf(clone)), "BxyC");
  EXPECT_TRUE(clone->activeSelf());
  // The search passes over inactive objects unless its last argument is true, which shows that y
  // was switched off while the root clone stayed active.
  EXPECT_FALSE(CommonUtils::FindChildByName(clone, "y(Clone)"));
  EXPECT_TRUE(CommonUtils::FindChildByName(clone, "y(Clone)", true));
}

}  // namespace
}  // namespace quenzo
