#pragma once

#include <functional>
#include <string>

namespace quenzo {

// A question that code outside the armoury may ask of it: the rank that an item needs under the category shown now.
// The armoury installs the answer when it starts; without one the answer is 0.
class HubSignal {
 public:
  using Query = std::function<int(const std::string& tag)>;

  // The last one installed answers.
  static void add_Raised(Query query) { installed = std::move(query); }
  static void remove_Raised() { installed = nullptr; }
  static int Raise(const std::string& tag) { return installed ? installed(tag) : 0; }

 private:
  static inline Query installed;
};

}  // namespace quenzo
