#include "engine/scene/resource_index.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/files.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

// The game reads the index ahead on a thread of its own while its first scene is built: a root added meanwhile is
// scanned once, by one thread, and each thread that asks sees it whole, its last file and its set's entries too.
TEST(ResourceIndex, ARootAskedForByManyThreadsAtOnceIsScannedOnceAndEachSeesItWhole) {
  constexpr int kFiles = 300;
  constexpr int kThreads = 6;
  const std::filesystem::path content = TestFolders::Temporary();
  for (int file = 0; file < kFiles; ++file) {
    Files::WriteAtomically(content / fmt::format("probe/scanned_{:03}.prefab.yaml", file), "name: probe\n");
  }
  Files::WriteAtomically(content / "probe/listed.set.yaml",
                         "kind: prefab\nentries:\n  first: {name: first}\n  second: {name: second}\n");
  const size_t before = ResourceIndex::Get().size();
  ContentFiles::AddRoot(content);

  std::atomic<int> ready = 0;
  std::vector<size_t> sizes(kThreads);
  std::vector<bool> whole(kThreads);
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      ++ready;
      while (ready < kThreads) {
      }
      ResourceIndex& index = ResourceIndex::Get();
      sizes[thread] = index.size();
      whole[thread] = index.Find(fmt::format("probe/scanned_{:03}", kFiles - 1), kPrefabKind) != nullptr &&
                      index.Find("probe/listed/second", kPrefabKind) != nullptr;
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  for (int thread = 0; thread < kThreads; ++thread) {
    EXPECT_TRUE(whole[thread]) << "thread " << thread;
    EXPECT_EQ(sizes[thread], before + kFiles + 2) << "thread " << thread;
  }
}

}  // namespace
}  // namespace quenzo
