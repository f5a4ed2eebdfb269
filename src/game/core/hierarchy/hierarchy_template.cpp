/*
 * Clones a tree of sources by walking it from the root down, each clone serving as the parent for
 * its children.
 */
#include "game/core/hierarchy/hierarchy_template.h"

namespace quenzo {
namespace {

void CloneChildren(const HierarchyTemplate& node, const Ref<GameObject>& clone, ClonePoseMode mode,
                   std::optional<bool> active) {
  for (const HierarchyTemplate& child : node.children) {
    CloneChildren(child, GameObjectExtensions::AddChild(clone, child.source, mode, active), mode, active);
  }
}

}  // namespace

Ref<GameObject> HierarchyTemplate::Instantiate(ClonePoseMode mode, std::optional<bool> active) const {
  // Qualified, because the member of the same name hides the free function.
  const Ref<GameObject> root = quenzo::Instantiate(source);
  CloneChildren(*this, root, mode, active);
  return root;
}

}  // namespace quenzo
