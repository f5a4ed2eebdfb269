/*
 * Turns resource names and recipes written in place into loaded assets, prefabs or plain
 * documents. Load walks the index entries that share a name, has LoadEntry read them, and lets
 * Narrow pick the object or component that fits the wanted type. Before a loader sees a document,
 * DocumentOf fills in its parameters and Inherit merges it over what it extends, the two calling
 * each other down the chain. ResourceKind and ResourceSource constants fill the shared tables of
 * ResourceIndex on which this rests.
 */
#include "engine/scene/resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "engine/scene/content_template.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/resource_index.h"

namespace quenzo {
namespace {

constexpr std::string_view kDataKind = "asset";
// A chain of `extends` that loops back is not detected as such; it is noticed by passing this
// depth.
constexpr int kDeepestExtension = 32;

Ref<Object> LoadText(const ContentNode& bytes) {
  const Ref<TextAsset> asset = Create<TextAsset>();
  asset->text = bytes.Text();
  return asset;
}

// A registered asset class, named by `type`, with its described fields.
Ref<Object> LoadData(const ContentNode& document) {
  const TypeInfo* type = TypeInfo::Find(document.Require("type").Text());
  if (!type || !type->create) document["type"].Fail("there is no such class of asset");
  const Ref<Object> asset = Lifetime::Adopt(type->create());
  // The cast yields the address of the most derived object, which may differ from that of its
  // Object base. `type` is left out because it chose the class and is not a field.
  ReadRecord(*type, dynamic_cast<void*>(asset.Get()), document.Without("type"), {});
  return asset;
}

const ResourceKind kJson = ResourceKind::Of<TextAsset>("json", &LoadText);
const ResourceKind kText = ResourceKind::Of<TextAsset>("txt", &LoadText);
// Registers no types, because the class is only known from the document. Answers therefore accepts
// this kind only when plain Asset is wanted, and LoadEntry tests isAsset for it instead.
const ResourceKind kData = ResourceKind::Of<>(std::string(kDataKind), &LoadData);

// Compares exact types, so a kind must list every base class as which it may be asked for. Wanting
// plain Asset matches any kind.
bool Answers(const RegisteredKind& kind, const ReferenceType& wanted) {
  return *wanted.type == typeid(Asset) ||
         std::ranges::any_of(kind.types, [&](const std::type_info* type) { return *type == *wanted.type; });
}

// Defaults may be worked out from the parameters before them.
ContentNode BindParameters(const ContentNode& declared, const ContentNode& with, const ContentNode& row) {
  // Only `with` is checked for undeclared names; extra keys of a row are simply not read.
  for (const auto& [key, value] : with.Entries()) {
    if (!TemplateScope{declared}.Find(key)) with.Fail(fmt::format("there is no parameter '{}' to set", key));
  }
  ContentNode values;
  for (const auto& [key, fallback] : declared.Entries()) {
    // `with` goes before `row`, and the default comes last. With a and b declared, b in `with`,
    // and a, b and c in `row`, a comes from the row, b from `with`, and c is dropped.
    const ContentNode& given = with.Has(key) ? with[key] : row[key];
    values = values.With(key, given ? given : ExpandTemplate(fallback, {values}));
  }
  return values;
}

ContentNode DocumentOf(ResourceEntry& entry, const ContentNode& with, const ContentNode& row, int depth);

// Lays a recipe over what it extends. Objects do that themselves, as they are built.
ContentNode Inherit(const ContentNode& recipe, std::string_view kind, int depth) {
  if (!recipe.IsMap() || !recipe.Has("extends") || kind == kPrefabKind || kind == kSceneKind) return recipe;
  const ContentNode& baseName = recipe["extends"];
  ResourceEntry* base = ResourceIndex::Get().Find(baseName.Text(), kind);
  if (!base) baseName.Fail(fmt::format("there is no {} '{}'", kind, baseName.Text()));
  // Outside callers start at depth 0, so the first call to fail is the one at depth 33.
  if (depth > kDeepestExtension) baseName.Fail("this extends itself");
  // `with` and `row` feed the base's parameters and are then dropped together with `extends`, so
  // that they do not pass into the merged document as fields.
  return MergeContent(DocumentOf(*base, recipe["with"], recipe["row"], depth + 1),
                      recipe.Without("extends").Without("with").Without("row"));
}

ContentNode DocumentOf(ResourceEntry& entry, const ContentNode& with, const ContentNode& row, int depth) {
  const ContentNode& written = entry.Written();
  // Bytes, and documents that are not maps, take no parameters: `with` and `row` are ignored for
  // them.
  if (entry.isBytes || !written.IsMap()) return written;
  const TemplateScope scope{BindParameters(written["params"], with, row)};
  // Expansion comes before inheritance, so `extends`, `with` and `row` may themselves use this
  // entry's parameters.
  return Inherit(ExpandTemplate(written.Without("params").Without("anchors"), scope), entry.kind, depth);
}

// A prefab that is not itself what is wanted yields its first fitting component, in the order of
// the root's list. On null, Load goes on to the next entry.
Ref<Object> Narrow(const Ref<Object>& resource, const ReferenceType& wanted) {
  if (!resource || wanted.accepts(*resource)) return resource;
  if (const Ref<GameObject> prefab = resource.As<GameObject>()) {
    for (const Ref<Component>& component : prefab->components()) {
      if (wanted.accepts(*component)) return component;
    }
  }
  return nullptr;
}

Ref<Object> LoadEntry(ResourceEntry& entry, const ReferenceType& wanted) {
  if (entry.kind == kPrefabKind) return wanted.isAsset ? nullptr : LoadPrefab(entry);
  const auto kind = ResourceIndex::Kinds().find(entry.kind);
  if (kind == ResourceIndex::Kinds().end()) return nullptr;
  if (entry.kind == kDataKind ? !wanted.isAsset : !Answers(kind->second, wanted)) return nullptr;
  if (entry.loaded) return entry.loaded;

  const Ref<Object> asset = kind->second.load(DocumentOf(entry, {}, {}, 0));
  if (!asset) return nullptr;
  asset->set_name(std::string(BaseName(entry.name)));
  Lifetime::Protect(*asset);
  // Cached only on success: after a loader that throws or answers null, the next Load runs it
  // again.
  return entry.loaded = asset;
}

}  // namespace

ResourceKind::ResourceKind(std::string name, std::vector<const std::type_info*> types, Loader load) {
  // Declaring a name twice keeps the later types and loader.
  ResourceIndex::Kinds()[std::move(name)] = {std::move(types), std::move(load)};
}

ResourceSource::ResourceSource(void (*define)()) {
  ResourceIndex::Sources().push_back(define);
}

Ref<Object> Resources::Load(std::string_view name, const ReferenceType& wanted) {
  // The first entry that yields a fitting object wins, but an exception from an earlier one ends
  // the search.
  for (ResourceEntry* entry : ResourceIndex::Get().FindAll(name)) {
    if (Ref<Object> resource = Narrow(LoadEntry(*entry, wanted), wanted)) return resource;
  }
  return nullptr;
}

// Without `kind`: the kind of what it extends, or else the one named after the class.
Ref<Object> Resources::Build(const ContentNode& recipe, const ReferenceType& wanted) {
  const bool isMap = recipe.IsMap();
  const std::string className = TypeName(*wanted.type);
  // Scores a kind: 3 if the recipe names it or extends a resource of it, 0 if it names another, 2
  // if the class name contains the kind's name, and 1 otherwise.
  const auto fit = [&](const std::string& kind) {
    if (isMap && recipe.Has("kind")) return recipe["kind"].Text() == kind ? 3 : 0;
    if (isMap && recipe.Has("extends") && Exists(recipe["extends"].Text(), kind)) return 3;
    // Only the class name is lowered, so the name of a kind must be in lower case to match.
    const auto sameLetter = [](char a, char b) { return std::tolower(a) == b; };
    return std::ranges::search(className, kind, sameLetter).empty() ? 1 : 2;
  };

  const std::pair<const std::string, RegisteredKind>* best = nullptr;
  for (const auto& kind : ResourceIndex::Kinds()) {
    // A tie goes to the kind that sorts first, as the map is ordered by name. A TextAsset recipe
    // with neither `kind` nor `extends` scores 1 for both json and txt, so json loads it.
    if (Answers(kind.second, wanted) && fit(kind.first) > (best ? fit(best->first) : 0)) best = &kind;
  }
  if (!best) recipe.Fail(fmt::format("a {} cannot be written in place", className));
  return best->second.load(Expand(isMap ? recipe.Without("kind") : recipe, best->first));
}

bool Resources::Exists(std::string_view name, std::string_view kind) {
  return ResourceIndex::Get().Find(name, kind) != nullptr;
}

std::vector<std::string> Resources::Names(std::string_view kind, std::string_view folder) {
  // The added slash keeps the folder "ui" from matching "uikit/panel". An empty folder gives an
  // empty prefix, which fits every name.
  const std::string prefix = std::string(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/");
  std::vector<std::string> names;
  // Holds views into the entries' own names, and lists a name once even if several kinds share it.
  std::unordered_set<std::string_view> seen;
  for (const ResourceEntry& entry : ResourceIndex::Get().entries()) {
    const bool matches = (kind.empty() || entry.kind == kind) && entry.name.starts_with(prefix);
    if (matches && !entry.IsAbstract() && seen.insert(entry.name).second) names.push_back(entry.name);
  }
  return names;
}

ContentNode Resources::Document(std::string_view name, std::string_view kind, const ContentNode& with,
                                const ContentNode& row) {
  ResourceEntry* entry = ResourceIndex::Get().Find(name, kind);
  if (!entry) with.Fail(fmt::format("there is no {} '{}'", kind, name));
  return DocumentOf(*entry, with, row, 0);
}

ContentNode Resources::Expand(const ContentNode& recipe, std::string_view kind) {
  // A scalar is taken as a resource's name: `x` is treated as a map whose only key is `extends`,
  // with the value x.
  return Inherit(recipe.IsScalar() ? ContentNode::MakeMap({{"extends", recipe}}, recipe) : recipe, kind, 0);
}

void Resources::Define(std::string name, std::string kind, std::function<ContentNode()> document) {
  // `isBytes` keeps its default of false, so the document gets parameters and inheritance like one
  // from a YAML file.
  ResourceIndex::Get().Add({std::move(name), std::move(kind), std::move(document)});
}

}  // namespace quenzo
