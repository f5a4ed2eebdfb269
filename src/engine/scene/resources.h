#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/content_node.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/game_time.h"
#include "engine/scene/lifetime.h"

namespace quenzo {

// A ".json" or ".txt" file of the content folder.
class TextAsset : public Asset {
 public:
  std::string text;
};

// A kind of resource, declared as a constant in the source of the module that loads it. The file "a/b.KIND.yaml" is the
// resource "a/b", and its loader gets the expanded document; for "a/b.KIND" it gets the file's bytes as one scalar.
class ResourceKind {
 public:
  using Loader = std::function<Ref<Object>(const ContentNode& document)>;

  // `Types` are all the asset classes as which it may be asked for.
  template <class... Types>
  static ResourceKind Of(std::string name, Loader load) {
    return ResourceKind(std::move(name), {&typeid(Types)...}, std::move(load));
  }

 private:
  ResourceKind(std::string name, std::vector<const std::type_info*> types, Loader load);
};

// Code that defines resources, with Resources::Define, when the index is first needed. For families that a table and
// a template cannot express.
class ResourceSource {
 public:
  explicit ResourceSource(void (*define)());
};

// A load that completes in the next frame; a routine can co_await it.
template <class T>
class ResourceRequest {
 public:
  ResourceRequest() = default;
  explicit ResourceRequest(std::string resource) : name(std::move(resource)), requestFrame(Time::frameCount()) {}

  bool isDone() const { return Time::frameCount() > requestFrame; }
  Ref<T> asset() const;

 private:
  std::string name;
  int requestFrame = -1;
};

// The content folder by name. Names are only ever looked up in an index, so none can lead to another file. Resources of
// different kinds may share a name; the type asked for chooses. README.md here describes the files.
class Resources {
 public:
  // The shared, cached resource, or an empty reference if there is none. A prefab loads as a GameObject, or as a
  // component of its root. Throws ContentError for a faulty file.
  template <class T>
  static Ref<T> Load(std::string_view name) {
    return Load(name, ReferenceType::Of<T>()).template As<T>();
  }

  template <class T>
  static ResourceRequest<T> LoadAsync(std::string_view name) {
    return ResourceRequest<T>(std::string(name));
  }

  // Everything of that type in a folder and below: by file name, then in the order of sets and tables.
  template <class T>
  static std::vector<Ref<T>> LoadAll(std::string_view folder) {
    std::vector<Ref<T>> all;
    for (const std::string& name : Names({}, folder)) {
      if (Ref<T> resource = Load<T>(name)) all.push_back(std::move(resource));
    }
    return all;
  }

  // An empty kind or folder means any. Nothing is loaded.
  static bool Exists(std::string_view name, std::string_view kind = {});
  static std::vector<std::string> Names(std::string_view kind, std::string_view folder = {});

  // A resource's document with its parameters filled in and what it extends merged under it, for loaders that
  // embed one another. `with` may set only declared parameters, `row` may hold more. Throws ContentError if there is
  // no such resource.
  static ContentNode Document(std::string_view name, std::string_view kind, const ContentNode& with = {},
                              const ContentNode& row = {});

  // The same for a recipe written in place, which may say `extends` and `with`, or be just a resource's name.
  static ContentNode Expand(const ContentNode& recipe, std::string_view kind);

  // The document may say `extends` and `with`, like a file's.
  static void Define(std::string name, std::string kind, std::function<ContentNode()> document);

  static void UnloadUnusedAssets() { Lifetime::CollectAssets(); }

  static Ref<Object> Load(std::string_view name, const ReferenceType& wanted);
  // A new, unshared asset from a recipe written in place; `kind:` chooses among several for one type.
  static Ref<Object> Build(const ContentNode& recipe, const ReferenceType& wanted);
};

template <class T>
Ref<T> ResourceRequest<T>::asset() const {
  return Resources::Load<T>(name);
}

// Lets a module add a key to the objects of scenes and prefabs, such as `model`. Declared as a constant in its source
// file. `apply` runs on the dormant object before its listed components and children are added and before any
// reference is resolved.
class ObjectExtension {
 public:
  using Apply = std::function<void(Ref<GameObject> object, const ContentNode& value)>;

  ObjectExtension(std::string key, Apply apply);
};

// For extensions: adds a child, written like any object of a prefab, to the dormant object being built.
Ref<GameObject> BuildChild(const Ref<GameObject>& parent, const ContentNode& node);

// For extensions: adds a component by class name, or sets further fields of the one that is there.
void BuildComponent(const Ref<GameObject>& object, std::string_view type, const ContentNode& fields);

}  // namespace quenzo
