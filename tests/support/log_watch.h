#pragma once

#include <string>

namespace quenzo {

// From now on an error line that no ExpectedErrors covers fails the running test.
void FailTestsOnErrorLines();

// While it lives, error lines that contain `fragment` are counted rather than failed. Declared before a journey's Play,
// it covers the game's start-up too.
class ToleratedErrors {
 public:
  explicit ToleratedErrors(std::string fragment);
  ToleratedErrors(const ToleratedErrors&) = delete;
  ~ToleratedErrors();

  int count() const { return seen; }

 protected:
  friend void FailTestsOnErrorLines();

  std::string fragment;
  int seen = 0;
};

// The same, but there must be at least one in this process.
class ExpectedErrors : public ToleratedErrors {
 public:
  using ToleratedErrors::ToleratedErrors;
  ~ExpectedErrors();
};

}  // namespace quenzo
