#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/routine.h"

namespace quenzo {

// The marks of the marked item list, as a server keeps them.
struct ItemMarks {
  // Throws for an element of the wrong type.
  static ItemMarks FromDictionary(const JsonValue& document);

  // Calls `onCleared` when the request fails, and neither when it is held back or the reply is unusable.
  static Routine Download(std::string url, std::function<void(const ItemMarks&)> onLoaded,
                          std::function<void()> onCleared);

  std::set<std::string> setA;
  std::set<std::string> setB;
  std::map<std::string, int> numbers;
};

}  // namespace quenzo
