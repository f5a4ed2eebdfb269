/*
 * Copies a game object's hierarchy in two passes. Cloner first makes dormant copies of the
 * objects, poses and components and notes each copy under its original's id; then it redirects
 * references held in the copied fields by those ids. Clone names and places the root before
 * letting it into the scene, and returns the counterpart of what it was given.
 */
#include "engine/scene/instantiate.h"

namespace quenzo {
namespace {

// Offsets count from the most derived object, which dynamic_cast to void finds even where
// Component is not its first base. Both sides must be of exactly the same type.
void CopyFields(const Component& original, Component& clone) {
  auto* to = static_cast<std::byte*>(dynamic_cast<void*>(&clone));
  const auto* from = static_cast<const std::byte*>(dynamic_cast<const void*>(&original));
  for (const FieldInfo& field : original.GetType().fields) {
    field.operations->copy(to + field.offset, from + field.offset);
  }
  if (const auto* behaviour = dynamic_cast<const Behaviour*>(&original)) {
    static_cast<Behaviour&>(clone).set_enabled(behaviour->enabled());
  }
}

// Copies a hierarchy into a dormant one, then mends its inner references.
class Cloner {
 public:
  Ref<GameObject> Run(const GameObject& original) {
    const Ref<GameObject> root = Copy(original, nullptr);
    // This waits for the whole hierarchy: a root's component may name a child, which is copied
    // after it.
    for (const Ref<Component>& component : components) {
      RemapRecord(component->GetType(), dynamic_cast<void*>(component.Get()), clones);
    }
    return root;
  }

  Ref<Object> CloneOf(const Ref<Object>& original) const { return clones.at(original.Id()); }

 private:
  Ref<GameObject> Copy(const GameObject& original, const Ref<Transform>& parent) {
    const Ref<GameObject> clone = GameObject::CreateDormant(original.name());
    if (parent) clone->EnterScene(parent);
    clone->set_tag(original.tag());
    clone->set_layer(original.layer());
    clone->SetActive(original.activeSelf());
    clones[original.GetInstanceID()] = clone;

    const Transform& pose = *original.transform();
    clone->transform()->set_localPosition(pose.localPosition());
    clone->transform()->set_localRotation(pose.localRotation());
    clone->transform()->set_localScale(pose.localScale());
    clones[pose.GetInstanceID()] = clone->transform();

    // The first component is the transform, which the clone already has and whose pose was set
    // above.
    for (const Ref<Component>& component : std::span(original.components()).subspan(1)) {
      components.push_back(clone->AddComponent(component->GetType()));
      CopyFields(*component, *components.back());
      clones[component.Id()] = components.back();
    }
    for (const Ref<Transform>& child : pose.liveChildren()) {
      Copy(*child->gameObject(), clone->transform());
    }
    return clone;
  }

  CloneMap clones;
  std::vector<Ref<Component>> components;
};

void Place(Transform& clone, const detail::Placement& placement) {
  if (!placement.worldPose) return;
  const auto& [position, rotation] = *placement.worldPose;
  const Ref<Transform>& parent = placement.parent;
  // The clone has no parent yet, so the world pose is converted by hand: x = 12 under an unturned,
  // unscaled parent at 10 becomes 2.
  clone.set_localPosition(parent ? parent->InverseTransformPoint(position) : position);
  clone.set_localRotation(parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation);
}

}  // namespace

Ref<Object> detail::Clone(const Ref<Object>& original, const Placement& placement) {
  if (!original) throw NullReference("the object to instantiate is missing or has been destroyed");
  const Ref<Component> component = original.As<Component>();
  const Ref<GameObject> source = component ? component->gameObject() : original.As<GameObject>();
  if (!source) throw ArgumentError("'" + original->name() + "' is neither a game object nor a component");

  Cloner cloner;
  const Ref<GameObject> root = cloner.Run(*source);
  root->set_name(source->name() + std::string(kCloneSuffix));
  Place(*root->transform(), placement);
  // Entering comes last, since components wake there and should find the final name and pose.
  if (!placement.dormant) root->EnterScene(placement.parent);
  return cloner.CloneOf(original);
}

}  // namespace quenzo
