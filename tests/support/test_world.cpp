/*
 * Puts objects into the scene for tests, from prefab text or as plain boxes.
 */
#include "support/test_world.h"

namespace quenzo {

Ref<GameObject> SpawnObject(std::string_view yaml) {
  static int spawned = 0;
  // Numbered, so that each call defines and loads a resource of its own.
  const std::string name = fmt::format("test/object{}", ++spawned);
  Resources::Define(name, "prefab", [document = ContentNode::Parse(yaml)] { return document; });
  return Instantiate(Resources::Load<GameObject>(name));
}

Ref<BoxCollider> AddBlock(Vector3 center, Vector3 size, Vector3 eulerAngles) {
  const Ref<GameObject> block = GameObject::Create("Block");
  block->transform()->set_position(center);
  block->transform()->set_eulerAngles(eulerAngles);
  const Ref<BoxCollider> collider = block->AddComponent<BoxCollider>();
  collider->set_size(size);
  return collider;
}

Ref<BoxCollider> AddFloor(float side) {
  // Centred at -0.5 and 1 thick, it reaches from -1 up to 0.
  return AddBlock({0, -0.5f, 0}, {side, 1, side});
}

}  // namespace quenzo
