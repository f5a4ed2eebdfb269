#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/base/errors.h"
#include "engine/base/event.h"

namespace quenzo {

// A value that arrives later. Supplying it again overwrites it and notifies again.
template <class T>
class FutureValue {
 public:
  bool get_HasValue() const { return value.has_value(); }

  const T& get_Value() const {
    if (!value) throw InvalidOperation("The value has not arrived yet");
    return *value;
  }

  void SetValue(T arrived) {
    value = std::move(arrived);
    Completed.Raise();
  }

  Event<> Completed;

 private:
  std::optional<T> value;
};

// The supplying side of a `FutureValue`. Copies supply the same future.
template <class T>
class FutureSource {
 public:
  const std::shared_ptr<FutureValue<T>>& get_Future() const { return future; }
  void SetResult(T value) const { future->SetValue(std::move(value)); }

 private:
  std::shared_ptr<FutureValue<T>> future = std::make_shared<FutureValue<T>>();
};

}  // namespace quenzo
