#include "engine/scene/game_object.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/base/guard.h"
#include "engine/scene/behaviours.h"
#include "engine/scene/class_answers.h"
#include "engine/scene/layers.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/tree_versions.h"

namespace quenzo {
namespace {

uint64_t hierarchyVersion = 0;

// The number of a class of component, given in the order classes first join an object; the classes beyond the last
// number share kClassNumbers, which the tables of class answers do not keep.
uint16_t ClassNumberOf(const std::type_info& kind) {
  static std::mutex guard;
  static auto& numbers = *new std::unordered_map<std::type_index, uint16_t>;
  // The same class met again is found by the address of its type's record, without hashing its name; a class whose
  // record has another address (from another library) is still found by its name.
  static auto& byRecord = *new std::unordered_map<const std::type_info*, uint16_t>;
  const std::scoped_lock lock(guard);
  if (const auto known = byRecord.find(&kind); known != byRecord.end()) return known->second;
  const auto [place, added] = numbers.try_emplace(kind, Component::kClassNumbers);
  if (added && numbers.size() <= Component::kClassNumbers) place->second = static_cast<uint16_t>(numbers.size() - 1);
  byRecord.emplace(&kind, place->second);
  return place->second;
}

// What the objects that a registered class makes are, asked of the first one made: whether each is a component, and
// a behaviour. A class always makes objects of one kind.
struct MadeKind {
  bool component = false;
  bool behaviour = false;
};

const MadeKind& KindMadeBy(const TypeInfo& type, const Object& made) {
  static auto& kinds = *new std::unordered_map<const TypeInfo*, MadeKind>;
  const auto [place, added] = kinds.try_emplace(&type);
  if (added) {
    place->second.component = dynamic_cast<const Component*>(&made) != nullptr;
    place->second.behaviour = dynamic_cast<const Behaviour*>(&made) != nullptr;
  }
  return place->second;
}

// The objects that carry a tag, in the order they got it.
std::vector<Ref<GameObject>>& Tagged(std::string_view tag) {
  static auto& byTag = *new std::map<std::string, std::vector<Ref<GameObject>>, std::less<>>;
  auto found = byTag.find(tag);
  if (found == byTag.end()) found = byTag.try_emplace(std::string(tag)).first;
  std::erase(found->second, nullptr);
  return found->second;
}

Ref<GameObject> FindActive(const std::vector<Ref<Transform>>& level, std::string_view path, bool anywhereBelow) {
  const size_t slash = path.find('/');
  for (const Ref<Transform>& candidate : level) {
    if (!candidate->gameObject()->activeInHierarchy()) continue;
    Ref<GameObject> found;
    if (candidate->name() == path.substr(0, slash)) {
      if (slash == std::string_view::npos) return candidate->gameObject();
      found = FindActive(candidate->liveChildren(), path.substr(slash + 1), false);
    }
    if (!found && anywhereBelow) found = FindActive(candidate->liveChildren(), path, true);
    if (found) return found;
  }
  return nullptr;
}

}  // namespace

Ref<GameObject> GameObject::Create(std::string name, const Ref<Transform>& parent) {
  const Ref<GameObject> object = CreateDormant(std::move(name));
  if (parent) object->ownLayer = parent->gameObject()->layer();
  object->EnterScene(parent);
  return object;
}

Ref<GameObject> GameObject::CreateDormant(std::string name) {
  const Ref<GameObject> object = Lifetime::Adopt(std::make_unique<GameObject>());
  object->set_name(std::move(name));
  object->dormantRoot = true;
  object->ownTransform = Lifetime::Adopt(std::make_unique<Transform>());
  object->Attach(object->ownTransform, TypeOf<Transform>());
  return object;
}

void GameObject::EnterScene(const Ref<Transform>& parent) {
  if (!dormantRoot) throw InvalidOperation("'" + Path() + "' is not the root of a dormant hierarchy");
  dormantRoot = false;
  ownTransform->parentTransform = parent ? parent : nullptr;
  ownTransform->Siblings().push_back(ownTransform);
  ownTransform->Invalidate();
  NoteTreeChange(ownTransform);
  RefreshActivity();
}

// All of them wake in one batch, so that each Awake can find the rest of the scene.
void GameObject::ReleaseChildrenIntoScene(const Ref<GameObject>& holder) {
  std::vector<Ref<Behaviour>> changed;
  for (const Ref<Transform>& child : std::exchange(holder->ownTransform->childTransforms, {})) {
    child->parentTransform = nullptr;
    child->Invalidate();
    RootList().push_back(child);
    NoteTreeChange(child);
    child->gameObject()->SpreadActivity(true, changed);
  }
  holder->DestroyHierarchy();
  Behaviours::Settle(changed);
}

void GameObject::StartHierarchy() {
  Behaviours::RunStartsUnder(ownTransform);
}

bool GameObject::IsDormant() const {
  return ownTransform->root()->gameObject()->dormantRoot;
}

std::vector<Ref<Transform>>& GameObject::RootList() {
  static auto& roots = *new std::vector<Ref<Transform>>;
  return roots;
}

const std::vector<Ref<Transform>>& GameObject::Roots() {
  return RootList();
}
uint64_t GameObject::HierarchyVersion() {
  return hierarchyVersion;
}
void GameObject::NoteHierarchyChange() {
  ++hierarchyVersion;
}

namespace {

// By the instance id of a root: the version of the last change in its tree. Only roots have an entry.
std::unordered_map<int, uint64_t>& TreeVersions() {
  static auto& versions = *new std::unordered_map<int, uint64_t>;
  return versions;
}

TreeChangeListener treeChangeListener = nullptr;

}  // namespace

void NoteTreeChange(const Ref<Transform>& where, const Component* part, TreeChange change) {
  ++hierarchyVersion;
  if (!where) return;
  const Ref<Transform> root = where->root();
  TreeVersions()[root.Id()] = hierarchyVersion;
  if (treeChangeListener) treeChangeListener(where, root, part, change);
}

void ListenToTreeChanges(TreeChangeListener listener) {
  treeChangeListener = listener;
}

void ForgetTree(const Ref<Transform>& root) {
  TreeVersions().erase(root.Id());
}

uint64_t TreeVersion(const Ref<Transform>& root) {
  const auto found = TreeVersions().find(root.Id());
  return found == TreeVersions().end() ? 0 : found->second;
}

Ref<GameObject> GameObject::Find(std::string_view path) {
  const bool fromRoots = path.starts_with('/');
  return FindActive(Roots(), path.substr(fromRoots ? 1 : 0), !fromRoots);
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  for (const Ref<GameObject>& object : Tagged(tag)) {
    if (object->hierarchyActive) return object;
  }
  return nullptr;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Ref<GameObject>> found = Tagged(tag);
  std::erase_if(found, [](const Ref<GameObject>& object) { return !object->hierarchyActive; });
  return found;
}

std::string GameObject::Path() const {
  const Ref<Transform> parent = ownTransform ? ownTransform->parent() : nullptr;
  return parent ? parent->Path() + "/" + name() : name();
}

void GameObject::set_tag(std::string_view value) {
  if (ownTag == value) return;
  if (ownTag != kUntagged) std::erase(Tagged(ownTag), this);
  ownTag = value;
  if (ownTag != kUntagged) Tagged(ownTag).push_back(this);
}

void GameObject::set_layer(int value) {
  if (value < 0 || value >= LayerMask::kLayerCount) throw OutOfRange("there is no layer " + std::to_string(value));
  if (std::exchange(ownLayer, value) != value) NoteTreeChange(ownTransform, nullptr, TreeChange::InPlace);
}

void GameObject::SetLayerRecursively(int value) {
  set_layer(value);
  for (const Ref<Transform>& child : ownTransform->liveChildren()) {
    child->gameObject()->SetLayerRecursively(value);
  }
}

void GameObject::SetActive(bool value) {
  if (std::exchange(selfActive, value) == value) return;
  NoteTreeChange(ownTransform, nullptr, TreeChange::InPlace);
  RefreshActivity();
}

namespace {

// The lists of behaviours that a switch reaches, kept from one switch to the next so that switching allocates
// nothing once the game has run a while. A callback of one switch may switch other objects: each takes a list of
// its own.
class ChangedBehaviours {
 public:
  ChangedBehaviours() {
    if (Spares().empty()) return;
    list = std::move(Spares().back());
    Spares().pop_back();
  }
  ~ChangedBehaviours() {
    list.clear();
    if (list.capacity() <= kLongestKept) Spares().push_back(std::move(list));
  }
  ChangedBehaviours(const ChangedBehaviours&) = delete;
  ChangedBehaviours& operator=(const ChangedBehaviours&) = delete;

