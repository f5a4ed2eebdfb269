// The errors that code throws, and checked access to containers. The engine catches at the edge of each callback.
#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace quenzo {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reference was used after its target had gone, or was never set.
class NullReference : public Error {
 public:
  using Error::Error;
};

// The call makes no sense in the object's present state.
class InvalidOperation : public Error {
 public:
  using Error::Error;
};

// The caller passed something the function does not accept.
class ArgumentError : public Error {
 public:
  using Error::Error;
};

// An index or a number lies outside what is allowed.
class OutOfRange : public Error {
 public:
  using Error::Error;
};

// A map has no such key.
class KeyNotFound : public Error {
 public:
  using Error::Error;
};

// Text or bytes are not in the expected form.
class FormatError : public Error {
 public:
  using Error::Error;
};

// A value is not of the type asked for.
class InvalidCast : public Error {
 public:
  using Error::Error;
};

// This device or build cannot do that.
class NotSupported : public Error {
 public:
  using Error::Error;
};

// A file or socket operation failed.
class IoError : public Error {
 public:
  using Error::Error;
};

[[noreturn]] void ThrowBadIndex(long long index, std::size_t size);
[[noreturn]] void ThrowMissingKey(std::string_view key);

// The element at an index (else OutOfRange), or the value under a key (else KeyNotFound).
template <class Container, class Key>
decltype(auto) At(Container&& container, const Key& key) {
  if constexpr (requires { typename std::remove_cvref_t<Container>::mapped_type; }) {
    const auto found = container.find(key);
    if (found != container.end()) return (found->second);
    if constexpr (std::is_convertible_v<const Key&, std::string_view>) {
      ThrowMissingKey(key);
    } else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
      ThrowMissingKey(std::to_string(static_cast<long long>(key)));
    } else {
      ThrowMissingKey("?");
    }
  } else {
    const auto index = static_cast<std::size_t>(key);
    if (index >= std::size(container)) ThrowBadIndex(static_cast<long long>(key), std::size(container));
    return container[index];
  }
}

}  // namespace quenzo
