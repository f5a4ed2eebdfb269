#pragma once

#include <functional>
#include <string_view>

namespace quenzo {

// A measurement, declared as a constant in its source file. Each runs in a process of its own, on loopback, with the
// tests' content laid over the game's.
class Benchmark {
 public:
  Benchmark(std::string_view name, void (*run)());

  // Prints one `name value unit` line.
  static void Report(std::string_view name, double value, std::string_view unit);

  // In a program started only to run it: `run` takes the place of every benchmark.
  static void RunFirst(std::function<void()> run);

  // The median of that many timed runs.
  static double MedianMilliseconds(int runs, const std::function<void()>& work);
};

}  // namespace quenzo
