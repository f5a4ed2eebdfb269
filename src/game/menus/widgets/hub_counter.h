#pragma once

namespace quenzo {

// How far the last arena run got.
class HubCounter {
 public:
  static int get_Value() { return value; }
  static void set_Value(int count) { value = count; }

 private:
  static inline int value = 0;
};

}  // namespace quenzo
