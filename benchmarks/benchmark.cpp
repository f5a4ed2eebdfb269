/*
 * Collects the benchmarks that register themselves during static initialisation, then runs them
 * from main in name order, each in a forked child, so that one that crashes counts as a failure
 * and the rest still run. A function given to RunFirst replaces them all and runs in the main
 * process itself.
 */
#include "benchmark.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "engine/base/content_node.h"
#include "engine/base/loopback.h"

namespace quenzo {
namespace {

// Built on first use, since constants in other files may register before this file's own statics
// are initialised.
std::map<std::string_view, void (*)()>& Benchmarks() {
  static std::map<std::string_view, void (*)()> benchmarks;
  return benchmarks;
}

std::function<void()>& FirstRun() {
  static std::function<void()> run;
  return run;
}

bool RunInChild(void (*run)()) {
  const pid_t child = fork();
  if (child == 0) {
    run();
    _exit(0);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

Benchmark::Benchmark(std::string_view name, void (*run)()) {
  Benchmarks()[name] = run;
}

void Benchmark::RunFirst(std::function<void()> run) {
  FirstRun() = std::move(run);
}

void Benchmark::Report(std::string_view name, double value, std::string_view unit) {
  fmt::print("{} {:.4g} {}\n", name, value, unit);
  // The child ends with _exit, which does not flush stdio, so a line still buffered would be lost.
  std::fflush(stdout);
}

double Benchmark::MedianMilliseconds(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::ranges::sort(times);
  // An even count gives the upper of the middle two: 4 runs take index 2. There must be at least
  // one run.
  return times[times.size() / 2];
}

}  // namespace quenzo

int main(int argc, char** argv) {
  using namespace quenzo;
  Loopback::SetOnly(true);
  ContentFiles::AddRoot(ContentFiles::Roots().front().parent_path() / "tests" / "content");
  if (FirstRun()) {
    FirstRun()();
    return 0;
  }
  int failures = 0;
  for (const auto& [name, run] : Benchmarks()) {
    if (argc > 1 && name.find(argv[1]) == std::string_view::npos) continue;
    if (RunInChild(run)) continue;
    fmt::print(stderr, "The benchmark {} failed.\n", name);
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
