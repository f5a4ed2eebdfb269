/*
 * Chooses at compile time, from a field's type, how the field is read, remapped and written. The
 * main FieldCodec template covers plain values and records; the specialisations for containers
 * hand each inner value to its own type's codec, so a vector of optionals needs no code of its
 * own. kFieldOperations then hides the type behind function pointers on void, which lets
 * ReadRecord, RemapRecord and WriteRecord treat all fields alike. The codec of a record calls
 * those three in turn, so records nest too.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/content_node.h"
#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"

// How each type of described field is read from content, mended after cloning and written as JSON: whatever
// ContentNode::As reads, references, records with a Describe, and optionals, shared pointers, vectors, arrays and
// ordered maps of these. Another type joins by specialising FieldCodec.

namespace quenzo {

class Asset;
class GameObject;
struct TypeInfo;
template <class T>
class Schema;
template <class T>
const TypeInfo& TypeOf();

// What a reference field may point at.
struct ReferenceType {
  // Names the wanted type when Resolve reports a fault.
  const std::type_info* type;
  bool isAsset;
  bool (*accepts)(const Object& object);

  // T must be complete here, since both the base test and the cast look into it. The lambda
  // captures nothing, so it converts to a plain function pointer.
  template <class T>
  static ReferenceType Of() {
    return {&typeid(T), std::is_base_of_v<Asset, T>,
            [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; }};
  }
};

// Where a field is being read.
struct FieldContext {
  // If this is null, only resources can be named.
  Ref<GameObject> owner;  // Paths are looked up from here.
  bool lenient = false;   // Saved JSON may carry unknown keys and lack required ones.

  Ref<Object> Resolve(const ContentNode& node, const ReferenceType& wanted) const;
  Ref<GameObject> FindObject(const ContentNode& node, std::string_view path) const;
};

// From the instance id of each original to its clone.
using CloneMap = std::unordered_map<int, Ref<Object>>;

// The same three operations on a whole described record or object.
void ReadRecord(const TypeInfo& type, void* record, const ContentNode& node, const FieldContext& context);
void RemapRecord(const TypeInfo& type, void* record, const CloneMap& clones);
JsonValue WriteRecord(const TypeInfo& type, const void* record);

// `names` gives one letter to each number, so it must be at least as long as `numbers` and have no
// repeats.
JsonValue WriteNumbers(std::string_view names, std::initializer_list<float> numbers);

template <class F>
struct FieldCodec {
  // True if F has a static Describe that takes a Schema<F>; for a type such as int the test is
  // simply false.
  static constexpr bool kIsRecord = requires(Schema<F>& schema) { F::Describe(schema); };

  static void Read(F& field, const ContentNode& node, [[maybe_unused]] const FieldContext& context) {
    if constexpr (kIsRecord) {
      ReadRecord(TypeOf<F>(), &field, node, context);
    } else {
      node.Read(field);
    }
  }

  static void Remap([[maybe_unused]] F& field, [[maybe_unused]] const CloneMap& clones) {
    // Plain values hold no references, so nothing is done for them.
    if constexpr (kIsRecord) RemapRecord(TypeOf<F>(), &field, clones);
  }

  static JsonValue Write([[maybe_unused]] const F& field) {
    if constexpr (kIsRecord) {
      return WriteRecord(TypeOf<F>(), &field);
    } else if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, std::string> || std::is_floating_point_v<F>) {
      // bool is settled here because it is an integral type too and would otherwise be written as
      // a number below.
      return JsonValue(field);
    } else if constexpr (std::is_integral_v<F> || std::is_enum_v<F>) {
      return JsonValue(static_cast<int64_t>(field));
    } else if constexpr (std::is_same_v<F, Vector2>) {
      return WriteNumbers("xy", {field.x, field.y});
    } else if constexpr (std::is_same_v<F, Vector3>) {
      return WriteNumbers("xyz", {field.x, field.y, field.z});
    } else if constexpr (std::is_same_v<F, Color>) {
      return WriteNumbers("rgba", {field.r, field.g, field.b, field.a});
    } else {
      // A type with no JSON form here gives an empty value instead of failing to compile.
      return JsonValue();
    }
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& field, const ContentNode& node, const FieldContext& context) {
    field = context.Resolve(node, ReferenceType::Of<T>()).template As<T>();
  }
  static void Remap(Ref<T>& field, const CloneMap& clones) {
    // Only references to cloned objects are changed; one that leads outside the cloned set has no
    // entry and keeps its target.
    if (const auto clone = clones.find(field.Id()); clone != clones.end()) field = clone->second.template As<T>();
  }
  static JsonValue Write(const Ref<T>&) { return JsonValue(); }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(std::optional<T>& field, const ContentNode& node, const FieldContext& context) {
    // Any earlier value goes first, so null leaves the optional empty and anything else is read
    // into a fresh T.
    field.reset();
    if (node) FieldCodec<T>::Read(field.emplace(), node, context);
  }
  static void Remap(std::optional<T>& field, const CloneMap& clones) {
    if (field) FieldCodec<T>::Remap(*field, clones);
  }
  static JsonValue Write(const std::optional<T>& field) { return field ? FieldCodec<T>::Write(*field) : JsonValue(); }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  static void Read(std::shared_ptr<T>& field, const ContentNode& node, const FieldContext& context) {
    field = node ? std::make_shared<T>() : nullptr;
    if (field) FieldCodec<T>::Read(*field, node, context);
  }
  static void Remap(std::shared_ptr<T>& field, const CloneMap& clones) {
    if (!field) return;
    // After copying, the clone's pointer shares its record with the original. The record is copied
    // before it is remapped, or the original's references would be turned to the clones as well.
    field = std::make_shared<T>(*field);
    FieldCodec<T>::Remap(*field, clones);
  }
  static JsonValue Write(const std::shared_ptr<T>& field) { return field ? FieldCodec<T>::Write(*field) : JsonValue(); }
};

template <class Sequence>
struct SequenceCodec {
  using Item = typename Sequence::value_type;

  // Where a list of references or records is wanted, a single text stands for a list of one.
  static void Read(Sequence& field, const ContentNode& node, const FieldContext& context) {
    const ContentNode::List items = node.IsScalar() ? ContentNode::List{node} : node.Items();
    // Vectors can be resized and take the number of items given; arrays cannot, so there the count
    // must match exactly.
    if constexpr (requires { field.resize(0); }) {
      field = Sequence(items.size());
    } else if (items.size() != field.size()) {
      node.Fail("expected " + std::to_string(field.size()) + " items");
    }
    for (size_t i = 0; i < items.size(); ++i) {
      // Read into a local because a vector<bool> has no bool& to hand to the codec.
      Item item{};
      FieldCodec<Item>::Read(item, items[i], context);
      field[i] = std::move(item);
    }
  }
  static void Remap([[maybe_unused]] Sequence& field, [[maybe_unused]] const CloneMap& clones) {
    // Numbers, enums and bools hold no references. Leaving them out also keeps the loop from being
    // compiled for vector<bool>, whose elements do not bind to `Item&`.
    if constexpr (std::is_class_v<Item>) {
      for (Item& item : field) {
        FieldCodec<Item>::Remap(item, clones);
      }
    }
  }
  static JsonValue Write(const Sequence& field) {
    JsonList list;
    for (const Item& item : field) {
      list.push_back(FieldCodec<Item>::Write(item));
    }
    return JsonValue(std::move(list));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> : SequenceCodec<std::vector<T>> {};
template <class T, size_t kSize>
struct FieldCodec<std::array<T, kSize>> : SequenceCodec<std::array<T, kSize>> {};

template <class Key, class T>
struct FieldCodec<OrderedMap<Key, T>> {
  static void Read(OrderedMap<Key, T>& field, const ContentNode& node, const FieldContext& context) {
    field.clear();
    for (const auto& [key, value] : node.Entries()) {
      // Keys are text in content, so each is wrapped in a scalar and converted to Key, with the
      // value as its place.
      FieldCodec<T>::Read(field[ContentNode::MakeScalar(key, value).template As<Key>()], value, context);
    }
  }
  static void Remap(OrderedMap<Key, T>& field, const CloneMap& clones) {
    for (auto& entry : field) {
      FieldCodec<T>::Remap(entry.second, clones);
    }
  }
  static JsonValue Write(const OrderedMap<Key, T>& field) {
    JsonObject object;
    for (const auto& [key, value] : field) {
      const JsonValue name = FieldCodec<Key>::Write(key);
      // JSON keys must be text: a string key is used as it is, and other kinds go through
      // ToString.
      object[name.IsString() ? name.AsString() : name.ToString()] = FieldCodec<T>::Write(value);
    }
    return JsonValue(std::move(object));
  }
};

// A field's codec with its type erased.
struct FieldOperations {
  // The one pointer without a default. The others may be null: ReadRecord then treats the field as
  // unknown, and RemapRecord and WriteRecord pass over it.
  void (*copy)(void* field, const void* source);
  void (*remap)(void* field, const CloneMap& clones) = nullptr;
  void (*read)(void* field, const ContentNode& node, const FieldContext& context) = nullptr;
  JsonValue (*write)(const void* field) = nullptr;
  const std::type_info* type = nullptr;
};

// For fields that are only copied. FieldCodec<F> is not used here, so F needs no more than
// assignment.
template <class F>
inline constexpr FieldOperations kCopyOperations{
    .copy = [](void* field, const void* source) { *static_cast<F*>(field) = *static_cast<const F*>(source); }};

// Each function casts back to F, so the address passed in must be that of an F.
template <class F>
inline constexpr FieldOperations kFieldOperations{
    .copy = kCopyOperations<F>.copy,
    .remap = [](void* field, const CloneMap& clones) { FieldCodec<F>::Remap(*static_cast<F*>(field), clones); },
    .read = [](void* field, const ContentNode& node,
               const FieldContext& context) { FieldCodec<F>::Read(*static_cast<F*>(field), node, context); },
    .write = [](const void* field) { return FieldCodec<F>::Write(*static_cast<const F*>(field)); },
    .type = &typeid(F)};

}  // namespace quenzo
