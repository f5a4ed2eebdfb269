#pragma once

#include <string>

namespace quenzo {

// Travels with every server request and room; only equal versions meet.
struct VersionTag {
  static std::string get_VersionTag();
};

}  // namespace quenzo
