#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/base/errors.h"

namespace quenzo {

// A value made on first read. The factory runs once: if it fails, every later read raises the same failure.
// For a plain static, prefer a function-local one.
template <class T>
class LazyValue {
 public:
  explicit LazyValue(std::function<T()> factory) : factory(std::move(factory)) {}

  T& get_Value() {
    if (value) return *value;
    if (failure) std::rethrow_exception(failure);
    try {
      if (!factory) throw InvalidOperation("A lazy value was read by its own factory");
      return value.emplace(std::exchange(factory, nullptr)());
    } catch (...) {
      failure = std::current_exception();
      throw;
    }
  }

 private:
  std::function<T()> factory;
  std::optional<T> value;
  std::exception_ptr failure;
};

}  // namespace quenzo
