/*
 * Gathers still colliders and links in world space, bakes them into a ground and hands that out
 * through CurrentGround. The bake runs on the first question, on a call to Build, or early in
 * BuildAheadIn, which keeps its inputs in builtAheadFrom_ for a single comparison with the live
 * scene. After that, changed colliders or links go unnoticed until Build is called. The last of
 * enabledSurfaces is the one that answers.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <algorithm>

#include "engine/navigation/ground_baker.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/physics/physics.h"

namespace quenzo {
namespace {

// In the order of enabling. When the last one is disabled, the one before it takes over again with
// the ground it already had.
std::vector<Ref<NavMeshSurface>> enabledSurfaces;

// In a scene still asleep nothing is live yet: what is switched on, below objects that are, is what will be.
bool StandsStill(const Collider& collider, bool awake) {
  return (awake ? collider.isActiveAndEnabled() : collider.enabled()) && !collider.isTrigger &&
         !collider.attachedRigidbody() && !collider.GetComponentInParent<CharacterController>() &&
         !collider.GetComponentInParent<NavMeshAgent>();
}

void AddLink(std::vector<navigation::Link>& links, const OffMeshLink& link) {
  if (!link.enabled()) return;
  const Ref<Transform>& space = link.transform();
  // The ends are fixed in world space here, so a link moved later has no effect until the next
  // build.
  links.push_back({space->TransformPoint(link.start), space->TransformPoint(link.end), link.biDirectional});
}

// Those that survive the coming load, in the scene's order, then the sleeping scene's own: the order the woken scene
// will list them in.
std::vector<navigation::Link> GatherLinks(const GameObject* holder) {
  std::vector<navigation::Link> links;
  for (const Ref<OffMeshLink>& link : FindObjectsOfType<OffMeshLink>()) {
    // With a holder, links of the scene about to be unloaded are left out: they will be gone when
    // the inputs are compared, and would force a needless build.
    if (!holder || link->transform()->root()->gameObject()->survivesSceneLoads) AddLink(links, *link);
  }
  if (holder) {
    for (const Ref<OffMeshLink>& link : holder->GetComponentsInChildren<OffMeshLink>())
      AddLink(links, *link);
  }
  return links;
}

// Without any tolerance, as even a small difference could bake another ground.
bool SameFloats(Vector3 a, Vector3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Mesh data is compared by address and length, not by content, which stays cheap for large meshes.
// An equal copy elsewhere in memory counts as different, which costs a build but never gives a
// wrong ground.
bool SameShape(const physics::Shape& a, const physics::Shape& b) {
  return a.kind == b.kind && SameFloats(a.position, b.position) && a.rotation.x == b.rotation.x &&
         a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z && a.rotation.w == b.rotation.w &&
         SameFloats(a.size, b.size) && a.vertices.data() == b.vertices.data() &&
         a.vertices.size() == b.vertices.size() && a.triangles.data() == b.triangles.data() &&
         a.triangles.size() == b.triangles.size();
}

bool SameLink(const navigation::Link& a, const navigation::Link& b) {
  return SameFloats(a.start, b.start) && SameFloats(a.end, b.end) && a.bothWays == b.bothWays;
}

}  // namespace

// Compares item by item, so the same shapes or links in another order count as different. Gather
// must therefore list them alike before and after the scene wakes.
bool navigation::SameInputs(const GroundInputs& a, const GroundInputs& b) {
  return std::ranges::equal(a.shapes, b.shapes, SameShape) && std::ranges::equal(a.links, b.links, SameLink);
}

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

// Agents call this on every step, so it must be cheap once the ground is there. Taking
// builtAheadFrom_ out of the surface makes the comparison run just once.
std::shared_ptr<navigation::Ground> NavMeshSurface::CurrentGround() {
  if (enabledSurfaces.empty()) return nullptr;
  NavMeshSurface& surface = *enabledSurfaces.back();
  // The flag is tested and not ground_, because a bake may rightly give null; a surface with
  // nothing to walk on would otherwise be built again at each question.
  if (!surface.built_) {
    surface.Build();
  } else if (const auto aheadFrom = std::exchange(surface.builtAheadFrom_, nullptr)) {
    // Anything moved, switched or added since is built afresh, so that paths never depend on when it was built.
    if (!navigation::SameInputs(*aheadFrom, surface.Gather(true, nullptr))) surface.Build();
  }
  return surface.ground_;
}

navigation::GroundInputs NavMeshSurface::Gather(bool awake, const GameObject* holder) const {
  navigation::GroundInputs inputs;
  for (const auto& collider : onlyChildren ? GetComponentsInChildren<Collider>() : FindObjectsOfType<Collider>()) {
    if (!layerMask.Contains(collider->gameObject()->layer()) || !StandsStill(*collider, awake)) continue;
    const physics::Shape shape = collider->WorldShape();
    // Not-a-number never equals itself, so such a shape would also make SameInputs fail for an
    // unchanged scene.
    if (shape.IsFinite()) inputs.shapes.push_back(shape);
  }
  // Links come from the whole scene; onlyChildren and layerMask limit only the colliders.
  inputs.links = GatherLinks(holder);
  return inputs;
}

void NavMeshSurface::Build() {
  // Set before the work, so that if the build throws, later questions get the ground held before
  // and do not repeat the failure each time.
  built_ = true;
  // A build from the live scene leaves nothing to compare, so inputs kept from an earlier build
  // ahead are dropped.
  builtAheadFrom_ = nullptr;
  const navigation::GroundInputs inputs = Gather(true, nullptr);
  ground_ = navigation::BakeGround(inputs.shapes, inputs.links, *this);
}

void NavMeshSurface::BuildAheadIn(const GameObject& holder) {
  for (const Ref<NavMeshSurface>& surface : holder.GetComponentsInChildren<NavMeshSurface>()) {
    // A surface passed over here keeps built_ false and is built at the first question instead.
    if (!surface->enabled() || !surface->onlyChildren) continue;
    auto inputs = std::make_shared<navigation::GroundInputs>(surface->Gather(false, &holder));
    surface->ground_ = navigation::BakeGround(inputs->shapes, inputs->links, *surface);
    surface->built_ = true;
    // Handed over only after the bake, which reads the shapes and links through spans into these
    // inputs.
    surface->builtAheadFrom_ = std::move(inputs);
  }
}

void NavMeshSurface::OnEnable() {
  enabledSurfaces.emplace_back(this);
}

void NavMeshSurface::OnDisable() {
  std::erase(enabledSurfaces, this);
}

}  // namespace quenzo
