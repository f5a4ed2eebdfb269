/*
 * Each pass of `OnGUI` draws the buttons and runs the step of the one that was pressed, always on
 * the object found by name in that pass. The steps that add or move objects build their material
 * in `ThreeNewObjects`, and its name suffix is how later steps recognise what the panel made.
 */
#include "game/core/diagnostics/hierarchy_demo_panel.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/ui/immediate/gui_layout.h"
#include "game/core/hierarchy/game_object_extensions.h"

namespace quenzo {
namespace {

using Tools = GameObjectExtensions;

constexpr char kSphereName[] = "Sphere";
constexpr char kDemoTag[] = "Demo";
constexpr std::string_view kNewSuffix = "(New)";

// Draws the button as well as testing it, so it has to run on every pass; the logged caption heads
// the output of the step that follows.
bool Pressed(std::string_view caption) {
  if (!GUILayout::Button(caption)) return false;
  Log::Info("--- {} ---", caption);
  return true;
}

void LogNames(const Tools::List& objects) {
  for (const Ref<GameObject>& object : objects) {
    Log::Info("{}", object->name());
  }
}

// "Last" gives "Last 1(New)", "Last 2(New)" and "Last 3(New)".
Tools::List ThreeNewObjects(std::string_view name) {
  Tools::List objects;
  for (int number = 1; number <= 3; ++number) {
    objects.push_back(GameObject::Create(fmt::format("{} {}{}", name, number, kNewSuffix)));
  }
  return objects;
}

void LogSpheresAndTags(const Ref<GameObject>& origin) {
  for (const Ref<SphereCollider>& sphere : SelectComponents<SphereCollider>(Tools::Descendants(origin))) {
    Log::Info("{} has the radius {}", sphere->name(), sphere->radius());
  }
  // A second walk over the same descendants, so a tagged sphere is logged by both loops.
  for (const Ref<GameObject>& object : Tools::Descendants(origin)) {
    if (object->CompareTag(kDemoTag)) Log::Info("{} is tagged", object->name());
  }
}

void LogActiveChildren(const Ref<GameObject>& origin) {
  Tools::List children = Tools::Children(origin);
  // `activeSelf` is the child's own switch, so a child that is switched on is listed even under an
  // inactive parent.
  std::erase_if(children, [](const Ref<GameObject>& child) { return !child->activeSelf(); });
  LogNames(children);
}

void AddClones(const Ref<GameObject>& origin) {
  Tools::AddChildren(origin, ThreeNewObjects("Last"));
  Tools::AddFirstChildren(origin, ThreeNewObjects("First"));
  Tools::AddSiblingsBefore(origin, ThreeNewObjects("Before"));
  Tools::AddSiblingsAfter(origin, ThreeNewObjects("After"));
  // The sources are left at the root of the scene.
  for (const Ref<Transform>& root : std::vector(GameObject::Roots())) {
    // The loop runs over a copy of the roots, because destroying one may change the list being
    // walked.
    if (root->name().ends_with(kNewSuffix)) Tools::DetachAndDestroy(root->gameObject());
  }
}

void DestroyAdded(const Ref<GameObject>& origin) {
  Tools::List added = Tools::Descendants(origin);
  // Spares whatever carries neither suffix, so the scene's own objects stay. The clone suffix
  // matches copies, and the other one matches objects that `MoveNewObjects` placed directly.
  std::erase_if(added, [](const Ref<GameObject>& object) {
    return !object->name().ends_with(kCloneSuffix) && !object->name().ends_with(kNewSuffix);
  });
  Tools::DetachAndDestroyAll(added);
}

// Unlike `AddClones`, this places the new objects themselves and not copies, so no sources remain
// to be cleared away. `KeepWorld` holds their world pose while the parent changes.
void MoveNewObjects(const Ref<GameObject>& origin) {
  Tools::MoveAllUnder(origin, ThreeNewObjects("Last"), MovePoseMode::KeepWorld);
  Tools::MoveAllUnderFirst(origin, ThreeNewObjects("First"), MovePoseMode::KeepWorld);
  Tools::MoveAllBefore(origin, ThreeNewObjects("Before"), MovePoseMode::KeepWorld);
  Tools::MoveAllAfter(origin, ThreeNewObjects("After"), MovePoseMode::KeepWorld);
}

}  // namespace

QUENZO_REGISTER(HierarchyDemoPanel);

void HierarchyDemoPanel::OnGUI() {
  const Ref<GameObject> origin = GameObject::Find("Origin");
  if (Pressed("Parent")) LogNames({Tools::Parent(origin)});
  if (Pressed("Child")) LogNames({Tools::Child(origin, kSphereName)});
  if (Pressed("Descendants")) LogNames(Tools::Descendants(origin));
  if (Pressed("Descendants by name")) LogNames(Tools::Descendants(origin, kSphereName));
  if (Pressed("Spheres and tags")) LogSpheresAndTags(origin);
  if (Pressed("Active children")) LogActiveChildren(origin);
  if (Pressed("Add")) AddClones(origin);
  if (Pressed("Destroy")) DestroyAdded(origin);
  if (Pressed("Move")) MoveNewObjects(origin);
}

}  // namespace quenzo
