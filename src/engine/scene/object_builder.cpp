/*
 * Builds game objects from content documents. An ObjectBuilder applies a document's bases, then
 * its own keys, children and overrides, while the fields of components are only merged and kept;
 * ReadFields writes them once the hierarchy stands. BuildChild and BuildComponent join the builder
 * at work if there is one, and their fields then wait for its ReadFields. Prefabs and scenes get a
 * builder of their own, so they are complete when returned.
 */
#include "engine/scene/object_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/resource_index.h"

namespace quenzo {
namespace {

// Counts the base documents open inside one another, through children as well. The 65th fails,
// which ends a prefab that contains itself.
constexpr int kDeepestEmbedding = 64;
// A key that is neither listed here nor an extension is taken for a component class, so a new key
// that Apply reads must be added.
constexpr std::string_view kOwnKeys[] = {"name",     "tag",   "layer",    "active",    "position",
                                         "rotation", "scale", "children", "overrides", "extends",
                                         "prefab",   "with",  "row",      "components"};

// As a local static the list exists when the first ObjectExtension registers, even during static
// initialisation.
std::vector<std::pair<std::string, ObjectExtension::Apply>>& Extensions() {
  static std::vector<std::pair<std::string, ObjectExtension::Apply>> extensions;
  return extensions;
}

const ObjectExtension::Apply* FindExtension(std::string_view key) {
  for (const auto& [name, apply] : Extensions()) {
    if (name == key) return &apply;
  }
  return nullptr;
}

// Builds one hierarchy in two passes: objects and components first, then all fields, so that a reference may name
// anything in it and an override may replace a field that could not be resolved.
class ObjectBuilder {
 public:
  // Builders nest like a stack: a prefab loaded in the middle of another build gets its own, and
  // the destructor hands the work back to the outer one.
  ObjectBuilder() : outer(std::exchange(current, this)) {}
  ObjectBuilder(const ObjectBuilder&) = delete;
  ~ObjectBuilder() { current = outer; }

  static ObjectBuilder* Current() { return current; }

  // The order decides who wins: bases come first, so that the node's own values replace theirs,
  // and overrides come last, since the descendants they name must exist by then.
  void Apply(const Ref<GameObject>& object, const ContentNode& node, std::string_view extendedKind = kPrefabKind) {
    ApplyBase(object, node, "extends", extendedKind);
    ApplyBase(object, node, "prefab", kPrefabKind);
    ApplyProperties(*object, node);
    for (const auto& [key, value] : node.Entries()) {
      if (const auto* extension = FindExtension(key); extension && value) (*extension)(object, value);
    }
    ApplyComponents(object, node);
    for (const ContentNode& child : node["children"].Items()) {
      if (child) AddChild(object, child);
    }
    for (const auto& [path, change] : node["overrides"].Entries()) {
      const Ref<Transform> target = object->transform()->FindDescendant(path);
      if (!target) change.Fail(fmt::format("'{}' holds no '{}' to override", object->Path(), path));
      Apply(target->gameObject(), change);
    }
  }

  Ref<GameObject> AddChild(const Ref<GameObject>& parent, const ContentNode& node) {
    // A child with the prefab "units/tank" starts out as "tank"; a name in either document
    // replaces that.
    const std::string name(BaseName(node.Get("prefab", "Object")));
    const Ref<GameObject> child = GameObject::Create(name, parent->transform());
    Apply(child, node);
    return child;
  }

  // The key is the class name, with "#2" and so on for further components of one class.
  void SetComponent(const Ref<GameObject>& object, std::string_view key, const ContentNode& fields) {
    // The map holds an index into pending, not a pointer, as the vector may move its elements. A
    // key seen before on this object keeps its entry, so {a: 1, b: 2} followed by {b: 3} merges
    // into {a: 1, b: 3}.
    const auto [entry, isNew] = pendingByKey.try_emplace({object.Id(), std::string(key)}, pending.size());
    if (isNew) pending.push_back({FindOrAdd(object, key, fields), ContentNode::MakeMap({}, fields)});
    ContentNode& merged = pending[entry->second].fields;
    for (const auto& [name, value] : fields.Entries()) {
      merged = merged.With(name, value);
    }
  }

  void ReadFields() {
    for (const auto& [component, fields] : std::exchange(pending, {})) {
      const Ref<Behaviour> behaviour = component.As<Behaviour>();
      ReadRecord(component->GetType(), dynamic_cast<void*>(component.Get()),
                 behaviour ? fields.Without("enabled") : fields, {.owner = component->gameObject()});
      // The flag goes through its setter after the fields are in place, and an absent one leaves
      // the behaviour as it is.
      if (behaviour) behaviour->set_enabled(fields.Get("enabled", behaviour->enabled()));
    }
  }

 private:
  struct PendingFields {
    Ref<Component> component;
    ContentNode fields;
  };

  // A plain key reuses a component of exactly that type if the object has one. "Light#2" looks up
  // the type "Light" but adds a further component; later mentions of the same key find it through
  // pendingByKey and do not come here.
  static Ref<Component> FindOrAdd(const Ref<GameObject>& object, std::string_view key, const ContentNode& place) {
    const std::string_view name = key.substr(0, key.find('#'));
    const TypeInfo* type = TypeInfo::Find(name);
    if (!type || !type->create) place.Fail(fmt::format("there is no component '{}'", name));
    for (const Ref<Component>& present : object->components()) {
      if (name == key && &present->GetType() == type) return present;
    }
    return object->AddComponent(*type);
  }

