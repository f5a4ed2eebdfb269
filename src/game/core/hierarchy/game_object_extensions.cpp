/*
 * Clones, moves, destroys and walks game objects in a transform hierarchy. Insertions go through
 * MoveUnder, which sets parent, pose, layer and activity; cloning adds an Instantiate before it
 * and the name after it. Variants that want a certain position read it into a Place first, then
 * parent the object, and set its sibling index last. The walks collect into a new list and apply
 * the name filter afterwards, so one can be built from another's unfiltered result. No state is
 * kept between calls.
 */
#include "game/core/hierarchy/game_object_extensions.h"

#include <algorithm>
#include <ranges>

#include "engine/base/errors.h"

namespace quenzo {
namespace {

using One = GameObjectExtensions::One;
using List = GameObjectExtensions::List;

void Require(One object, const std::string& role) {
  if (!object) throw ArgumentError("The " + role + " is missing");
}

void CopyLocalPose(const Transform& from, Transform& to) {
  to.set_localPosition(from.localPosition());
  to.set_localRotation(from.localRotation());
  to.set_localScale(from.localScale());
}

void ResetLocalPose(Transform& transform) {
  transform.set_localPosition(Vector3::zero);
  transform.set_localRotation(Quaternion::identity);
  transform.set_localScale(Vector3::one);
}

// SourceLocal has no counterpart among the move modes. It becomes KeepWorld here, which makes
// MoveUnder leave the pose alone, and AddChild copies the source's pose afterwards.
MovePoseMode AsMove(ClonePoseMode mode) {
  if (mode == ClonePoseMode::ParentLocal) return MovePoseMode::ParentLocal;
  return mode == ClonePoseMode::ResetLocal ? MovePoseMode::ResetLocal : MovePoseMode::KeepWorld;
}

// A place among the children of a parent.
struct Place {
  // Expects the object to be under the parent already: only the index is set, and the parent field
  // is there for the callers to use.
  Ref<GameObject> Put(One object) const {
    object->transform()->SetSiblingIndex(index);
    return object;
  }

  // Going backwards leaves them in their order.
  List PutAll(List objects) const {
    // All go to the same index, each pushing up the one placed before it. With index 2 and clones
    // a, b: b goes to 2, then a goes to 2 and b moves to 3.
    for (One object : std::views::reverse(objects)) {
      Put(object);
    }
    return objects;
  }

