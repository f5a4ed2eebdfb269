#pragma once

#include <filesystem>
#include <string_view>

namespace quenzo {

// Where tests read and write.
class TestFolders {
 public:
  static std::filesystem::path Project();

  // "build/screenshots/NAME.png", with its folder made.
  static std::filesystem::path Screenshot(std::string_view name);

  // A new, empty folder, removed when the test ends.
  static std::filesystem::path Temporary();
};

}  // namespace quenzo
