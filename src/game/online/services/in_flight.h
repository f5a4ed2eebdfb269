#pragma once

namespace quenzo {

// Counts a request for as long as it lives, and so also uncounts one whose routine is stopped.
class InFlight {
 public:
  explicit InFlight(int& counter) : count(counter) { ++count; }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
  ~InFlight() { --count; }

 private:
  int& count;
};

}  // namespace quenzo
