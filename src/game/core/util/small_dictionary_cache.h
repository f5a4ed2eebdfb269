#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace quenzo {

// One spare small dictionary a thread, so that the analytics events need not make one each.
class SmallDictionaryCache {
 public:
  using Dictionary = std::map<std::string, std::string>;
  static constexpr size_t kMostEntries = 10;

  // The spare one, emptied, when it is small enough; else a new one.
  static std::unique_ptr<Dictionary> Take(size_t capacity);
  // Keeps it, emptied, for the next Take, when it held at most kMostEntries.
  static void Give(std::unique_ptr<Dictionary> dictionary);

 private:
  static inline thread_local std::unique_ptr<Dictionary> slot;
};

}  // namespace quenzo