  void ApplyBase(const Ref<GameObject>& object, const ContentNode& node, std::string_view key, std::string_view kind) {
    const ContentNode& name = node[key];
    if (!name) return;
    if (!Resources::Exists(name.Text(), kind)) name.Fail(fmt::format("there is no {} '{}'", kind, name.Text()));
    if (++depth > kDeepestEmbedding) name.Fail("this embeds itself");
    // The base's own "extends" looks among the same kind, so a scene can extend a scene, while
    // "prefab" names a prefab in either.
    Apply(object, Resources::Document(name.Text(), kind, node["with"], node["row"]), kind);
    --depth;
  }

  static void ApplyProperties(GameObject& object, const ContentNode& node) {
    Transform& pose = *object.transform();
    if (node.Has("name")) object.set_name(node["name"].Text());
    if (node.Has("tag")) object.set_tag(node["tag"].Text());
    if (node.Has("layer")) SpreadLayer(object, object.layer(), LayerMask::ReadLayer(node["layer"]));
    if (node.Has("active")) object.SetActive(node["active"].As<bool>());
    if (node.Has("position")) pose.set_localPosition(node["position"].As<Vector3>());
    if (node.Has("rotation")) pose.set_localRotation(node["rotation"].As<Quaternion>());
    if (node.Has("scale")) pose.set_localScale(node["scale"].As<Vector3>());
  }

  // Children that merely shared the old layer follow to the new one.
  static void SpreadLayer(GameObject& object, int from, int to) {
    // Going from layer 0 to 5 takes along a child in 0, but a child in 3 stops the walk, and what
    // lies below it stays even if it is in 0. Apply calls this before it adds the node's own
    // children, so they are not reached.
    if (object.layer() != from) return;
    object.set_layer(to);
    for (const Ref<Transform>& child : object.transform()->liveChildren()) {
      SpreadLayer(*child->gameObject(), from, to);
    }
  }

  void ApplyComponents(const Ref<GameObject>& object, const ContentNode& node) {
    for (const auto& [key, fields] : node.Entries()) {
      if (std::ranges::count(kOwnKeys, key) == 0 && !FindExtension(key)) SetComponent(object, key, fields);
    }
    // Entries under "components" skip the check for reserved keys, so a class whose name is also
    // an own key or an extension can still be added here.
    for (const auto& [key, fields] : node["components"].Entries()) {
      SetComponent(object, key, fields);
    }
  }

  static inline ObjectBuilder* current = nullptr;

  ObjectBuilder* outer;
  std::vector<PendingFields> pending;
  std::map<std::pair<int, std::string>, size_t> pendingByKey;
  int depth = 0;
};

// Runs `work` on the builder at work, or else on one of its own.
void WithBuilder(const std::function<void(ObjectBuilder&)>& work) {
  if (ObjectBuilder* builder = ObjectBuilder::Current()) return work(*builder);
  ObjectBuilder builder;
  work(builder);
  builder.ReadFields();
}

// A faulty document leaves nothing behind.
void BuildRoot(const Ref<GameObject>& root, std::string_view resource, std::string_view kind) {
  try {
    ObjectBuilder builder;
    const ContentNode document = Resources::Document(resource, kind);
    builder.Apply(root, document, kind);
    // This looks at the document itself and not at its bases: without a name of its own,
    // "units/heavy" is called "heavy" even if the base it extends sets another name.
    if (!document.Has("name")) root->set_name(std::string(BaseName(resource)));
    builder.ReadFields();
  } catch (...) {
    DestroyImmediate(root);
    throw;
  }
}

}  // namespace

ObjectExtension::ObjectExtension(std::string key, Apply apply) {
  Extensions().emplace_back(std::move(key), std::move(apply));
}

Ref<GameObject> BuildChild(const Ref<GameObject>& parent, const ContentNode& node) {
  Ref<GameObject> child;
  WithBuilder([&](ObjectBuilder& builder) { child = builder.AddChild(parent, node); });
  return child;
}

void BuildComponent(const Ref<GameObject>& object, std::string_view type, const ContentNode& fields) {
  WithBuilder([&](ObjectBuilder& builder) { builder.SetComponent(object, type, fields); });
}

Ref<GameObject> LoadPrefab(ResourceEntry& entry) {
  if (entry.loaded) return entry.loaded.As<GameObject>();
  const Ref<GameObject> root = GameObject::CreateDormant(std::string(BaseName(entry.name)));
  // Known before its fields are read, since prefabs may name one another.
  entry.loaded = root;
  // If this throws, the root is destroyed and entry.loaded turns false with it, so the next call
  // builds anew.
  BuildRoot(root, entry.name, kPrefabKind);
  // Protection has to wait for success, because DestroyImmediate ignores protected objects and
  // could not remove a faulty root.
  Lifetime::Protect(*root);
  return root;
}

Ref<GameObject> BuildScene(std::string_view resource) {
  const Ref<GameObject> holder = GameObject::CreateDormant(std::string(BaseName(resource)));
  BuildRoot(holder, resource, kSceneKind);
  // The transform alone makes the count 1. The holder is destroyed before Fail throws, or it would
  // stay behind.
  if (holder->components().size() > 1) {
    DestroyImmediate(holder);
    Resources::Document(resource, kSceneKind).Fail("a scene has children, but no components of its own");
  }
  return holder;
}

}  // namespace quenzo
