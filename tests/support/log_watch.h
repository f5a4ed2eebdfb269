#pragma once

#include <string>

namespace quenzo {

// From now on an error line that no ExpectedErrors covers fails the running test.
void FailTestsOnErrorLines();

// While it lives, error lines that contain `fragment` are counted rather than failed. There must be at least one.
class ExpectedErrors {
 public:
  explicit ExpectedErrors(std::string fragment);
  ExpectedErrors(const ExpectedErrors&) = delete;
  ~ExpectedErrors();

  int count() const { return seen; }

 private:
  friend void FailTestsOnErrorLines();

  std::string fragment;
  int seen = 0;
};

}  // namespace quenzo
