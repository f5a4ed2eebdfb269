#pragma once

#include <functional>
#include <utility>

namespace quenzo {

// A value kept elsewhere, remembered for as long as it differs from `T{}`; a default value is fetched on every read.
template <class T>
class CachedValue {
 public:
  CachedValue(std::function<T()> getter, std::function<void(const T&)> setter)
      : getter(std::move(getter)), setter(std::move(setter)) {}

  bool get_HasValue() const { return cached != T{}; }

  const T& get_Value() {
    if (!get_HasValue()) cached = getter();
    return cached;
  }

  void set_Value(T value) {
    cached = std::move(value);
    setter(cached);
  }

 private:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T cached{};
};

}  // namespace quenzo