  Ref<GameObject> parent;
  int index = 0;
};

// Reads the index that the reference holds now. A clone put at that index pushes the reference up
// and so lands just ahead of it. A missing reference has no parent either, so it gives the same
// InvalidOperation.
Place Before(One reference) {
  const Ref<GameObject> parent = GameObjectExtensions::Parent(reference);
  if (!parent) throw InvalidOperation("The reference object has no parent");
  return {parent, reference->transform()->GetSiblingIndex()};
}

Place After(One reference) {
  // A reference at index 2 gives 3, the slot right behind it; the check for a parent is Before's.
  Place place = Before(reference);
  ++place.index;
  return place;
}

}  // namespace

Ref<GameObject> GameObjectExtensions::Parent(One object) {
  // The object is tested first because a null one has no transform to ask. AncestorsAndSelf relies
  // on the empty answer at a root to end its climb.
  const Ref<Transform> parent = object ? object->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

Ref<GameObject> GameObjectExtensions::Child(One object, std::string_view name) {
  const Ref<Transform> child = object ? object->transform()->Find(name) : nullptr;
  return child ? child->gameObject() : nullptr;
}

Ref<GameObject> GameObjectExtensions::AddChild(One parent, One source, ClonePoseMode mode, Active active, Name name) {
  // Both checks come before Instantiate, so a refused call leaves no stray clone in the scene.
  Require(parent, "parent");
  Require(source, "source");
  const Ref<GameObject> clone = MoveUnder(parent, Instantiate(source), AsMove(mode));
  // Must follow the move: a local pose is relative to the parent, and reparenting may rewrite it.
  if (mode == ClonePoseMode::SourceLocal) CopyLocalPose(*source->transform(), *clone->transform());
  if (active) clone->SetActive(*active);
  if (name) clone->set_name(*name);
  return clone;
}

Ref<GameObject> GameObjectExtensions::AddFirstChild(One parent, One source, ClonePoseMode mode, Active active,
                                                    Name name) {
  return Place{parent}.Put(AddChild(parent, source, mode, active, name));
}

Ref<GameObject> GameObjectExtensions::AddSiblingBefore(One reference, One source, ClonePoseMode mode, Active active,
                                                       Name name) {
  // Read before cloning, so a reference without a parent throws before anything is instantiated.
  const Place place = Before(reference);
  return place.Put(AddChild(place.parent, source, mode, active, name));
}

Ref<GameObject> GameObjectExtensions::AddSiblingAfter(One reference, One source, ClonePoseMode mode, Active active,
                                                      Name name) {
  const Place place = After(reference);
  return place.Put(AddChild(place.parent, source, mode, active, name));
}

List GameObjectExtensions::AddChildren(One parent, const List& sources, ClonePoseMode mode, Active active, Name name) {
  // Checked here as well as in AddChild, so that a missing parent is refused even when the list is
  // empty.
  Require(parent, "parent");
  List clones;
  for (One source : sources) {
    // Every clone gets the same activity and name, where given. A missing source throws at its
    // turn, and the clones made before it stay under the parent.
    clones.push_back(AddChild(parent, source, mode, active, name));
  }
  return clones;
}

List GameObjectExtensions::AddFirstChildren(One parent, const List& sources, ClonePoseMode mode, Active active,
                                            Name name) {
  return Place{parent}.PutAll(AddChildren(parent, sources, mode, active, name));
}

List GameObjectExtensions::AddSiblingsBefore(One reference, const List& sources, ClonePoseMode mode, Active active,
                                             Name name) {
  const Place place = Before(reference);
  return place.PutAll(AddChildren(place.parent, sources, mode, active, name));
}

List GameObjectExtensions::AddSiblingsAfter(One reference, const List& sources, ClonePoseMode mode, Active active,
                                            Name name) {
  const Place place = After(reference);
  return place.PutAll(AddChildren(place.parent, sources, mode, active, name));
}

Ref<GameObject> GameObjectExtensions::MoveUnder(One parent, One object, MovePoseMode mode, Active active) {
  Require(parent, "parent");
  Require(object, "object");
  // The parent comes first, since the local pose set next is relative to it. KeepWorld matches
  // neither test below and leaves the pose as SetParent made it.
  object->transform()->SetParent(parent->transform());
  if (mode == MovePoseMode::ParentLocal) CopyLocalPose(*parent->transform(), *object->transform());
  if (mode == MovePoseMode::ResetLocal) ResetLocalPose(*object->transform());
  object->set_layer(parent->layer());
  if (active) object->SetActive(*active);
  return object;
}

Ref<GameObject> GameObjectExtensions::MoveUnderFirst(One parent, One object, MovePoseMode mode, Active active) {
  return Place{parent}.Put(MoveUnder(parent, object, mode, active));
}

Ref<GameObject> GameObjectExtensions::MoveBefore(One reference, One object, MovePoseMode mode, Active active) {
  const Place place = Before(reference);
  return place.Put(MoveUnder(place.parent, object, mode, active));
}

Ref<GameObject> GameObjectExtensions::MoveAfter(One reference, One object, MovePoseMode mode, Active active) {
  const Place place = After(reference);
  return place.Put(MoveUnder(place.parent, object, mode, active));
}

List GameObjectExtensions::MoveAllUnder(One parent, const List& objects, MovePoseMode mode) {
  Require(parent, "parent");
  for (One object : objects) {
    MoveUnder(parent, object, mode);
  }
  return objects;
}

List GameObjectExtensions::MoveAllUnderFirst(One parent, const List& objects, MovePoseMode mode) {
  return Place{parent}.PutAll(MoveAllUnder(parent, objects, mode));
}

List GameObjectExtensions::MoveAllBefore(One reference, const List& objects, MovePoseMode mode) {
  const Place place = Before(reference);
  return place.PutAll(MoveAllUnder(place.parent, objects, mode));
}

List GameObjectExtensions::MoveAllAfter(One reference, const List& objects, MovePoseMode mode) {
  const Place place = After(reference);
  return place.PutAll(MoveAllUnder(place.parent, objects, mode));
}

void GameObjectExtensions::DetachAndDestroy(One target, bool immediate) {
  const Ref<GameObject> object = target;  // OnDisable may clear the caller's reference.
  if (!object) return;
  // Done while the object still has its parent, so its disable callbacks see the hierarchy it
  // lived in.
  object->SetActive(false);
  object->transform()->SetParent(nullptr);
  if (immediate) {
    DestroyImmediate(object);
  } else {
    Destroy(object);
  }
}

void GameObjectExtensions::DetachAndDestroyAll(const List& objects, bool immediate) {
  // Iterates over a copy, because callbacks run on the way may change the caller's list, which
  // would invalidate the loop's iterators.
  for (One object : List(objects)) {
    DetachAndDestroy(object, immediate);
  }
}

}  // namespace quenzo

namespace quenzo {
namespace {

using One = GameObjectExtensions::One;
using List = GameObjectExtensions::List;
using Name = GameObjectExtensions::Name;

List Named(List objects, Name name) {
  if (name) std::erase_if(objects, [&](One object) { return object->name() != *name; });
  return objects;
}

List WithSelfFirst(One origin, List objects, Name name) {
  if (origin) objects.insert(objects.begin(), origin);
  return Named(std::move(objects), name);
}

void CollectDescendants(const Transform& parent, List& found) {
  // Each child is added before its own children: under a parent with B and C, where B holds D, the
  // result is B, D, C.
  for (const Ref<Transform>& child : parent.liveChildren()) {
    found.push_back(child->gameObject());
    CollectDescendants(*child, found);
  }
}

// Root objects do not count as one another's siblings.
List SiblingsAndSelf(One origin) {
  if (!origin) return {};
  const Ref<GameObject> parent = GameObjectExtensions::Parent(origin);
  // A root yields a list of itself alone, so the walks before and after it find nothing but can
  // still include it.
  return parent ? GameObjectExtensions::Children(parent) : List{origin};
}

}  // namespace

List GameObjectExtensions::Children(One origin, Name name) {
  List found;
  if (!origin) return found;
  for (const Ref<Transform>& child : origin->transform()->liveChildren()) {
    found.push_back(child->gameObject());
  }
  return Named(std::move(found), name);
}

List GameObjectExtensions::ChildrenAndSelf(One origin, Name name) {
  return WithSelfFirst(origin, Children(origin), name);
}

List GameObjectExtensions::Ancestors(One origin, Name name) {
  return AncestorsAndSelf(Parent(origin), name);
}

List GameObjectExtensions::AncestorsAndSelf(One origin, Name name) {
  List found;
  for (Ref<GameObject> object = origin; object; object = Parent(object)) {
    found.push_back(object);
  }
  return Named(std::move(found), name);
}

List GameObjectExtensions::Descendants(One origin, Name name) {
  List found;
  if (origin) CollectDescendants(*origin->transform(), found);
  return Named(std::move(found), name);
}

List GameObjectExtensions::DescendantsAndSelf(One origin, Name name) {
  return WithSelfFirst(origin, Descendants(origin), name);
}

List GameObjectExtensions::SiblingsBefore(One origin, Name name) {
  List found = SiblingsAndSelf(origin);
  // Cuts from the origin to the end: for siblings a, b, c and origin b this leaves a.
  found.erase(std::find(found.begin(), found.end(), origin), found.end());
  return Named(std::move(found), name);
}

List GameObjectExtensions::SiblingsBeforeAndSelf(One origin, Name name) {
  List found = SiblingsBefore(origin);
  if (origin) found.push_back(origin);
  return Named(std::move(found), name);
}

List GameObjectExtensions::SiblingsAfter(One origin, Name name) {
  List found = SiblingsAfterAndSelf(origin);
  std::erase(found, origin);
  return Named(std::move(found), name);
}

List GameObjectExtensions::SiblingsAfterAndSelf(One origin, Name name) {
  List found = SiblingsAndSelf(origin);
  found.erase(found.begin(), std::find(found.begin(), found.end(), origin));
  return Named(std::move(found), name);
}

List GameObjectExtensions::WalkEach(const List& origins, List (*walk)(One, Name), Name name) {
  List found;
  for (One origin : origins) {
    // The name is applied inside each walk. Its list is a temporary, so the references are moved
    // out of it rather than copied.
    std::ranges::move(walk(origin, name), std::back_inserter(found));
  }
  return found;
}

}  // namespace quenzo
