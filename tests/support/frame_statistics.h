// Statistics of the figures that the benchmarks keep for each frame.
#pragma once

#include <cstddef>
#include <vector>

namespace quenzo {

// Sorted copies' statistics, in the values' unit.
double Median(std::vector<double> values);
double Percentile(std::vector<double> values, double percent);
double Largest(const std::vector<double>& values);

// Which of the values Percentile gives: the frame that a median or a percentile figure is, so that what else is known
// of that frame (its draws, its parts) can be printed beside it. Of equal values, the earliest. Zero when empty.
size_t PercentileIndex(const std::vector<double>& values, double percent);
size_t MedianIndex(const std::vector<double>& values);

// The fewest, the median and the most of some figure over a run of frames, such as their draws.
struct Spread {
  double fewest = 0;
  double median = 0;
  double most = 0;
  size_t count = 0;
};
Spread SpreadOf(const std::vector<double>& values);

}  // namespace quenzo
