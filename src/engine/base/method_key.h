#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace quenzo {

// The identity of a function or method, comparable across types: how handlers, routines and delayed calls are
// found again.
class MethodKey {
 public:
  MethodKey() = default;

  template <class Pointer>
    requires std::is_member_function_pointer_v<Pointer> || std::is_function_v<std::remove_pointer_t<Pointer>>
  MethodKey(Pointer pointer) {
    static_assert(sizeof(pointer) <= sizeof(words));
    std::memcpy(words.data(), &pointer, sizeof(pointer));
  }

  bool operator==(const MethodKey&) const = default;

 private:
  std::array<uintptr_t, 2> words{};
};

}  // namespace quenzo
