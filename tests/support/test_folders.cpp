/*
 * Gives tests their paths: the project's folder, found as the parent of the first content root,
 * and scratch folders under one temporary folder made at first use.
 */
#include "support/test_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/base/content_node.h"

namespace quenzo {
namespace {

// Forked children leave without running destructors, so only the test's own process removes it.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenzo-test-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in place, so the path is taken only
    // afterwards.
    if (!mkdtemp(pattern.data())) throw IoError("cannot make " + pattern);
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  std::filesystem::path path;
};

}  // namespace

std::filesystem::path TestFolders::Project() {
  return ContentFiles::Roots().front().parent_path();
}

std::filesystem::path TestFolders::Screenshot(std::string_view name) {
  const std::filesystem::path file = Project() / "build" / "screenshots" / (std::string(name) + ".png");
  std::filesystem::create_directories(file.parent_path());
  return file;
}

std::filesystem::path TestFolders::Temporary() {
  static const ScratchFolder scratch;
  static int count = 0;
  // A forked child inherits both the scratch folder and the count; its process id keeps its
  // folders apart from its parent's.
  const std::filesystem::path folder = scratch.path / (std::to_string(getpid()) + "-" + std::to_string(++count));
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace quenzo
