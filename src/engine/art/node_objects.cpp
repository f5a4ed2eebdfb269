/*
 * Creates the scene objects for a blueprint's nodes, with their places, tags, layers and volumes.
 * The list of objects grows in step with the nodes, which lets a node find its parent by number.
 */
#include "engine/art/node_objects.h"

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace quenzo::art {
namespace {

void AddVolume(const Ref<GameObject>& object, const Node& node) {
  if (node.volume == Node::Volume::Box) {
    const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
    box->set_size(node.size);
    box->isTrigger = node.isTrigger;
  } else if (node.volume == Node::Volume::Sphere) {
    const Ref<SphereCollider> sphere = object->AddComponent<SphereCollider>();
    // A sphere has a single radius, so the largest side decides: a size of 1, 2, 1 gives a radius
    // of 1.
    sphere->set_radius(std::max({node.size.x, node.size.y, node.size.z}) / 2);
    sphere->isTrigger = node.isTrigger;
  }
}

// A node with a prefab is built from a small recipe made up here, whose parts carry `origin` as
// their place.
Ref<GameObject> CreateObject(const Ref<GameObject>& parent, const Node& node, const ContentNode& origin) {
  if (node.prefab.empty()) return GameObject::Create(node.name, parent->transform());
  return BuildChild(parent, ContentNode::MakeMap({{"name", ContentNode::MakeScalar(node.name, origin)},
                                                  {"prefab", ContentNode::MakeScalar(node.prefab, origin)}},
                                                 origin));
}

}  // namespace

std::vector<Ref<GameObject>> CreateNodeObjects(const Ref<GameObject>& root, const Blueprint& blueprint,
                                               const ContentNode& origin) {
  std::vector<Ref<GameObject>> objects = {root};
  // Node 0 stands for `root` itself, so the blueprint needs at least that one, and parents have to
  // come before their children. Positions are relative to the blueprint: a node at x 5 under a
  // parent at x 2 gets local x 3.
  for (const Node& node : std::span(blueprint.nodes).subspan(1)) {
    const Ref<GameObject> object = CreateObject(objects[node.parent], node, origin);
    // Only groups are parents, and they rest unturned.
    object->transform()->set_localPosition(node.position - blueprint.nodes[node.parent].position);
    object->transform()->set_localRotation(node.rotation);
    if (!node.tag.empty()) object->set_tag(node.tag);
    if (!node.layer.empty()) object->set_layer(LayerMask::ReadLayer(ContentNode::MakeScalar(node.layer, origin)));
    AddVolume(object, node);
    objects.push_back(object);
  }
  return objects;
}

}  // namespace quenzo::art
