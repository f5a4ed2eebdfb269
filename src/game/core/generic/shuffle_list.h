#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/random.h"

namespace quenzo {

// Rearranges the list so that no element keeps its place. For an unbiased shuffle use `CommonUtils::Shuffle`.
template <class T>
void ShuffleList(std::vector<T>& list) {
  for (int n = static_cast<int>(list.size()) - 1; n >= 1; --n) {
    std::iter_swap(list.begin() + Random::Range(0, n), list.begin() + n);
  }
}

}  // namespace quenzo
