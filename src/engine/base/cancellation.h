// A request to stop some work: the owner keeps the source, and the work polls a token.
#pragma once

#include <atomic>
#include <memory>

#include "engine/base/errors.h"

namespace quenzo {

class OperationCanceled : public Error {
 public:
  using Error::Error;
};

// A default-made token is never cancelled.
class CancellationToken {
 public:
  bool IsCancellationRequested() const { return flag_ && *flag_; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled("the operation was cancelled");
  }

 private:
  friend class CancellationTokenSource;

  std::shared_ptr<std::atomic<bool>> flag_;
};

// Copies share one flag; assign a new source to start afresh.
class CancellationTokenSource {
 public:
  CancellationTokenSource() { token_.flag_ = std::make_shared<std::atomic<bool>>(false); }

  CancellationToken Token() const { return token_; }
  void Cancel() const { *token_.flag_ = true; }
  bool IsCancellationRequested() const { return token_.IsCancellationRequested(); }

 private:
  CancellationToken token_;
};

}  // namespace quenzo
