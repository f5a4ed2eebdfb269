/*
 * Reads, remaps and writes whole records by walking the field list of their TypeInfo, and turns
 * names in content into references. The record functions find a field's memory with Address and
 * leave the value to the operations stored with the field. FieldContext::Resolve sends asset types
 * and names with the "res:" prefix to Resources, and other names to FindObject, which searches the
 * object tree around the owner.
 */
#include "engine/scene/field_codec.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"

namespace quenzo {
namespace {

constexpr std::string_view kResourcePrefix = "res:";

void* Address(const void* record, const FieldInfo& field) {
  // The const is cast away so that one function serves reading and writing; WriteRecord hands the
  // address on as const again.
  return const_cast<std::byte*>(static_cast<const std::byte*>(record)) + field.offset;
}

std::string FieldNames(const TypeInfo& type) {
  std::string names;
  for (const FieldInfo& field : type.fields) {
    if (!field.name.empty()) names += fmt::format(" {}", field.name);
  }
  return names;
}

// Widens the search one parent at a time, first below `from` and then `from` itself, so among
// equal names the one in the closest subtree wins.
Ref<Transform> FindNearest(Ref<Transform> from, std::string_view path) {
  for (; from; from = from->parent()) {
    if (Ref<Transform> below = from->FindDescendant(path)) return below;
    if (from->name() == path) return from;
  }
  return nullptr;
}

Ref<Transform> FindRelative(const Ref<Transform>& from, std::string_view path) {
  if (!from || path.empty() || path == ".") return from;
  if (path == "..") return from->parent();
  // Each "../" climbs one parent: "../../Lamp" looks for "Lamp" from the grandparent. Climbing
  // past the root gives null, which the first test passes on and FindObject reports.
  if (path.starts_with("../")) return FindRelative(from->parent(), path.substr(3));
  return from->Find(path.starts_with("./") ? path.substr(2) : path);
}

}  // namespace

Ref<GameObject> FieldContext::FindObject(const ContentNode& node, std::string_view path) const {
  if (!owner) node.Fail(fmt::format("only a resource (\"res:name\") can be named here, not '{}'", path));
  const Ref<Transform>& from = owner->transform();
  Ref<Transform> found;
  if (path.starts_with('/')) {
    // A lone "/" leaves an empty path, which stands for the root itself.
    found = FindRelative(from->root(), path.substr(1));
  } else {
    found = path.starts_with('.') ? FindRelative(from, path) : FindNearest(from, path);
  }
  if (!found) node.Fail(fmt::format("there is no object '{}' near '{}'", path, owner->Path()));
  return found->gameObject();
}

Ref<Object> FieldContext::Resolve(const ContentNode& node, const ReferenceType& wanted) const {
  if (node.IsNull()) return nullptr;
  // An asset can be written in place as a map or list instead of being named.
  if (wanted.isAsset && !node.IsScalar()) return Resources::Build(node, wanted);

  std::string_view text = node.Text();
  if (wanted.isAsset || text.starts_with(kResourcePrefix)) {
    if (text.starts_with(kResourcePrefix)) text.remove_prefix(kResourcePrefix.size());
    const Ref<Object> resource = Resources::Load(text, wanted);
    if (!resource) node.Fail(fmt::format("there is no resource '{}' that is a {}", text, TypeName(*wanted.type)));
    return resource;
  }

  const Ref<GameObject> object = FindObject(node, text);
  // The object itself goes before its components, and of several components that fit, the first is
  // taken.
  if (wanted.accepts(*object)) return object;
  for (const Ref<Component>& component : object->components()) {
    if (wanted.accepts(*component)) return component;
  }
  node.Fail(fmt::format("'{}' has no {}", object->Path(), TypeName(*wanted.type)));
}

void ReadRecord(const TypeInfo& type, void* record, const ContentNode& node, const FieldContext& context) {
  for (const auto& [key, value] : node.Entries()) {
    const auto field = std::ranges::find(type.fields, key, &FieldInfo::name);
    // A field without a read operation counts as unknown. A null value leaves the field as it was,
    // so its default survives.
    if (field != type.fields.end() && field->operations->read) {
      if (value) field->operations->read(Address(record, *field), value, context);
    } else if (!context.lenient) {
      value.Fail(fmt::format("{} has no field '{}' (it has:{})", type.name, key, FieldNames(type)));
    }
  }
  for (const FieldInfo& field : type.fields) {
    if (field.required && !context.lenient && !node.Has(field.name)) {
      node.Fail(fmt::format("{} needs '{}'", type.name, field.name));
    }
  }
}

void RemapRecord(const TypeInfo& type, void* record, const CloneMap& clones) {
  for (const FieldInfo& field : type.fields) {
    if (field.operations->remap) field.operations->remap(Address(record, field), clones);
  }
}

JsonValue WriteRecord(const TypeInfo& type, const void* record) {
  JsonObject object;
  for (const FieldInfo& field : type.fields) {
    if (field.operations->write) object[std::string(field.name)] = field.operations->write(Address(record, field));
  }
  return object;
}

JsonValue WriteNumbers(std::string_view names, std::initializer_list<float> numbers) {
  JsonObject object;
  for (const float number : numbers) {
    // The size so far picks the next letter: "xy" with 3 and 4 stores 3 as x at size 0, then 4 as
    // y at size 1.
    object[std::string(1, names[object.size()])] = number;
  }
  return object;
}

}  // namespace quenzo
