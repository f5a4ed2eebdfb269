#pragma once

#include <any>
#include <bit>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/method_key.h"
#include "engine/scene/arguments.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/routine.h"

namespace quenzo {

struct FieldInfo {
  std::string_view name;  // Empty for a field that is only cloned.
  ptrdiff_t offset = 0;
  const FieldOperations* operations = nullptr;
  bool required = false;
};

struct ParameterInfo {
  const std::type_info* type;  // As declared, without reference or const.
  bool (*accepts)(const std::any& argument);
};

struct MethodInfo {
  std::string_view name;
  MethodKey key;
  bool isRemote = false;
  std::vector<ParameterInfo> parameters;
  // The arguments must be accepted. Not guarded.
  std::function<void(Object& target, std::span<const std::any> arguments)> call;

  bool Accepts(std::span<const std::any> arguments) const;
};

// What Describe said of one class or record.
struct TypeInfo {
  std::string name;
  int executionOrder = 0;
  std::unique_ptr<Object> (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Whether a script of the class has a handler of its own for a touch that stays (OnTriggerStay, OnCollisionStay):
  // physics, which would send that message in every step, sends it only to objects with such a script.
  bool hearsStays = true;

  // The registered type of that name or class, or null.
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const std::type_info& type);
  static std::vector<std::string_view> RegisteredNames();
  static bool Register(std::string_view name, const std::type_info& type, const TypeInfo& (*describe)());

  const MethodInfo* FindMethod(MethodKey key) const;
  const MethodInfo* FindMethod(std::string_view method, std::span<const std::any> arguments) const;

  void Inherit(const TypeInfo& base, ptrdiff_t baseOffset);
};

template <class T>
const TypeInfo& TypeOf();

class ScriptBehaviour;

namespace detail {

void StartRoutineOn(Object& script, Routine routine, MethodKey name);

// Whether T, or a class between it and the script's own, declares a handler for a touch that stays. One that cannot be
// told from here, such as a handler out of reach, counts as one.
template <class T, class Script = ScriptBehaviour>
constexpr bool HearsStays() {
  if constexpr (!std::is_base_of_v<Script, T>) {
    return true;
  } else if constexpr (requires {
                         &T::OnTriggerStay;
                         &T::OnCollisionStay;
                       }) {
    return !std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Script::OnTriggerStay)> ||
           !std::is_same_v<decltype(&T::OnCollisionStay), decltype(&Script::OnCollisionStay)>;
  } else {
    return true;
  }
}

template <class T>
bool Accepts(const std::any& argument) {
  return ArgumentAs<T>(argument).has_value();
}

template <class T>
T* DescribedBy(void (*)(Schema<T>&));

}  // namespace detail

// Handed to a class's `static void Describe(Schema<T>&)`, which names what content may set, what is cloned, what may be
// called by name and what a peer may call. Names must be literals.
template <class T>
class Schema {
 public:
  explicit Schema(TypeInfo& described) : type(described) {}

  // Takes over a base class's description. The engine's own bases have none.
  template <class Base>
  Schema& Extends() {
    alignas(T) static std::byte probe[sizeof(T)];
    T* derived = reinterpret_cast<T*>(probe);
    type.Inherit(TypeOf<Base>(), reinterpret_cast<std::byte*>(static_cast<Base*>(derived)) - probe);
    return *this;
  }

  // Set from content and JSON, and cloned. field_codec.h lists the types.
  template <class F, class Owner>
  Schema& Field(std::string_view name, F Owner::* member) {
    type.fields.push_back({name, Offset<F>(member), &kFieldOperations<F>});
    return *this;
  }

  // A field that content must set.
  template <class F, class Owner>
  Schema& Required(std::string_view name, F Owner::* member) {
    type.fields.push_back({name, Offset<F>(member), &kFieldOperations<F>, true});
    return *this;
  }

  // Run-time state that a clone takes over by plain assignment.
  template <class F, class Owner>
  Schema& Cloned(F Owner::* member) {
    type.fields.push_back({{}, Offset<F>(member), &kCopyOperations<F>});
    return *this;
  }

  // May be called by name: by buttons, clip events and messages. A routine is started.
  template <class Result, class Owner, class... Parameters>
  Schema& Method(std::string_view name, Result (Owner::*method)(Parameters...)) {
    return Add<Result, Owner, Parameters...>(name, method, false);
  }
  template <class Result, class Owner, class... Parameters>
  Schema& Method(std::string_view name, Result (Owner::*method)(Parameters...) const) {
    return Add<Result, Owner, Parameters...>(name, method, false);
  }

  // May also be called by a peer.
  template <class Result, class Owner, class... Parameters>
  Schema& Remote(std::string_view name, Result (Owner::*method)(Parameters...)) {
    return Add<Result, Owner, Parameters...>(name, method, true);
  }

  // Lower numbers wake, start and update earlier; the default is 0.
  Schema& ExecutionOrder(int order) {
    type.executionOrder = order;
    return *this;
  }

 private:
  // A pointer to a data member is its offset, in the one ABI that we build for.
  template <class F>
  static ptrdiff_t Offset(F T::* member) {
    return std::bit_cast<ptrdiff_t>(member);
  }

  template <class Result, class Owner, class... Parameters, class Pointer>
  Schema& Add(std::string_view name, Pointer method, bool isRemote) {
    const auto call = [method](Object& target, std::span<const std::any> arguments) {
      Call<Result, Parameters...>(static_cast<T&>(target), method, arguments, std::index_sequence_for<Parameters...>());
    };
    type.methods.push_back(
        {name, method, isRemote, {{&typeid(Parameters), &detail::Accepts<std::decay_t<Parameters>>}...}, call});
    return *this;
  }

  template <class Result, class... Parameters, class Pointer, size_t... kIndex>
  static void Call(T& target, Pointer method, [[maybe_unused]] std::span<const std::any> arguments,
                   std::index_sequence<kIndex...>) {
    if constexpr (std::is_same_v<Result, Routine>) {
      detail::StartRoutineOn(target, (target.*method)(PassedArgument<Parameters>(arguments[kIndex]).get()...), method);
    } else {
      (target.*method)(PassedArgument<Parameters>(arguments[kIndex]).get()...);
    }
  }

  TypeInfo& type;
};

// The description of T, built on first use. A class without a Describe of its own has its base's.
template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo& described = *[] {
    auto* type = new TypeInfo{.name = TypeName(typeid(T))};
    if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>) {
      type->create = [] { return std::unique_ptr<Object>(new T()); };
    }
    if constexpr (requires { &T::Describe; }) {
      using Describer = std::remove_pointer_t<decltype(detail::DescribedBy(&T::Describe))>;
      Schema<T> schema(*type);
      if constexpr (std::is_same_v<Describer, T>) {
        T::Describe(schema);
      } else {
        schema.template Extends<Describer>();
      }
    }
    type->hearsStays = detail::HearsStays<T>();
    return type;
  }();
  return described;
}

}  // namespace quenzo

#define QUENZO_JOIN_NOW(a, b) a##b
#define QUENZO_JOIN(a, b) QUENZO_JOIN_NOW(a, b)

// Makes a component or data asset known to content by its class name. Put it in the class's source file.
#define QUENZO_REGISTER(Type)                                             \
  [[maybe_unused]] static const bool QUENZO_JOIN(kRegistered, __LINE__) = \
      ::quenzo::TypeInfo::Register(#Type, typeid(Type), &::quenzo::TypeOf<Type>)
