/*
 * Answers lists of the objects around an origin: children, ancestors, descendants and siblings.
 * Larger walks are composed from smaller ones called without a name, and the filter runs on the
 * finished list, so the origin has to match the name too. A missing origin ends in an empty list.
 */
#include <algorithm>

#include "game/core/hierarchy/game_object_extensions.h"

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
  for (const Ref<Transform>& child : parent.liveChildren()) {
    found.push_back(child->gameObject());
    // Descending right after adding the child gives the depth-first order; the calls nest as deep
    // as the hierarchy does.
    CollectDescendants(*child, found);
  }
}

// Root objects do not count as one another's siblings.
List SiblingsAndSelf(One origin) {
  if (!origin) return {};
  const Ref<GameObject> parent = GameObjectExtensions::Parent(origin);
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
  // Starting from the parent leaves the origin out. For a root or a missing origin the start is
  // empty, and so is the list.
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
  found.erase(std::find(found.begin(), found.end(), origin), found.end());
  return Named(std::move(found), name);
}

List GameObjectExtensions::SiblingsBeforeAndSelf(One origin, Name name) {
  List found = SiblingsBefore(origin);
  // Goes last, which is its place after the siblings that precede it.
  if (origin) found.push_back(origin);
  return Named(std::move(found), name);
}

List GameObjectExtensions::SiblingsAfter(One origin, Name name) {
  List found = SiblingsAfterAndSelf(origin);
  // The list starts with the origin, so taking it out leaves just those that follow.
  std::erase(found, origin);
  return Named(std::move(found), name);
}

List GameObjectExtensions::SiblingsAfterAndSelf(One origin, Name name) {
  List found = SiblingsAndSelf(origin);
  // Cuts what comes before the origin: a, b, c with origin b leaves b, c.
  found.erase(found.begin(), std::find(found.begin(), found.end(), origin));
  return Named(std::move(found), name);
}

List GameObjectExtensions::WalkEach(const List& origins, List (*walk)(One, Name), Name name) {
  List found;
  for (One origin : origins) {
    // Results are appended in the order of the origins, and nothing removes duplicates.
    std::ranges::move(walk(origin, name), std::back_inserter(found));
  }
  return found;
}

}  // namespace quenzo
