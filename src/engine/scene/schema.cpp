#include "engine/scene/schema.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <typeindex>

#include "engine/base/log.h"
#include "engine/base/quaternion.h"
#include "engine/base/vector.h"

namespace quenzo {
namespace {

using Describer = const TypeInfo& (*)();

struct Registry {
  std::map<std::string_view, Describer> byName;
  std::map<std::type_index, Describer> byClass;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

namespace {

// Parameters of these types take an argument of exactly that type as it is. Asking `accepts` would copy the list or
// text only to see that it can be had; the call then copies it once more into the parameter. The types are told apart
// by the addresses of their descriptions, which compare without reading their names; one type with two descriptions
// is only asked the long way.
bool HeldExactly(const ParameterInfo& parameter, const std::any& argument) {
  static const std::type_info* const kTaken[] = {&typeid(bool),
                                                 &typeid(int),
                                                 &typeid(float),
                                                 &typeid(double),
                                                 &typeid(int64_t),
                                                 &typeid(std::string),
                                                 &typeid(std::vector<float>),
                                                 &typeid(std::vector<int>),
                                                 &typeid(Vector3),
                                                 &typeid(std::vector<std::uint8_t>),
                                                 &typeid(Quaternion),
                                                 &typeid(std::vector<std::string>)};
  const std::type_info* held = &argument.type();
  return held == parameter.type && std::ranges::find(kTaken, held) != std::end(kTaken);
}

}  // namespace

bool MethodInfo::Accepts(std::span<const std::any> arguments) const {
  return std::ranges::equal(parameters, arguments, [](const ParameterInfo& parameter, const std::any& argument) {
    return HeldExactly(parameter, argument) || parameter.accepts(argument);
  });
}

bool TypeInfo::Register(std::string_view name, const std::type_info& type, const TypeInfo& (*describe)()) {
  const auto [entry, added] = TheRegistry().byName.emplace(name, describe);
  if (entry->second != describe) throw InvalidOperation(fmt::format("two classes are registered as {}", name));
  TheRegistry().byClass.emplace(type, describe);
  return added;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
  const auto found = TheRegistry().byName.find(name);
  return found == TheRegistry().byName.end() ? nullptr : &found->second();
}

const TypeInfo* TypeInfo::Find(const std::type_info& type) {
  const auto found = TheRegistry().byClass.find(type);
  return found == TheRegistry().byClass.end() ? nullptr : &found->second();
}

std::vector<std::string_view> TypeInfo::RegisteredNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : TheRegistry().byName) {
    names.push_back(entry.first);
  }
  return names;
}

const MethodInfo* TypeInfo::FindMethod(MethodKey key) const {
  const auto found = std::ranges::find(methods, key, &MethodInfo::key);
  return found == methods.end() ? nullptr : &*found;
}

// From the end, so that a class's own method hides an inherited one.
const MethodInfo* TypeInfo::FindMethod(std::string_view method, std::span<const std::any> arguments) const {
  const auto found = std::find_if(methods.rbegin(), methods.rend(), [&](const MethodInfo& candidate) {
    return candidate.name == method && candidate.Accepts(arguments);
  });
  return found == methods.rend() ? nullptr : &*found;
}

void TypeInfo::Inherit(const TypeInfo& base, ptrdiff_t baseOffset) {
  for (FieldInfo field : base.fields) {
    field.offset += baseOffset;
    fields.push_back(field);
  }
  methods.insert(methods.end(), base.methods.begin(), base.methods.end());
  if (executionOrder == 0) executionOrder = base.executionOrder;
}

}  // namespace quenzo
