#pragma once

#include <deque>
#include <optional>
#include <random>

#include "protocol/realtime/link_conditions.h"

namespace quenzo::protocol {

// A first-in, first-out queue that delays and loses its items as the link conditions say, the same way in every run.
template <class T>
class DelayLine {
 public:
  void Push(T item, bool reliable, const LinkConditions& conditions, double now) {
    const bool lost = conditions.lossRate > 0 && std::bernoulli_distribution(conditions.lossRate)(random);
    if (lost && !reliable) return;
    const int trips = lost ? 3 : 1;
    items.push_back({std::move(item), now + trips * conditions.delaySeconds});
  }

  bool empty() const { return items.empty(); }

  std::optional<T> PopDue(double now) {
    if (items.empty() || items.front().due > now) return std::nullopt;
    T item = std::move(items.front().item);
    items.pop_front();
    return item;
  }

 private:
  struct Delayed {
    T item;
    double due;
  };

  std::deque<Delayed> items;
  std::mt19937 random;
};

}  // namespace quenzo::protocol
