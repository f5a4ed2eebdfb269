// The clipboard: the desktop's while there is a window, else one private to the process.
#pragma once

#include <string>

namespace quenzo {

class Clipboard {
 public:
  static std::string text();
  static void set_text(const std::string& text);
};

}  // namespace quenzo
