/*
 * Picks figures by one shared rank rule, so the value Percentile returns equals the one
 * PercentileIndex points at; empty input gives zeros.
 */
#include "support/frame_statistics.h"

#include <algorithm>
#include <numeric>

namespace quenzo {
namespace {

// Nearest rank, without averaging: 4 values at 50 percent give 1.5 + 0.5, so index 2, the upper
// middle one. The count must not be zero, or count - 1 wraps; callers return before that.
size_t RankOf(size_t count, double percent) {
  const auto index = static_cast<size_t>(percent / 100 * static_cast<double>(count - 1) + 0.5);
  return std::min(index, count - 1);
}

}  // namespace

double Median(std::vector<double> values) {
  return Percentile(std::move(values), 50);
}

double Percentile(std::vector<double> values, double percent) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[RankOf(values.size(), percent)];
}

double Largest(const std::vector<double>& values) {
  return values.empty() ? 0 : std::ranges::max(values);
}

size_t PercentileIndex(const std::vector<double>& values, double percent) {
  if (values.empty()) return 0;
  std::vector<size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  // Orders the indices by the values they point at; ties stay in input order.
  std::ranges::stable_sort(order, {}, [&](size_t i) { return values[i]; });
  return order[RankOf(values.size(), percent)];
}

size_t MedianIndex(const std::vector<double>& values) {
  return PercentileIndex(values, 50);
}

Spread SpreadOf(const std::vector<double>& values) {
  if (values.empty()) return {};
  const auto [fewest, most] = std::ranges::minmax(values);
  return {.fewest = fewest, .median = Median(values), .most = most, .count = values.size()};
}

}  // namespace quenzo
