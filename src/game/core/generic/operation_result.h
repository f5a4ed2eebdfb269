#pragma once

#include <utility>

namespace quenzo {

// How a load or save ended. A save service may report other codes; all but Success are failures.
enum class OperationStatus { NotCompleted = -3, Success = 1 };

// The outcome of an asynchronous load or save. The value means something only after a success.
template <class T>
class OperationResult {
 public:
  OperationResult() = default;
  OperationResult(OperationStatus status, T value) : status(status), value(std::move(value)) {}

  OperationStatus get_Status() const { return status; }
  const T& get_Value() const { return value; }
  bool Succeeded() const { return status == OperationStatus::Success; }

  bool operator==(const OperationResult&) const = default;

 private:
  OperationStatus status{};
  T value{};
};

}  // namespace quenzo
