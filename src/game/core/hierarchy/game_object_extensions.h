#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// The local pose that a clone, or a moved object, has under its new parent. ParentLocal copies the parent's own.
enum class ClonePoseMode { SourceLocal, ParentLocal, ResetLocal, KeepWorld };
enum class MovePoseMode { ParentLocal, ResetLocal, KeepWorld };

// Builds, takes apart and walks hierarchies of game objects.
class GameObjectExtensions {
 public:
  using One = const Ref<GameObject>&;
  using List = std::vector<Ref<GameObject>>;
  using Active = std::optional<bool>;              // None leaves the object as it is.
  using Name = const std::optional<std::string>&;  // A name to give, or the exact name to look for.

  // Empty when there is none, or when the object is gone.
  static Ref<GameObject> Parent(One object);
  static Ref<GameObject> Child(One object, std::string_view name);

  // Cloning. The clone takes its parent's layer. A missing argument is an `ArgumentError`, a reference without a parent
  // an `InvalidOperation`. Several clones end up side by side, in the order given.
  static Ref<GameObject> AddChild(One parent, One source, ClonePoseMode mode = {}, Active active = {}, Name name = {});
  static Ref<GameObject> AddFirstChild(One parent, One source, ClonePoseMode mode = {}, Active active = {},
                                       Name name = {});
  static Ref<GameObject> AddSiblingBefore(One reference, One source, ClonePoseMode mode = {}, Active active = {},
                                          Name name = {});
  static Ref<GameObject> AddSiblingAfter(One reference, One source, ClonePoseMode mode = {}, Active active = {},
                                         Name name = {});
  static List AddChildren(One parent, const List& sources, ClonePoseMode mode = {}, Active active = {}, Name name = {});
  static List AddFirstChildren(One parent, const List& sources, ClonePoseMode mode = {}, Active active = {},
                               Name name = {});
  static List AddSiblingsBefore(One reference, const List& sources, ClonePoseMode mode = {}, Active active = {},
                                Name name = {});
  static List AddSiblingsAfter(One reference, const List& sources, ClonePoseMode mode = {}, Active active = {},
                               Name name = {});

  // Moving, likewise. The reference's place is read before anything moves.
  static Ref<GameObject> MoveUnder(One parent, One object, MovePoseMode mode, Active active = {});
  static Ref<GameObject> MoveUnderFirst(One parent, One object, MovePoseMode mode, Active active = {});
  static Ref<GameObject> MoveBefore(One reference, One object, MovePoseMode mode, Active active = {});
  static Ref<GameObject> MoveAfter(One reference, One object, MovePoseMode mode, Active active = {});
  static List MoveAllUnder(One parent, const List& objects, MovePoseMode mode);
  static List MoveAllUnderFirst(One parent, const List& objects, MovePoseMode mode);
  static List MoveAllBefore(One reference, const List& objects, MovePoseMode mode);
  static List MoveAllAfter(One reference, const List& objects, MovePoseMode mode);

  // The object is inactive and out of its parent at once, even when it is destroyed only at the end of the frame.
  static void DetachAndDestroy(One object, bool immediate = false);
  static void DetachAndDestroyAll(const List& objects, bool immediate = false);

  // Walks. Each answers a snapshot, so the loop over it may change the hierarchy; a missing origin gives nothing.
  // Ancestors come nearest first, descendants depth first, and the origin first except in SiblingsBeforeAndSelf.
  static List Children(One origin, Name name = {});
  static List ChildrenAndSelf(One origin, Name name = {});
  static List Ancestors(One origin, Name name = {});
  static List AncestorsAndSelf(One origin, Name name = {});
  static List Descendants(One origin, Name name = {});
  static List DescendantsAndSelf(One origin, Name name = {});
  static List SiblingsBefore(One origin, Name name = {});
  static List SiblingsBeforeAndSelf(One origin, Name name = {});
  static List SiblingsAfter(One origin, Name name = {});
  static List SiblingsAfterAndSelf(One origin, Name name = {});
  // One of those walks from each origin in turn; an object reached twice is listed twice.
  static List WalkEach(const List& origins, List (*walk)(One, Name), Name name = {});
};

// The T component of each object that has one.
template <class T>
std::vector<Ref<T>> SelectComponents(const std::vector<Ref<GameObject>>& objects) {
  std::vector<Ref<T>> components;
  for (const Ref<GameObject>& object : objects) {
    if (Ref<T> component = object->GetComponent<T>()) components.push_back(component);
  }
  return components;
}

}  // namespace quenzo
