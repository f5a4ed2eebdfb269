// Which trees of the hierarchy have changed. Every change raises `GameObject::HierarchyVersion`, and the root of the
// tree where it happened keeps the new value, so that a reader can pass over the trees that stayed as they were.
#pragma once

#include <cstdint>

#include "engine/base/ref.h"

namespace quenzo {

class Component;
class Transform;

// What a change did to the object it is noted at.
enum class TreeChange {
  // It came, went, or took another parent or another place among its siblings.
  Placement,
  // It stayed where it stands among its siblings: it was switched on or off, or took another layer or component.
  InPlace,
};

// Raises the hierarchy version, for a change in the tree that holds `where`; `part` is the component added to it or
// taken from it, where that is the change.
void NoteTreeChange(const Ref<Transform>& where, const Component* part = nullptr,
                    TreeChange change = TreeChange::Placement);
// Told of each change as it is noted, with the root of its tree, the component added or taken away, if that was the
// change, and what it did to `where`. `where` is still in the place that the change touches: a change that takes it
// away (a new parent, its destruction) is noted before it goes, and again after it arrives when it arrives somewhere.
using TreeChangeListener = void (*)(const Ref<Transform>& where, const Ref<Transform>& root, const Component* part,
                                    TreeChange change);
void ListenToTreeChanges(TreeChangeListener listener);
// For a root that stops being one, or is destroyed.
void ForgetTree(const Ref<Transform>& root);
// The hierarchy version of the last change in the tree of that root, or 0 if none has been noted.
uint64_t TreeVersion(const Ref<Transform>& root);

}  // namespace quenzo