  std::vector<Ref<Behaviour>> list;

 private:
  // A whole level's behaviours are not kept.
  static constexpr size_t kLongestKept = 256;
  static std::vector<std::vector<Ref<Behaviour>>>& Spares() {
    thread_local std::vector<std::vector<Ref<Behaviour>>> spares;
    return spares;
  }
};

}  // namespace

// All flags are settled before the first callback, so that each sees the hierarchy as it will be.
void GameObject::RefreshActivity() {
  const Ref<Transform>& parent = ownTransform->parentTransform;
  ChangedBehaviours changed;
  SpreadActivity(parent ? parent->gameObject()->hierarchyActive : !dormantRoot, changed.list);
  if (!changed.list.empty()) Behaviours::Settle(changed.list);
}

void GameObject::SpreadActivity(bool parentActive, std::vector<Ref<Behaviour>>& changed) {
  const bool active = parentActive && selfActive && !dying;
  if (std::exchange(hierarchyActive, active) == active) return;
  // The transform comes first and is no behaviour. The class of each of the rest is asked of a table, not cast.
  for (size_t i = 1; i < ownComponents.size(); ++i) {
    Component* component = ownComponents[i].Get();
    if (component && IsOfClass<Behaviour>(*component)) {
      changed.emplace_back(static_cast<Behaviour*>(component));
    }
  }
  for (const Ref<Transform>& child : ownTransform->liveChildren()) {
    child->gameObject()->SpreadActivity(active, changed);
  }
}

void GameObject::Attach(const Ref<Component>& component, const TypeInfo& type) {
  component->owningObject = this;
  component->owningTransform = ownTransform;
  component->typeInfo = &type;
  ownComponents.push_back(component);
  const Component& added = *component;
  component->ownClassNumber = ClassNumberOf(typeid(added));
  componentClasses.push_back(component->ownClassNumber);
  hearsStays = -1;
}

Ref<Component> GameObject::AddComponent(const TypeInfo& type) {
  std::unique_ptr<Object> made = type.create ? type.create() : nullptr;
  const MadeKind* kind = made ? &KindMadeBy(type, *made) : nullptr;
  if (!kind || !kind->component) throw ArgumentError(type.name + " is not a component that can be added");
  const Ref<Component> component = Lifetime::Adopt(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
  Attach(component, type);
  NoteTreeChange(ownTransform, component.Get(), TreeChange::InPlace);
  if (hierarchyActive && kind->behaviour) Behaviours::Settle(*static_cast<Behaviour*>(component.Get()));
  return component;
}

GameObject::Found GameObject::Search(Test test, Scope scope, size_t most) const {
  Found found;
  Collect(test, scope, most, found);
  return found;
}

GameObject::Found GameObject::SearchScene(Test test, bool includeInactive, size_t most) {
  Found found;
  for (const Ref<Transform>& root : Roots()) {
    if (!includeInactive && !root->gameObject()->selfActive) continue;
    root->gameObject()->Collect(test, includeInactive ? Scope::AllChildren : Scope::ActiveChildren, most, found);
  }
  return found;
}

void GameObject::Collect(Test test, Scope scope, size_t most, Found& found) const {
  for (const Ref<Component>& component : ownComponents) {
    if (found.size() >= most) return;
    if (test(*component)) found.push_back(component);
  }
  if (scope == Scope::Self) return;
  if (scope == Scope::Parents) {
    if (const Ref<Transform> parent = ownTransform->parent()) parent->gameObject()->Collect(test, scope, most, found);
    return;
  }
  for (const Ref<Transform>& child : ownTransform->liveChildren()) {
    const GameObject& object = *child->gameObject();
    if (object.selfActive || scope == Scope::AllChildren) object.Collect(test, scope, most, found);
  }
}

namespace {

// Whether components of a type are scripts, found by a cast the first time the type is met: physics sends its contacts
// and overlaps to every script of both bodies in every step, and a cast each time was most of that.
bool IsScript(const Component& component) {
  thread_local std::unordered_map<const TypeInfo*, bool> known;
  const auto [entry, added] = known.try_emplace(&component.GetType(), false);
  if (added) entry->second = dynamic_cast<const ScriptBehaviour*>(&component) != nullptr;
  return entry->second;
}

}  // namespace

void GameObject::ForEachScript(const std::function<void(ScriptBehaviour&)>& action) {
  if (!hierarchyActive) return;
  // Gathered first, as a message may add or remove components.
  std::vector<Ref<ScriptBehaviour>> scripts;
  scripts.reserve(ownComponents.size());
  for (const Ref<Component>& component : ownComponents) {
    if (component && IsScript(*component)) scripts.emplace_back(static_cast<ScriptBehaviour*>(component.Get()));
  }
  for (const Ref<ScriptBehaviour>& script : scripts) {
    if (script) Guard(script.Get(), "a message", [&] { action(*script); });
  }
}

bool GameObject::HearsStays() const {
  if (hearsStays < 0) {
    hearsStays = std::ranges::any_of(ownComponents, [](const Ref<Component>& component) {
      return component && component->GetType().hearsStays && IsScript(*component);
    });
  }
  return hearsStays > 0;
}

bool GameObject::Deliver(std::string_view method, std::span<const std::any> arguments) {
  if (!hierarchyActive) return false;
  bool received = false;
  for (const Ref<Component>& component : Found(ownComponents)) {
    if (!component) continue;
    const MethodInfo* found = component->GetType().FindMethod(method, arguments);
    if (!found) found = component->GetType().FindMethod(method, {});
    if (!found) continue;
    received = true;
    Guard(component.Get(), method, [&] { found->call(*component, arguments); });
  }
  return received;
}

bool GameObject::DeliverDownwards(std::string_view method, std::span<const std::any> arguments) {
  bool received = false;
  for (const Ref<Transform>& member : GetComponentsInChildren<Transform>()) {
    if (member) received |= member->gameObject()->Deliver(method, arguments);
  }
  return received;
}

bool GameObject::DeliverUpwards(std::string_view method, std::span<const std::any> arguments) {
  bool received = false;
  for (const Ref<Transform>& member : GetComponentsInParent<Transform>()) {
    if (member) received |= member->gameObject()->Deliver(method, arguments);
  }
  return received;
}

void GameObject::DestroyComponent(const Ref<Component>& component) {
  const Ref<Behaviour> behaviour = component.As<Behaviour>();
  if (behaviour) Behaviours::Stop(*behaviour);
  if (behaviour) Behaviours::Farewell(*behaviour);
  if (!component) return;
  if (const auto place = std::ranges::find(ownComponents, component); place != ownComponents.end()) {
    componentClasses.erase(componentClasses.begin() + (place - ownComponents.begin()));
    ownComponents.erase(place);
  }
  hearsStays = -1;
  // Retired, it is still whole until the frame ends.
  const Component* const part = component.Get();
  Lifetime::Retire(*component);
  NoteTreeChange(ownTransform, part, TreeChange::InPlace);
}

void GameObject::DestroyHierarchy() {
  if (std::exchange(dying, true)) return;
  RefreshActivity();
  if (IsDestroyed()) return;
  for (const Ref<Behaviour>& behaviour : GetComponentsInChildren<Behaviour>(true)) {
    // A callback may have rescued a child by giving it another parent.
    if (behaviour && behaviour->transform()->IsChildOf(ownTransform)) Behaviours::Farewell(*behaviour);
  }
  if (IsDestroyed()) return;
  NoteTreeChange(ownTransform);
  if (!ownTransform->parent()) ForgetTree(ownTransform);
  std::erase(ownTransform->Siblings(), ownTransform);
  RetireHierarchy();
}

void GameObject::RetireHierarchy() {
  for (const Ref<Transform>& child : std::exchange(ownTransform->childTransforms, {})) {
    child->gameObject()->RetireHierarchy();
  }
  componentClasses.clear();
  for (const Ref<Component>& component : std::exchange(ownComponents, {})) {
    Lifetime::Retire(*component);
  }
  Lifetime::Retire(*this);
}

}  // namespace quenzo
