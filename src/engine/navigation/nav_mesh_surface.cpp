#include "engine/navigation/nav_mesh_surface.h"

#include "engine/navigation/ground_baker.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/physics/physics.h"

namespace quenzo {
namespace {

std::vector<Ref<NavMeshSurface>> enabledSurfaces;

bool StandsStill(const Collider& collider) {
  return collider.isActiveAndEnabled() && !collider.isTrigger && !collider.attachedRigidbody() &&
         !collider.GetComponentInParent<CharacterController>() && !collider.GetComponentInParent<NavMeshAgent>();
}

std::vector<navigation::Link> GatherLinks() {
  std::vector<navigation::Link> links;
  for (const Ref<OffMeshLink>& link : FindObjectsOfType<OffMeshLink>()) {
    if (!link->enabled()) continue;
    const Ref<Transform>& space = link->transform();
    links.push_back({space->TransformPoint(link->start), space->TransformPoint(link->end), link->biDirectional});
  }
  return links;
}

}  // namespace

QUENZO_REGISTER(NavMeshSurface);

void NavMeshSurface::Describe(Schema<NavMeshSurface>& schema) {
  schema.Field("onlyChildren", &NavMeshSurface::onlyChildren)
      .Field("layerMask", &NavMeshSurface::layerMask)
      .Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentClimb", &NavMeshSurface::agentClimb)
      .Field("agentSlope", &NavMeshSurface::agentSlope)
      .Field("cellSize", &NavMeshSurface::cellSize);
}

std::shared_ptr<navigation::Ground> NavMeshSurface::CurrentGround() {
  if (enabledSurfaces.empty()) return nullptr;
  NavMeshSurface& surface = *enabledSurfaces.back();
  if (!surface.built_) surface.Build();
  return surface.ground_;
}

void NavMeshSurface::Build() {
  built_ = true;
  std::vector<physics::Shape> shapes;
  for (const auto& collider : onlyChildren ? GetComponentsInChildren<Collider>() : FindObjectsOfType<Collider>()) {
    if (!layerMask.Contains(collider->gameObject()->layer()) || !StandsStill(*collider)) continue;
    const physics::Shape shape = collider->WorldShape();
    if (shape.IsFinite()) shapes.push_back(shape);
  }
  ground_ = navigation::BakeGround(shapes, GatherLinks(), *this);
}

void NavMeshSurface::OnEnable() {
  enabledSurfaces.emplace_back(this);
}

void NavMeshSurface::OnDisable() {
  std::erase(enabledSurfaces, this);
}

}  // namespace quenzo
